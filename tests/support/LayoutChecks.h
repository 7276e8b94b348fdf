#pragma once

#include <string>
#include <vector>

namespace quarry::gui {
class WindowObject;
}

namespace quarry::test {

/// Grows the loaded `window` from its present size (its template's, right after loading)
/// to twice that and lists each control whose distance from the window's top-left corner
/// changed, one line per control ("control 3081: (482,98) became (482,296)"). Empty when
/// every control stayed put. The window is shown while it is measured and keeps the
/// doubled size.
std::vector<std::string> controlsMovedFromTopLeft(gui::WindowObject& window);

/// Lists what a reader of the loaded `window` would find wrong with its layout, one line
/// each: a control whose text (a label, a button's or a check box's text) needs more
/// room than its rectangle, a control that reaches past the window's edge, and two
/// controls that overlap although their template keeps them apart (by more than two
/// pixel rows: controls grown to their text's height may touch the next row by that
/// much). A group box may hold controls. Empty when the layout is sound.
std::vector<std::string> layoutFaults(const gui::WindowObject& window);

/// The lines joined by newlines, for a failure message.
std::string joinedLines(const std::vector<std::string>& lines);

} // namespace quarry::test
