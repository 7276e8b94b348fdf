/*
 * Tracks how deeply window event handlers are nested in one function-local counter; a guard raises
 * it only when admitted and lowers it only then.
 */
#include "platform/gui/EventDepth.h"

#include "platform/gui/RuntimeError.h"

namespace quarry::gui {

namespace {
/// Handlers running now, GUI thread only.
int& depthNow() {
    static int depth = 0;
    return depth;
}
} // namespace

// Admission is decided before incrementing: at depth 5 the sixth nested guard is refused and
// reports 5.
EventDepth::EventDepth() : entered_(depthNow() < MaxDepth) {
    if (entered_) {
        ++depthNow();
    } else {
        reportRuntimeError(KitError::RecursiveEventLoop, static_cast<unsigned>(depthNow()),
                           "WINDOW::Dispatch", "Recursive event loop");
    }
}

EventDepth::~EventDepth() {
    if (entered_) {
        --depthNow();
    }
}

int EventDepth::current() {
    return depthNow();
}

} // namespace quarry::gui
