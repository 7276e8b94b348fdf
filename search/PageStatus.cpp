/*
 * Finds the notebook a page sits in through its owning frame, and reads or writes that page's
 * status text there. Each function falls back to nothing, 0 or "" when the page has no owner or
 * the owner is not loaded.
 */
#include "search/PageStatus.h"

#include "platform/gui/Notebook.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"

namespace quarry {

gui::Notebook* notebookOf(gui::WindowObject& page) {
    gui::WindowObject* frame = page.owner();
    return frame != nullptr && frame->isLoaded() ? frame->notebook(ids::main_window::Notebook)
                                                 : nullptr;
}

int pageIdOf(gui::WindowObject& page) {
    gui::Notebook* book = notebookOf(page);
    if (book == nullptr) {
        return 0;
    }
    // The page is matched by window address; a page the notebook does not list gives 0, as having
    // no notebook does.
    for (const int id : book->pageIds()) {
        if (book->pageWindow(id) == &page) {
            return id;
        }
    }
    return 0;
}

void showStatus(gui::WindowObject& page, std::string_view text) {
    if (gui::Notebook* book = notebookOf(page)) {
        book->setStatusText(pageIdOf(page), text);
    }
}

std::string statusOf(gui::WindowObject& page) {
    gui::Notebook* book = notebookOf(page);
    return book != nullptr ? book->statusText(pageIdOf(page)) : std::string();
}

} // namespace quarry
