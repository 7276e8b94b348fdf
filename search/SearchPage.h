#pragma once

#include "engine/StartPath.h"
#include "platform/gui/WindowProcedure.h"
#include "search/CriteriaRules.h"
#include "search/SearchRequestBinding.h"
#include "search/StartPathPanel.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

struct AppSettings;
struct SearchCriteria;
struct FileSystemAnswer;
class ProfileStore;

/// The Search page (ids::search::Dialog): the criteria over the start-path block, laid
/// out in two columns with the button column at the right edge. The request in its controls and
/// the rules that couple them are SearchRequestBinding's and CriteriaRules'; the
/// start-path block is StartPathPanel's. Go! and Stop are handed to the run control.
class SearchPage : public gui::WindowProcedure {
public:
    /// Blank space between rows and around the blocks of the layout, in pixels.
    static constexpr int LayoutMargin = 10;
    /// What an arrow step of the size field adds or takes away, in bytes.
    static constexpr std::int64_t SizeStep = SearchRequestBinding::SizeStep;

    /// `showAbout` runs the About dialog modally; the page disables its About button
    /// before calling it.
    SearchPage(SearchCriteria& request, const AppSettings& settings, ProfileStore& profile,
               std::function<void()> showAbout);
    ~SearchPage() override;

    /// Go! and Stop run these.
    void setRunControl(std::function<void()> go, std::function<void()> stop);

    /// Shows the date in the order the date style selects: the first two date spin
    /// fields get the limits, values and names of day and month, from the day and month
    /// held in the request. Call after the date style changed. Does nothing before the
    /// page is loaded.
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
    void setStartFolders(std::vector<std::string> folders);
    /// Fills the start path list as the program starts: with the start folders when there
    /// are any, else with all drives when the preferences ask for them. A start folder
    /// that is a file stands for its folder; one that is missing or already listed is
    /// reported as Add reports it, and the others stay. Call once the page is in its
    /// notebook, so that the reports reach the status line.
    void fillStartPathList();
    /// Whether an Add, a drop, All Drives or the start folders still wait for the file
    /// system to answer.
    bool waitingForAnswers() const;

    void initialised(gui::WindowObject& window) override;
    void command(gui::WindowObject& window, int id) override;
    bool control(gui::WindowObject& window, int id, gui::ControlEvent event) override;
    void sizeChanged(gui::WindowObject& window, int width, int height) override;
    void activated(gui::WindowObject& window, bool active) override;
    void destroyed(gui::WindowObject& window) override;

    /// Replaces the file-system question (tests); call before the page is loaded.
    void setFileSystemQuery(std::function<FileSystemAnswer(const std::string&)> query);
    /// Replaces the mount table used by All Drives (tests); empty: /proc/self/mountinfo.
    void setMountTablePath(std::string path);

private:
    SearchRequestBinding binding(gui::WindowObject& window);
    void setUpButtons(gui::WindowObject& window);
    void setLabels(gui::WindowObject& window);
    void layOut(gui::WindowObject& window);
    void applyRule(gui::WindowObject& window, int box);
    void tell(RuleNotice notice);

    SearchCriteria& request_;
    const AppSettings& settings_;
    ProfileStore& profile_;
    std::function<void()> showAbout_;
    std::function<void()> go_;
    std::function<void()> stop_;
    StartPathPanel startPaths_;
    gui::WindowObject* window_ = nullptr;

public:
    /// The About dialog has closed: the About button is enabled again.
    void aboutClosed();
};

} // namespace quarry
