#pragma once

#include "engine/StartPath.h"
#include "platform/gui/WindowProcedure.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

struct AppSettings;
struct SearchCriteria;
struct FileSystemAnswer;
class FileSystemAsker;
class PathDropFilter;
class ProfileStore;

/// The Search page (dialog 3002): the search request in its controls and the rules that
/// couple them, the start path list with its entry field and buttons, All Drives and the
/// file-system report, laid out in two columns of criteria over the start-path block with
/// the button column at the right edge. Go! and Stop are handed to the run control.
class SearchPage : public gui::WindowProcedure {
public:
    /// Resource id of the page's dialog template.
    static constexpr int DialogId = 3002;
    /// The "~About..." button.
    static constexpr int AboutButton = 3043;
    /// Blank space between rows and around the blocks of the layout, in pixels.
    static constexpr int LayoutMargin = 10;
    /// What an arrow step of the size field adds or takes away, in bytes.
    static constexpr std::int64_t SizeStep = 1024;

    /// `showAbout` runs the About dialog modally; the page disables its About button
    /// before calling it.
    SearchPage(SearchCriteria& request, const AppSettings& settings, ProfileStore& profile,
               std::function<void()> showAbout);
    ~SearchPage() override;

    /// Go! and Stop run these.
    void setRunControl(std::function<void()> go, std::function<void()> stop);

    /// Gives the first two date spin fields the limits and values of day and month in
    /// the order the date style selects, from the day and month held in the request.
    /// Does nothing before the page is loaded.
    void applyDateStyle();

    /// The page's window while it is loaded, else nullptr.
    gui::WindowObject* window() const { return window_; }
    /// Puts `text` on the page's status line.
    void showStatus(std::string_view text);

    /// Whether the start path list has an entry.
    bool hasStartPaths() const;
    /// The start path list, first to last.
    std::vector<StartPath> startPaths() const;
    /// Reads the request from the controls and grows the history lists.
    void readRequest();
    /// Disables every control that could change the request or the start paths.
    void lockControls();
    /// Enables the test boxes, the dependents of those checked and the path controls.
    void unlockControls();

    /// Runs Add with `text` in the entry field (as a drop does).
    void addPath(std::string_view text);
    /// Takes a drop: the first of `localPaths` (the drop's local files); without one,
    /// a status text when the drop held only other URLs.
    void dropUrls(const std::vector<std::string>& localPaths, bool hadOtherUrls);
    /// Adds the root of every suitable mounted file system.
    void addAllDrives();
    /// Makes the page start with these folders in the start path list, each with the
    /// folders below it, instead of the drives the preferences ask for.
    void setStartFolders(std::vector<std::string> folders) { startFolders_ = std::move(folders); }
    /// Fills the start path list as the program starts: with the start folders when there
    /// are any, else with all drives when the preferences ask for them. A start folder
    /// that is a file stands for its folder; one that is missing or already listed is
    /// reported as Add reports it, and the others stay. Call once the page is in its
    /// notebook, so that the reports reach the status line.
    void fillStartPathList();

    void initialised(gui::WindowObject& window) override;
    void command(gui::WindowObject& window, int id) override;
    bool control(gui::WindowObject& window, int id, gui::ControlEvent event) override;
    void sizeChanged(gui::WindowObject& window, int width, int height) override;
    void activated(gui::WindowObject& window, bool active) override;
    void destroyed(gui::WindowObject& window) override;

    /// Replaces the file-system question (tests); call before the page is loaded.
    void setFileSystemQuery(std::function<FileSystemAnswer(const std::string&)> query);
    /// Replaces the mount table used by All Drives (tests); empty: /proc/self/mountinfo.
    void setMountTablePath(std::string path) { mountTablePath_ = std::move(path); }

private:
    void setUpName(gui::WindowObject& window);
    void setUpDate(gui::WindowObject& window);
    void setUpTime(gui::WindowObject& window);
    void setUpAttributes(gui::WindowObject& window);
    void setUpEaName(gui::WindowObject& window);
    void setUpSize(gui::WindowObject& window);
    void setUpText(gui::WindowObject& window);
    void setUpStartPaths(gui::WindowObject& window);
    void setLabels(gui::WindowObject& window);
    void layOut(gui::WindowObject& window);

    void applyEnablingRule(gui::WindowObject& window, int box);
    void applyEaNameRule(gui::WindowObject& window);
    void applyEaAttributeRule(gui::WindowObject& window);
    void warnEaImpliesEas();
    void recordAttribute(gui::WindowObject& window, int box);
    void stepSize(gui::WindowObject& window, int direction);
    void makeAddDefault(gui::WindowObject& window, bool addIsDefault);
    void reportFileSystem(gui::WindowObject& window);
    void showFileSystemAnswer(const FileSystemAnswer& answer);
    void add(gui::WindowObject& window);
    void addStartFolders();
    void toggleSelectAll(gui::WindowObject& window);
    void readDate(gui::WindowObject& window);
    void setDependentsEnabled(gui::WindowObject& window, int box, bool enabled);

    SearchCriteria& request_;
    const AppSettings& settings_;
    ProfileStore& profile_;
    std::function<void()> showAbout_;
    std::function<void()> go_;
    std::function<void()> stop_;
    std::function<FileSystemAnswer(const std::string&)> fileSystemQuery_;
    std::string mountTablePath_;
    std::vector<std::string> startFolders_;
    std::unique_ptr<FileSystemAsker> asker_;
    std::unique_ptr<PathDropFilter> dropFilter_;
    gui::WindowObject* window_ = nullptr;
    bool selectAllNext_ = true; ///< the All button selects (true) or deselects next

public:
    /// The About dialog has closed: the About button is enabled again.
    void aboutClosed();
    /// Names the first two date fields for a screen reader by what they hold in the
    /// current date style. Does nothing before the page is loaded.
    void nameDateFields();
};

} // namespace quarry
