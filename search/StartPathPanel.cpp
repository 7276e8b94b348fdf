/*
 * Runs the start-path block of the Search page. Typed text, drops, All Drives and start folders
 * become list entries only after a worker thread has looked at the disk. attach builds the asker,
 * which reports the file system of each edit, and the drop filter. Add and drops keep one question
 * at a time in addQuestion_ and are answered through askAside; All Drives and the start folders go
 * through PathSurvey, and surveysUnderway_ counts them. detach resets the tokens attached_ and
 * addQuestion_, so answers arriving later are dropped.
 */
#include "search/StartPathPanel.h"

#include "platform/gui/FileDialog.h"
#include "platform/gui/GuiThread.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "platform/posix/FileSystemName.h"
#include "platform/posix/MountTable.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "search/AskAside.h"
#include "search/DroppedPath.h"
#include "search/FileSystemAsker.h"
#include "search/PageControls.h"
#include "search/PageStatus.h"
#include "search/PathDropFilter.h"
#include "search/StartPathList.h"
#include "settings/AppSettings.h"

#include <utility>

namespace quarry {

namespace {

using namespace ids::search;
using namespace page_controls;

// lock and unlock switch all of these controls together.
constexpr int PathControls[] = {
    PathField, ids::search::StartPathList, AddButton, DeleteButton, AllButton, AllDrivesButton};

/// Message of the message file asking whether the folders below a path are searched.
constexpr int SubdirectoriesQuestion = 4;

quarry::StartPathList listOf(gui::WindowObject& window) {
    return {window, ids::search::StartPathList};
}

/// The window message boxes and file dialogs of the page belong to.
gui::WindowObject* dialogOwner(gui::WindowObject& window) {
    return window.owner() != nullptr ? window.owner() : &window;
}

/// The paths joined for the status line.
std::string joined(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        // Joins the paths with a comma and a blank: {"/a", "/b"} gives "/a, /b".
        text += text.empty() ? "" : ", ";
        text += path;
    }
    return text;
}

} // namespace

/// What Add learns off the GUI thread about the text it was given.
struct StartPathPanel::AddAnswer {
    std::string candidate; ///< what goes into the list; "" for a text of blanks only
    bool exists = false;
};

StartPathPanel::StartPathPanel(const AppSettings& settings,
                               std::function<void(const std::string&)> takeNamePattern)
    : settings_(settings), takeNamePattern_(std::move(takeNamePattern)) {}

StartPathPanel::~StartPathPanel() = default;

void StartPathPanel::setFileSystemQuery(std::function<FileSystemAnswer(const std::string&)> query) {
    fileSystemQuery_ = std::move(query);
}

void StartPathPanel::attach(gui::WindowObject& window) {
    window_ = &window;
    const std::string home = homeFolder();
    // The worker lambda holds its own copies of the query and the home folder, so its thread
    // touches nothing of the panel; a query set after attach is not seen.
    auto query = fileSystemQuery_;
    // A fresh token for each attach; surveys started with it deliver their answers only while it
    // lives.
    attached_ = std::make_shared<int>(0);
    asker_ = std::make_unique<FileSystemAsker>(
        [this](const FileSystemAnswer& answer) { showFileSystemAnswer(answer); },
        [this](const std::string& typed) {
            // The not-answering callback puts back the arrow that reportFileSystem replaced with
            // the wait pointer.
            if (window_ != nullptr) {
                window_->setPointer(gui::SystemPointer::Arrow);
            }
            showNotAnswering(string_id::NotAnswering, typed);
        },
        [query, home](const std::string& typed) {
            const std::string path = absoluteTypedPath(typed, home);
            FileSystemAnswer answer = query ? query(path) : FileSystemAsker::askSystem(path);
            // The answer carries the text as typed, not the resolved path it was asked about.
            answer.path = typed;
            return answer;
        });
    dropFilter_ = std::make_unique<PathDropFilter>(
        [this](const std::vector<std::string>& paths, bool other) { dropUrls(paths, other); });
    dropFilter_->watch(window.widget());
    dropFilter_->watch(window.controlWidget(PathField));

    entryField(window).setEnabled(true);
    for (const int id : {AddButton, DeleteButton, AllButton}) {
        button(window, id).setEnabled(true);
    }
}

void StartPathPanel::detach() {
    // Resetting the tokens drops every Add, drop and survey answer still on its way; the count is
    // zeroed because those answers will never decrement it.
    asker_.reset();
    attached_.reset();
    addQuestion_.reset();
    surveysUnderway_ = 0;
    dropFilter_.reset();
    window_ = nullptr;
}

void StartPathPanel::showStatus(std::string_view text) {
    if (window_ != nullptr) {
        quarry::showStatus(*window_, text);
    }
}

