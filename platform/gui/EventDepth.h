#pragma once

namespace quarry::gui {

/// Counts how deeply window event handlers are nested on the GUI thread. A handler
/// that sets a control may start another handler, and so on; past MaxDepth the kit
/// refuses to go on, reports "Recursive event loop" and skips the handler.
class EventDepth {
public:
    static constexpr int MaxDepth = 5;

    /// Enters one level; entered() tells whether the handler may run.
    EventDepth();
    EventDepth(const EventDepth&) = delete;
    EventDepth& operator=(const EventDepth&) = delete;
    ~EventDepth();

    bool entered() const { return entered_; }
    /// The current depth (0 outside any handler).
    static int current();

private:
    bool entered_;
};

} // namespace quarry::gui
