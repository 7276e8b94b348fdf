#pragma once

#include <string>
#include <string_view>

namespace quarry::gui {
class WindowObject;
class Notebook;
} // namespace quarry::gui

namespace quarry {

/// The notebook of the main window that holds `page`, or nullptr for a page on its own.
gui::Notebook* notebookOf(gui::WindowObject& page);

/// The notebook page id of `page`, 0 when it is in no notebook.
int pageIdOf(gui::WindowObject& page);

/// Puts `text` on the status line of `page`; nothing for a page outside a notebook.
void showStatus(gui::WindowObject& page, std::string_view text);

/// The text on the status line of `page`, "" for a page outside a notebook.
std::string statusOf(gui::WindowObject& page);

} // namespace quarry