void StartPathPanel::showNotAnswering(int stringId, std::string_view paths) {
    std::string text(resources::stringText(stringId));
    text += paths;
    showStatus(text);
}

bool StartPathPanel::waitingForAnswers() const {
    return addQuestion_ != nullptr || surveysUnderway_ > 0;
}

bool StartPathPanel::hasStartPaths() const {
    return window_ != nullptr && listOf(*window_).count() > 0;
}

std::vector<StartPath> StartPathPanel::startPaths() const {
    return window_ != nullptr ? listOf(*window_).entries() : std::vector<StartPath>{};
}

void StartPathPanel::lock() {
    if (window_ == nullptr) {
        return;
    }
    // A report still on its way would overwrite the search's own status texts, and a
    // path added now would not be searched.
    asker_->forget();
    addQuestion_.reset();
    window_->setPointer(gui::SystemPointer::Arrow);
    setEnabled(false);
}

void StartPathPanel::unlock() {
    setEnabled(true);
}

void StartPathPanel::setEnabled(bool enabled) {
    if (window_ == nullptr) {
        return;
    }
    for (const int id : PathControls) {
        anyControl(*window_, id).setEnabled(enabled);
    }
}

bool StartPathPanel::command(int id) {
    if (window_ == nullptr) {
        return false;
    }
    switch (id) {
    case AddButton:
        add();
        return true;
    case DeleteButton:
        listOf(*window_).deleteSelected();
        return true;
    case AllButton:
        toggleSelectAll();
        return true;
    case AllDrivesButton:
        addAllDrives();
        return true;
    default:
        return false;
    }
}

void StartPathPanel::control(int id, gui::ControlEvent event) {
    using gui::ControlEvent;
    if (id != PathField || window_ == nullptr) {
        return;
    }
    if (event == ControlEvent::GotFocus || event == ControlEvent::LostFocus) {
        // While the entry field has the focus, Enter runs Add; otherwise Enter runs Go!.
        makeAddDefault(event == ControlEvent::GotFocus);
    } else if (event == ControlEvent::TextChanged) {
        reportFileSystem();
    }
}

void StartPathPanel::makeAddDefault(bool addIsDefault) {
    button(*window_, AddButton).setDefault(addIsDefault);
    button(*window_, GoButton).setDefault(!addIsDefault);
}

// ---- File-system report ------------------------------------------------------------------

void StartPathPanel::reportFileSystem() {
    gui::WindowObject& window = *window_;
    const std::string text = entryField(window).text();
    // Empty text asks nothing: any report on its way is forgotten, and Add stays enabled because
    // with an empty field it opens the file dialog.
    if (text.empty()) {
        asker_->forget();
        window.setPointer(gui::SystemPointer::Arrow);
        showStatus(resources::stringText(string_id::PathDoesNotExist));
        button(window, AddButton).setEnabled(true);
        return;
    }
    // The wait pointer stays until showFileSystemAnswer or the not-answering callback resets it.
    window.setPointer(gui::SystemPointer::Wait);
    asker_->ask(text);
}

void StartPathPanel::showFileSystemAnswer(const FileSystemAnswer& answer) {
    if (window_ == nullptr) {
        return;
    }
    window_->setPointer(gui::SystemPointer::Arrow);
    if (!answer.exists) {
        showStatus(resources::stringText(string_id::PathDoesNotExist));
        // Add is disabled for a path that does not exist, until an edit brings an answer that it
        // does.
        button(*window_, AddButton).setEnabled(false);
        return;
    }
    std::string report(resources::stringText(string_id::FileSystemOfPath));
    if (answer.fileSystemName.empty()) {
        report += resources::stringText(string_id::FileSystemUnknown);
    } else {
        report += answer.fileSystemName;
    }
    showStatus(report);
    button(*window_, AddButton).setEnabled(true);
}

// ---- Filling the list --------------------------------------------------------------------

void StartPathPanel::add() {
    gui::WindowObject& window = *window_;
    auto field = entryField(window);
    if (field.text().empty()) {
        // With an empty field, Add browses. If the dialog is cancelled the field stays empty, and
        // askToAdd then only drops any earlier question.
        const std::string chosen = gui::openFileDialog(
            dialogOwner(window), resources::stringText(string_id::SelectSearchPath), "*");
        if (!chosen.empty()) {
            field.setText(chosen);
        }
    }
    field.setFocus();
    askToAdd(field.text());
}

