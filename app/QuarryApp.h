#pragma once

#include "app/AppState.h"
#include "resources/ControlIds.h"
#include "settings/EarlyProfileRead.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quarry {

class MainWindow;
namespace gui {
class QuitRequests;
class WindowObject;
} // namespace gui

/// Where the program takes what it finds in its surroundings; tests replace them.
struct StartOptions {
    /// Empty when no home folder is known: the program then runs on the defaults.
    std::filesystem::path profilePath = ProfileStore::userProfilePath();
    /// A read of the profile begun before the toolkit; when set, the program takes its
    /// profile from it in place of profilePath.
    std::shared_ptr<EarlyProfileRead> earlyProfileRead;
    std::function<std::string()> defaultEditor; ///< empty: the desktop's text editor
    std::function<std::tm()> clock;             ///< empty: the system clock
    int mainWindowId = ids::main_window::Frame; ///< template of the main window
    /// Folders from the command line for the start path list; empty: as the preferences say.
    std::vector<std::string> startFolders;
};

/// The program from start-up to shutdown: start() brings up the state and the main
/// window, run() lets the user work until the main window is closed, shutdown() saves
/// the preferences once and releases what is held. Needs a QApplication.
class QuarryApp {
public:
    explicit QuarryApp(StartOptions options = {});
    ~QuarryApp();
    QuarryApp(const QuarryApp&) = delete;
    QuarryApp& operator=(const QuarryApp&) = delete;

    /// Announces the program, gives the state its start values, creates the help,
    /// loads the preferences and then the main window. Returns whether the main window
    /// is up; when it is not, the user has been told.
    bool start();

    /// Runs the main window until it is closed, then destroys it and its pages, each
    /// storing its position. Closing saves the preferences before the window goes.
    /// SIGTERM, SIGHUP and SIGINT close the main window as the user would. Never waits
    /// for a search: one still running is let go.
    void run();

    /// Saves the preferences unless closing the main window did, and releases the
    /// help. A failed save is named on standard error and in a message box ("Your
    /// preferences could not be saved: REASON"); the profile then stays as it was.
    /// Returns the exit code, always 0.
    int shutdown();

    /// Stores the window positions and writes the preferences now, as the end of the
    /// program does, and goes on running: the session manager asks for this before it
    /// may end the program without another word. A failed write is named on standard
    /// error.
    void saveNow();

    AppState& state() { return state_; }
    MainWindow& mainWindow() { return *mainWindow_; }
    gui::WindowObject& mainWindowObject() { return *mainWindowObject_; }

private:
    /// Where a failed save of the preferences is told.
    enum class SaveFailureReport {
        StandardError, ///< only there
        MessageBox,    ///< there, and in a message box, once per run
    };

    /// Writes the preferences and the window positions in one replacement of the
    /// profile; a failure is told as `report` says.
    void saveSettings(SaveFailureReport report);
    /// Names, once, on standard error and on the pages' status lines, the program's
    /// own files that are not used: a profile refused as unsafe, a missing or damaged
    /// message file or help library.
    void sayFileProblems();
    void listenForQuitRequests();

    StartOptions options_;
    AppState state_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<gui::WindowObject> mainWindowObject_;
    std::unique_ptr<gui::QuitRequests> quitRequests_;
    bool saveFailureShown_ = false;
    bool savedAtClose_ = false;
};

} // namespace quarry
