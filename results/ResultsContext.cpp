/*
 * Helpers shared by the Results page's actions: listing the selected rows from the view's
 * selection ranges, writing the record count as the container title, and putting one status text
 * on every notebook page of the page's owner window.
 */
#include "results/ResultsContext.h"

#include "engine/RunTexts.h"
#include "platform/gui/ContainerView.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/Notebook.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "results/ResultsModel.h"

#include <algorithm>

#include <QItemSelectionModel>

namespace quarry {

std::vector<int> SelectedRows(const gui::ContainerView& container) {
    std::vector<int> rows;
    const QItemSelectionModel* selection = container.selectionModel();
    if (selection == nullptr) {
        return rows;
    }
    // Ranges, not indexes: a million selected rows are one range, not nine million cells.
    for (const QItemSelectionRange& range : selection->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.push_back(row);
        }
    }
    // Ranges can overlap or come in click order, so the rows are sorted and duplicates dropped;
    // for example ranges 5–7 and 3–6 give 3, 4, 5, 6, 7.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void WriteCountTitle(const ResultsContext& context) {
    gui::ControlRef(context.page, ids::results::Container, gui::ContainerClass)
        .setText(titleText(context.model.rowCount()));
}

void ShowOnAllStatusLines(const ResultsContext& context, std::string_view text) {
    gui::WindowObject* frame = context.page.owner();
    // With no owner, an unloaded frame or no notebook in it, the text is simply not shown and
    // nothing is reported.
    gui::Notebook* book = frame != nullptr && frame->isLoaded()
                              ? frame->notebook(ids::main_window::Notebook)
                              : nullptr;
    if (book == nullptr) {
        return;
    }
    for (const int id : book->pageIds()) {
        book->setStatusText(id, text);
    }
}

} // namespace quarry