std::shared_ptr<void> StartPathPanel::startAddQuestion(const std::string& path) {
    // Each question gets a fresh token. A timer or answer belonging to an older question no longer
    // matches addQuestion_ and does nothing.
    auto question = std::make_shared<int>(0);
    addQuestion_ = question;
    window_->setPointer(gui::SystemPointer::Wait);
    // After Patience, a question that is still open is reported as not answering; its answer is
    // still taken if it comes later.
    gui::postToGuiThreadAfter(FileSystemAsker::Patience,
                              [this, asked = std::weak_ptr<void>(question), path] {
                                  // Still the question waiting: the block is attached, and its
                                  // window alive.
                                  if (!asked.expired() && asked.lock() == addQuestion_) {
                                      window_->setPointer(gui::SystemPointer::Arrow);
                                      showNotAnswering(string_id::NotAnswering, path);
                                  }
                              });
    return question;
}

void StartPathPanel::askToAdd(const std::string& text) {
    // Empty text cancels any pending question instead of asking about nothing.
    if (text.empty()) {
        addQuestion_.reset();
        return;
    }
    // Add's own answer has the last word, not a report of the same text still on its way.
    asker_->forget();
    const auto question = startAddQuestion(text);
    std::function<AddAnswer()> ask = [text, home = homeFolder()] {
        AddAnswer answer;
        // For example, "~/notes.txt" with home "/home/u" resolves to "/home/u/notes.txt"; that is
        // not a directory, so the candidate is "/home/u".
        answer.candidate = startPathCandidate(absoluteTypedPath(text, home));
        // Existence is checked on the candidate, so a file that does not exist in an existing
        // folder still adds that folder.
        answer.exists = !answer.candidate.empty() && pathExists(answer.candidate);
        return answer;
    };
    // When askAside returns false, the status line reports the text as not answering at once.
    if (!askAside<AddAnswer>(std::move(ask), question,
                             [this](const AddAnswer& answer) { finishAdd(answer); })) {
        showNotAnswering(string_id::NotAnswering, text);
    }
}

void StartPathPanel::finishAdd(const AddAnswer& answer) {
    // Ending the question here makes the Patience timer find addQuestion_ changed, so it stays
    // silent.
    addQuestion_.reset();
    gui::WindowObject& window = *window_;
    window.setPointer(gui::SystemPointer::Arrow);
    if (answer.candidate.empty()) {
        return;
    }
    auto list = listOf(window);
    // A path listed with either mark counts as a duplicate, and the user is not asked about the
    // mark.
    if (list.contains(answer.candidate)) {
        showStatus(resources::stringText(string_id::PathAlreadyListed));
    } else if (answer.exists) {
        // The question is asked only for a path that exists; Yes gives the "+" mark, and No gives
        // "-".
        const auto choice =
            gui::showNumberedMessage(dialogOwner(window), SubdirectoriesQuestion,
                                     gui::MessageYesNo | gui::MessageQuery | gui::MessageMovable);
        list.insert(answer.candidate, choice == gui::MessageResult::Yes ? Subdirectories::Included
                                                                        : Subdirectories::Excluded);
    } else {
        showStatus(resources::stringText(string_id::PathDoesNotExist));
    }
}

void StartPathPanel::fillStartPathList() {
    // Start folders take precedence over the AllDrvsOnInit preference; with neither, the list
    // stays as it is.
    if (!startFolders_.empty()) {
        addStartFolders();
    } else if (settings_.AllDrvsOnInit != 0) {
        addAllDrives();
    }
}

void StartPathPanel::addStartFolders() {
    if (window_ == nullptr) {
        return;
    }
    // The count keeps waitingForAnswers() true until addStartFoldersOf runs.
    ++surveysUnderway_;
    PathSurvey::start(startFolders_, attached_,
                      [this](const PathSurvey::Kinds& kinds) { addStartFoldersOf(kinds); });
}

void StartPathPanel::addStartFoldersOf(const PathSurvey::Kinds& kinds) {
    --surveysUnderway_;
    auto list = listOf(*window_);
    std::vector<std::string> silent;
    // Kinds and folders are paired by index up to the shorter of the two. A kind without a value
    // means the survey got no answer for that folder within the patience.
    for (std::size_t i = 0; i < kinds.size() && i < startFolders_.size(); ++i) {
        const std::string& folder = startFolders_[i];
        if (!kinds[i]) {
            silent.push_back(folder);
            continue;
        }
        // Unlike a typed path, a missing folder does not fall back to its parent: the
        // user named that folder.
        if (*kinds[i] == PathKind::Missing) {
            showStatus(resources::stringText(string_id::PathDoesNotExist));
            continue;
        }
        const std::string candidate =
            *kinds[i] == PathKind::Directory ? folder : parentFolder(folder);
        if (list.contains(candidate)) {
            showStatus(resources::stringText(string_id::PathAlreadyListed));
        } else {
            // Start folders are always searched with their subdirectories.
            list.insert(candidate, Subdirectories::Included);
        }
    }
    if (!silent.empty()) {
        showNotAnswering(string_id::LeftOutNotAnswering, joined(silent));
    }
}

