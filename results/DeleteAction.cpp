#include "results/DeleteAction.h"

#include "platform/desktop/Trash.h"
#include "platform/gui/MessageBox.h"
#include "resources/StringIds.h"
#include "results/BusyPointer.h"
#include "results/PathMessage.h"
#include "results/ResultsContext.h"
#include "results/ResultsModel.h"

#include <string>
#include <string_view>

namespace quarry {

namespace {

constexpr int ConfirmDeleteMessage = 14;
/// Follows the count on the status lines: message 14 promised the trash, so the user
/// learns when some files could not go there.
constexpr std::string_view DeletedForGoodText =
    "file(s) deleted permanently: no trash could take them";

bool confirmed(const ResultsContext& context) {
    return gui::showNumberedMessage(context.mainWindow, ConfirmDeleteMessage,
                                    gui::MessageYesNo | gui::MessageQuery | gui::MessageMovable |
                                        gui::MessageDefaultButton2) == gui::MessageResult::Yes;
}

void showDeletedForGood(const ResultsContext& context, int count) {
    std::string text = std::to_string(count);
    text += ' ';
    text += DeletedForGoodText;
    ShowOnAllStatusLines(context, text);
}

} // namespace

void DeleteAction::run(const ResultsContext& context) {
    const std::vector<int> rows = SelectedRows(context.container);
    if (rows.empty()) {
        return;
    }
    const BusyPointer busy(context.page);
    if (!confirmed(context)) {
        return;
    }
    int removed = 0;
    int deletedForGood = 0;
    for (const int selectedRow : rows) {
        // Rows above this one that went already moved it up.
        const int row = selectedRow - removed;
        const std::string path(context.model.record(row).fullPath());
        const DeleteOutcome outcome = TrashOrDelete(path);
        if (outcome == DeleteOutcome::Failed) {
            ShowPathError(context.mainWindow, string_id::FailedToDelete, path);
            continue;
        }
        if (outcome == DeleteOutcome::NotFound) {
            ShowPathError(context.mainWindow, string_id::FileNotFound, path);
        } else if (outcome == DeleteOutcome::DeletedForGood) {
            ++deletedForGood;
        }
        context.model.removeRecord(row);
        ++removed;
        WriteCountTitle(context);
    }
    if (deletedForGood > 0) {
        showDeletedForGood(context, deletedForGood);
    }
}

} // namespace quarry
