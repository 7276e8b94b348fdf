#pragma once

namespace quarry {

namespace gui {
class WindowObject;
}

/// Shows the wait pointer over a window for the life of the object and the arrow
/// pointer again afterwards, also when the action ends early. Nested busy pointers of
/// one window (an action while a sort runs) bring the arrow back when the last ends.
class BusyPointer {
public:
    explicit BusyPointer(gui::WindowObject& window);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    gui::WindowObject& window_;
};

} // namespace quarry
