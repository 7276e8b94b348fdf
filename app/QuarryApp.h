#pragma once

#include "app/AppState.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace quarry {

class MainWindow;
namespace gui {
class WindowObject;
}

/// Where the program takes what it finds in its surroundings; tests replace them.
struct StartOptions {
    std::filesystem::path profilePath = ProfileStore::userProfilePath();
    std::function<std::string()> defaultEditor; ///< empty: the desktop's text editor
    std::function<std::tm()> clock;             ///< empty: the system clock
    int mainWindowId = 3000;                    ///< template of the main window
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
    /// storing its position.
    void run();

    /// Saves the preferences (a failed write is ignored) and releases the help.
    /// Returns the exit code, always 0.
    int shutdown();

    AppState& state() { return state_; }
    MainWindow& mainWindow() { return *mainWindow_; }
    gui::WindowObject& mainWindowObject() { return *mainWindowObject_; }

private:
    StartOptions options_;
    AppState state_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<gui::WindowObject> mainWindowObject_;
};

} // namespace quarry
