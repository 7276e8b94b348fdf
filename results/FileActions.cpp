#include "results/FileActions.h"

#include "results/AttributesDialog.h"
#include "results/DeleteAction.h"
#include "results/FileDrag.h"
#include "results/RecordRename.h"
#include "results/ResultsContext.h"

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

} // namespace quarry
