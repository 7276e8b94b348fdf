#include "results/BusyPointer.h"

#include "platform/gui/WindowObject.h"

#include <map>

namespace quarry {

namespace {

/// Busy pointers alive per window, window thread only: a sort still running when an
/// action ends keeps the wait pointer up.
std::map<const gui::WindowObject*, int>& busyCounts() {
    static std::map<const gui::WindowObject*, int> counts;
    return counts;
}

} // namespace

BusyPointer::BusyPointer(gui::WindowObject& window) : window_(window) {
    if (busyCounts()[&window_]++ == 0) {
        window_.setPointer(gui::SystemPointer::Wait);
    }
}

BusyPointer::~BusyPointer() {
    auto found = busyCounts().find(&window_);
    if (found == busyCounts().end() || --found->second > 0) {
        return;
    }
    busyCounts().erase(found);
    window_.setPointer(gui::SystemPointer::Arrow);
}

} // namespace quarry
