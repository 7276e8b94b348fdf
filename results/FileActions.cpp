/*
 * Entry points for the results page's file actions: four hand the work to the classes that do it.
 * Copying paths is done here with the drag's own MIME data, so the clipboard and a drag offer a
 * target the same formats.
 */
#include "results/FileActions.h"

#include "results/AttributesDialog.h"
#include "results/DeleteAction.h"
#include "results/FileDrag.h"
#include "results/RecordRename.h"
#include "results/ResultsContext.h"
#include "results/ResultsModel.h"

#include <string>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>

namespace quarry {

void DeleteSelected(const ResultsContext& context) {
    DeleteAction::run(context);
}

void ChangeSelectedAttributes(const ResultsContext& context) {
    AttributesDialog::run(context);
}

bool RenameRecord(const ResultsContext& context, int row, std::string_view newName) {
    return RecordRename::run(context, row, newName);
}

void DragOut(const ResultsContext& context, int row) {
    FileDrag::run(context, row);
}

void CopySelectedPaths(const ResultsContext& context) {
    std::vector<std::string> paths;
    // Rows come in the order SelectedRows gives, which sets the order of the paths.
    for (const int row : SelectedRows(context.container)) {
        paths.emplace_back(context.model.record(row).fullPath());
    }
    if (!paths.empty()) {
        // The clipboard owns the data from here on.
        QGuiApplication::clipboard()->setMimeData(FileDrag::mimeData(paths));
    }
}

} // namespace quarry
