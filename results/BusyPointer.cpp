#include "results/BusyPointer.h"

#include "platform/gui/WindowObject.h"

namespace quarry {

BusyPointer::BusyPointer(gui::WindowObject& window) : window_(window) {
    window_.setPointer(gui::SystemPointer::Wait);
}

BusyPointer::~BusyPointer() { window_.setPointer(gui::SystemPointer::Arrow); }

} // namespace quarry
