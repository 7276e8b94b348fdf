/*
 * Deletes the selected result files in stages that share state in one DeleteAction. run collects
 * rows and paths and asks for confirmation. moveToTrash then sends each file to the trash, noting
 * rows whose files are gone and targets the trash refused. deletePermanently asks once about the
 * refused files and unlinks them only on Yes. removeGoneRecords finally drops the noted rows from
 * the model and rewrites the title. Because rows are remembered as numbers, no record is removed
 * before that last stage.
 */
#include "results/DeleteAction.h"

#include "platform/base/Translatable.h"
#include "platform/desktop/Trash.h"
#include "platform/gui/MessageBox.h"
#include "platform/posix/FileEntry.h"
#include "resources/StringIds.h"
#include "resources/Translation.h"
#include "results/BusyPointer.h"
#include "results/PathMessage.h"
#include "results/ResultsContext.h"
#include "results/ResultsModel.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string_view>

namespace quarry {

namespace {

constexpr int ConfirmDeleteMessage = 14;

constexpr std::string_view RefusedQuestionText =
    QUARRY_TR("ResultsPage",
              " of the selected files cannot be moved to the trash: a name or path too long for "
              "it, or no trash where they lie.\n\nDelete them permanently? They cannot be "
              "restored.");
constexpr std::string_view DeletedForGoodText =
    QUARRY_TR("ResultsPage", " file(s) deleted permanently: the trash could not take them");
constexpr std::string_view KeptText =
    QUARRY_TR("ResultsPage", " file(s) kept: the trash could not take them");

bool confirmed(const ResultsContext& context) {
    return gui::showNumberedMessage(context.mainWindow, ConfirmDeleteMessage,
                                    gui::MessageYesNo | gui::MessageQuery | gui::MessageMovable |
                                        gui::MessageDefaultButton2) == gui::MessageResult::Yes;
}

// The text is translated at display time under the "ResultsPage" context and the count is put in
// front, e.g. "2 file(s) kept: the trash could not take them".
void showCount(const ResultsContext& context, std::size_t count, std::string_view text) {
    ShowOnAllStatusLines(context, std::to_string(count) +
                                      std::string(resources::translated("ResultsPage", text)));
}

} // namespace

void DeleteAction::run(const ResultsContext& context) {
    std::vector<Target> targets;
    for (const int row : SelectedRows(context.container)) {
        targets.push_back({row, std::string(context.model.record(row).fullPath())});
    }
    // With no selection, neither the wait pointer nor the question appears.
    if (targets.empty()) {
        return;
    }
    // The wait pointer comes up before the confirmation and stays through every stage.
    const BusyPointer busy(context.page);
    if (!confirmed(context)) {
        return;
    }
    DeleteAction action(context);
    action.moveToTrash(targets);
    action.deletePermanently();
    action.removeGoneRecords();
}

void DeleteAction::moveToTrash(const std::vector<Target>& targets) {
    for (const Target& target : targets) {
        switch (MoveToTrash(target.path)) {
        case TrashOutcome::Trashed:
            goneRows_.push_back(target.row);
            break;
        case TrashOutcome::Refused:
            refused_.push_back(target);
            break;
        // The file is already gone, so its record is dropped even though the error is shown.
        case TrashOutcome::NotFound:
            ShowPathError(context_.mainWindow, string_id::FileNotFound, target.path);
            goneRows_.push_back(target.row);
            break;
        // The file stays, and so does its record.
        case TrashOutcome::Failed:
            ShowPathError(context_.mainWindow, string_id::FailedToDelete, target.path);
            break;
        }
    }
}

void DeleteAction::deletePermanently() {
    if (refused_.empty()) {
        return;
    }
    if (!permanentDeleteConfirmed()) {
        showCount(context_, refused_.size(), KeptText);
        return;
    }
    std::size_t deleted = 0;
    for (const Target& target : refused_) {
        const int error = posix::FileEntry::remove(target.path);
        if (error == 0) {
            ++deleted;
        } else if (error != ENOENT) {
            ShowPathError(context_.mainWindow, string_id::FailedToDelete, target.path);
            continue;
        }
        goneRows_.push_back(target.row);
    }
    // The status lines report only files this stage actually unlinked.
    if (deleted > 0) {
        showCount(context_, deleted, DeletedForGoodText);
    }
}

bool DeleteAction::permanentDeleteConfirmed() const {
    const std::string text = std::to_string(refused_.size()) +
                             std::string(resources::translated("ResultsPage", RefusedQuestionText));
    return gui::showMessage(context_.mainWindow, text, {},
                            gui::MessageYesNo | gui::MessageWarning | gui::MessageMovable |
                                gui::MessageDefaultButton2) == gui::MessageResult::Yes;
}

void DeleteAction::removeGoneRecords() {
    if (goneRows_.empty()) {
        return;
    }
    // From the bottom up, so the rows still to go keep their numbers.
    std::ranges::sort(goneRows_, std::greater<>());
    for (const int row : goneRows_) {
        context_.model.removeRecord(row);
    }
    WriteCountTitle(context_);
}

} // namespace quarry