void StartPathPanel::addPath(std::string_view text) {
    if (window_ == nullptr) {
        return;
    }
    // Goes through add(), so a path given here gets the same checks and subdirectory question as
    // typed text.
    entryField(*window_).setText(text);
    add();
}

void StartPathPanel::dropUrls(const std::vector<std::string>& localPaths, bool hadOtherUrls) {
    if (window_ == nullptr) {
        return;
    }
    if (localPaths.empty()) {
        if (hadOtherUrls) {
            showStatus(resources::stringText(string_id::PathDoesNotExist));
        }
        return;
    }
    // Only the first object counts, as with any drop of several.
    const std::string& path = localPaths.front();
    const auto question = startAddQuestion(path);
    // Splitting the path looks at the disk through isDirectory, so it also runs aside. Its answer
    // carries the folder and, for a file, a name pattern.
    std::function<DroppedPath()> split = [path] { return splitDroppedPath(path, isDirectory); };
    const bool asked =
        askAside<DroppedPath>(std::move(split), question, [this](const DroppedPath& dropped) {
            // The drop's question ends here; addPath then starts a new one for the folder itself.
            addQuestion_.reset();
            if (dropped.pattern && takeNamePattern_) {
                takeNamePattern_(*dropped.pattern);
            }
            addPath(dropped.folder);
        });
    if (!asked) {
        showNotAnswering(string_id::NotAnswering, path);
    }
}

void StartPathPanel::addAllDrives() {
    if (window_ == nullptr) {
        return;
    }
    posix::MountTable mounts;
    // If the mount table fails to load, nothing is added and nothing is shown.
    if (mounts.load(mountTablePath_.empty() ? posix::MountTable::DefaultPath : mountTablePath_) !=
        0) {
        return;
    }
    std::vector<std::string> roots;
    for (const std::string& root : mounts.driveRoots()) {
        // The mount's own type names it: a network mount that is skipped is never touched.
        const posix::MountEntry* mount = mounts.mountOf(root);
        const std::string name =
            mount != nullptr ? posix::FileSystemName::fromMountType(mount->type) : std::string();
        // A root is kept unless the matching skip preference is on and its file-system name is a
        // CD-ROM or network one.
        if ((settings_.SkipCDDrvs == 0 || !posix::FileSystemName::isCdRom(name)) &&
            (settings_.SkipNetDrvs == 0 || !posix::FileSystemName::isNetwork(name))) {
            roots.push_back(root);
        }
    }
    ++surveysUnderway_;
    // roots is copied into the callback because the answer's kinds are indexed against it.
    PathSurvey::start(roots, attached_, [this, roots](const PathSurvey::Kinds& kinds) {
        addAllDrivesOf(roots, kinds);
    });
}

void StartPathPanel::addAllDrivesOf(const std::vector<std::string>& roots,
                                    const PathSurvey::Kinds& kinds) {
    --surveysUnderway_;
    auto list = listOf(*window_);
    std::vector<std::string> silent;
    for (std::size_t i = 0; i < kinds.size() && i < roots.size(); ++i) {
        const std::string& root = roots[i];
        if (!kinds[i]) {
            silent.push_back(root);
        } else if (*kinds[i] == PathKind::Other) {
            // A mount of a single file (containers mount /etc/hosts so) is no drive.
        } else if (list.containsWithSubdirectories(root)) {
            showStatus(resources::stringText(string_id::PathAlreadyListed));
        } else if (*kinds[i] == PathKind::Directory) {
            list.insert(root, Subdirectories::Included);
        } else {
            // Any other kind, such as a root that is missing, is reported as not existing.
            showStatus(resources::stringText(string_id::PathDoesNotExist));
        }
    }
    if (!silent.empty()) {
        showNotAnswering(string_id::LeftOutNotAnswering, joined(silent));
    }
}

void StartPathPanel::toggleSelectAll() {
    auto list = listOf(*window_);
    // The button alternates. After selecting everything it reads Select None and deselects on the
    // next press; after deselecting it reads Select All again.
    const bool selecting = allButtonNext_ == AllButtonAction::Select;
    if (selecting) {
        list.selectAll();
    } else {
        list.deselectAll();
    }
    button(*window_, AllButton)
        .setText(resources::stringText(selecting ? string_id::SelectNone : string_id::SelectAll));
    allButtonNext_ = selecting ? AllButtonAction::Deselect : AllButtonAction::Select;
}

} // namespace quarry
