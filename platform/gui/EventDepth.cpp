#include "platform/gui/EventDepth.h"

#include "platform/gui/RuntimeError.h"

namespace quarry::gui {

namespace {
int depth = 0; // GUI thread only
}

EventDepth::EventDepth() : entered_(depth < MaxDepth) {
    if (entered_) {
        ++depth;
    } else {
        reportRuntimeError(KitError::RecursiveEventLoop, static_cast<unsigned>(depth),
                           "WINDOW::Dispatch", "Recursive event loop");
    }
}

EventDepth::~EventDepth() {
    if (entered_) {
        --depth;
    }
}

int EventDepth::current() {
    return depth;
}

} // namespace quarry::gui
