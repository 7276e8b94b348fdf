#pragma once

namespace quarry::gui {

/// Marks the control changes the program makes itself, while one lives. A window's
/// procedure hears of the state changes of its buttons whatever makes them (a click, a
/// key, an assistive technology's action), except those made under this mark: a rule
/// that sets a box would otherwise run again, or run another box's rule. GUI thread
/// only; marks nest.
class ProgramChange {
public:
    ProgramChange();
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;
    ~ProgramChange();

    /// Returns whether a change made now is the program's.
    static bool active();
};

} // namespace quarry::gui
