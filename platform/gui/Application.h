#pragma once

#include "platform/gui/MessageFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quarry::gui {

class HelpInstance;
class WindowObject;

/// What the kit keeps for the program: its module name (which names the message file
/// and the help library), its title, the help instance and the application window.
/// One instance per process; GUI thread only.
class Application {
public:
    /// The process's application object (module "QRY14", title "Quarry" until
    /// announce() says otherwise).
    static Application& instance();

    /// Records the module name and title and names the Qt application after them.
    void announce(std::string moduleName, std::string title);

    const std::string& moduleName() const { return moduleName_; }
    const std::string& title() const { return title_; }

    /// Folders searched for the message file and help library: the program's own
    /// folder, then ../share/quarry beside it.
    std::vector<std::filesystem::path> dataDirectories() const;
    /// Replaces the data folders (tests, relocated installs); empty restores the
    /// default. Drops the loaded message file.
    void setDataDirectories(std::vector<std::filesystem::path> directories);

    /// The first existing "<module>.msg" / "<module>.hlp" in the data folders, the
    /// user's language's copy ("<module>.de.msg") before the English one, or the path
    /// in the first folder when none exists.
    std::filesystem::path messageFilePath() const;
    std::filesystem::path helpLibraryPath() const;

    /// The message file, read on first use (empty when missing).
    const MessageFile& messageFile();

    /// Creates the help instance for help table `helpTableId` from the help library.
    /// Returns false, and the program runs without help, when that fails.
    bool createHelp(int helpTableId);
    /// The help instance, or nullptr when there is none.
    HelpInstance* help() const { return help_.get(); }
    void destroyHelp();

    /// The main window once it is loaded, else nullptr.
    WindowObject* applicationWindow() const { return applicationWindow_; }
    /// Sets the window that system quit requests are put to; a new window starts a
    /// new program life, without a quit request.
    void setApplicationWindow(WindowObject* window);

    /// A request from the system to end the program (a signal, the end of the
    /// session): popup menus, message boxes and modal dialogs still open end as
    /// cancelled, innermost first, then the application window is closed as if the
    /// user closed it. Message boxes and dialogs asked for afterwards are not shown
    /// and answer as cancelled.
    void requestQuit();
    /// Whether requestQuit() was called since the application window was set.
    bool quitRequested() const { return quitRequested_; }

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

private:
    Application();

    std::string moduleName_ = "QRY14";
    std::string title_ = "Quarry";
    std::vector<std::filesystem::path> dataDirectories_;
    std::unique_ptr<MessageFile> messageFile_;
    std::unique_ptr<HelpInstance> help_;
    WindowObject* applicationWindow_ = nullptr;
    bool quitRequested_ = false;
};

} // namespace quarry::gui
