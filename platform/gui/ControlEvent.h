#pragma once

namespace quarry::gui {

/// What happened to a control, as reported to its window's procedure.
enum class ControlEvent {
    Clicked,          ///< a check box, radio button or picture button was clicked
    DoubleClicked,    ///< a check box or radio button was double-clicked
    TextChanged,      ///< an entry field's or a combo box's text changed (also when set)
    SelectionChanged, ///< a list or combo box selection changed
    ValueChanged,     ///< a spin field's value changed (also when set)
    GotFocus,         ///< the control received the input focus
    LostFocus,        ///< the control lost the input focus
    ListShown,        ///< a combo box opened its drop-down list
    SpinUp,           ///< the up arrow of a spin field (or its master's) was used
    SpinDown,         ///< the down arrow of a spin field (or its master's) was used
    EndSpin,          ///< the user let go of a spin arrow
    Enter,            ///< Enter or a double click on a list or container item
    ContextMenu,      ///< a context menu was asked for over a container
    BeginEdit,        ///< a container item editor opened
    EndEdit,          ///< a container item editor closed
};

} // namespace quarry::gui
