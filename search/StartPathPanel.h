#pragma once

#include "engine/StartPath.h"
#include "platform/gui/ControlEvent.h"
#include "search/PathSurvey.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

struct AppSettings;
struct FileSystemAnswer;
class FileSystemAsker;
class PathDropFilter;

namespace gui {
class WindowObject;
}

/// The start-path block of the Search page: the start path list, the entry field with
/// its file-system report, Add, Delete, All and All Drives, and folders or files dropped
/// onto the page. Its reports go to the page's status line. It never looks at a path on
/// the GUI thread, since a mount whose server is gone would not answer: threads of their
/// own ask, and an answer that has not come within FileSystemAsker::Patience is reported
/// as not answering.
class StartPathPanel {
public:
    /// `takeNamePattern` turns the name test on with the name of a dropped file.
    StartPathPanel(const AppSettings& settings,
                   std::function<void(const std::string&)> takeNamePattern);
    ~StartPathPanel();
    StartPathPanel(const StartPathPanel&) = delete;
    StartPathPanel& operator=(const StartPathPanel&) = delete;

    /// Replaces the file-system question (tests); call before the page is loaded.
    void setFileSystemQuery(std::function<FileSystemAnswer(const std::string&)> query);
    /// Replaces the mount table used by All Drives (tests); empty: /proc/self/mountinfo.
    void setMountTablePath(std::string path) { mountTablePath_ = std::move(path); }
    /// The folders fillStartPathList puts into the list instead of the drives.
    void setStartFolders(std::vector<std::string> folders) { startFolders_ = std::move(folders); }

    /// Binds the block to the page as it is loaded: starts the file-system asker, takes
    /// drops on the page and on the entry field, and makes the block usable.
    void attach(gui::WindowObject& window);
    /// Lets go of the page as it is destroyed; answers still on their way are dropped.
    void detach();

    /// Whether the start path list has an entry; false before the page is loaded.
    bool hasStartPaths() const;
    /// The start path list, first to last; empty before the page is loaded.
    std::vector<StartPath> startPaths() const;

    /// Disables the block and drops the file-system report still on its way.
    void lock();
    /// Enables the block.
    void unlock();

    /// Runs the block's buttons; returns whether `id` was one of them.
    bool command(int id);
    /// Follows the entry field: Add is the default button while it has the focus, and
    /// each change of its text asks for a new file-system report.
    void control(int id, gui::ControlEvent event);

    /// Runs Add with `text` in the entry field (as a drop does). The path goes into the
    /// list when the file system has answered, however late; a later Add, a drop or a
    /// search replaces the question.
    void addPath(std::string_view text);
    /// Takes a drop: the first of `localPaths`; a file also becomes the name pattern.
    /// Without a local path, a status text when the drop held only other URLs. Answered
    /// as Add is.
    void dropUrls(const std::vector<std::string>& localPaths, bool hadOtherUrls);
    /// Adds the root of every suitable mounted file system, in one go once each has
    /// answered or the patience is over: a mount that has not answered by then is left
    /// out, and the status line says so.
    void addAllDrives();
    /// Fills the list as the program starts: with the start folders when there are any,
    /// else with all drives when the preferences ask for them. Returns at once; the
    /// folders follow as All Drives' roots do.
    void fillStartPathList();
    /// Whether an Add, a drop, All Drives or the start folders still wait for an answer.
    bool waitingForAnswers() const;

private:
    enum class AllButtonAction { Select, Deselect };

    struct AddAnswer;

    void showStatus(std::string_view text);
    void showNotAnswering(int stringId, std::string_view paths);
    void add();
    void askToAdd(const std::string& text);
    void finishAdd(const AddAnswer& answer);
    std::shared_ptr<void> startAddQuestion(const std::string& path);
    void addAllDrivesOf(const std::vector<std::string>& roots, const PathSurvey::Kinds& kinds);
    void addStartFolders();
    void addStartFoldersOf(const PathSurvey::Kinds& kinds);
    void toggleSelectAll();
    void makeAddDefault(bool addIsDefault);
    void reportFileSystem();
    void showFileSystemAnswer(const FileSystemAnswer& answer);
    void setEnabled(bool enabled);

    const AppSettings& settings_;
    std::function<void(const std::string&)> takeNamePattern_;
    std::function<FileSystemAnswer(const std::string&)> fileSystemQuery_;
    std::string mountTablePath_;
    std::vector<std::string> startFolders_;
    std::unique_ptr<FileSystemAsker> asker_;
    std::unique_ptr<PathDropFilter> dropFilter_;
    /// Held while the block is attached: answers to surveys come only while it lives.
    std::shared_ptr<void> attached_;
    /// The Add or drop waiting for its answer; reset, its answer is dropped.
    std::shared_ptr<void> addQuestion_;
    int surveysUnderway_ = 0;
    gui::WindowObject* window_ = nullptr;
    AllButtonAction allButtonNext_ = AllButtonAction::Select;
};

} // namespace quarry
