#pragma once

#include "platform/gui/ControlRef.h"
#include "resources/ControlIds.h"

namespace quarry::page_controls {

// The Search page's controls by id, bound with the kit class each one is.

inline gui::ControlRef button(gui::WindowObject& window, int id) {
    return {window, id, gui::ButtonClass};
}
inline gui::ControlRef combo(gui::WindowObject& window, int id) {
    return {window, id, gui::ComboBoxClass};
}
inline gui::ControlRef spin(gui::WindowObject& window, int id) {
    return {window, id, gui::SpinButtonClass};
}
inline gui::ControlRef label(gui::WindowObject& window, int id) {
    return {window, id, gui::StaticClass};
}
inline gui::ControlRef entryField(gui::WindowObject& window) {
    return {window, ids::search::PathField, gui::EntryFieldClass};
}
inline gui::ControlRef pathList(gui::WindowObject& window) {
    return {window, ids::search::StartPathList, gui::ListBoxClass};
}

/// A control of the criteria or the start-path block, whichever kind it is.
inline gui::ControlRef anyControl(gui::WindowObject& window, int id) {
    using namespace ids::search;
    switch (id) {
    case NameCombo:
    case DateOperator:
    case TimeOperator:
    case SizeOperator:
    case EaCombo:
    case TextCombo:
        return combo(window, id);
    case FirstDateSpin:
    case SecondDateSpin:
    case YearSpin:
    case HourSpin:
    case MinuteSpin:
    case SizeSpin:
        return spin(window, id);
    case PathField:
        return entryField(window);
    case ids::search::StartPathList:
        return pathList(window);
    default:
        return button(window, id);
    }
}

} // namespace quarry::page_controls
