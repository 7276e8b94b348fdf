#pragma once

#include <string>

struct _GDBusConnection;

namespace quarry {

/// How a folder was shown.
enum class FolderShown {
    InFileManager,          ///< the file manager shows the folder with the file selected
    WithDefaultApplication, ///< the folder was opened with the desktop's default for folders
    NotShown,               ///< neither a file manager nor a default application answered
    FolderPathTooLong,      ///< the folder's path passes PATH_MAX: nothing can be handed it
};

/// Shows files in their folders through the freedesktop FileManager1 D-Bus service
/// on the session bus, or, without one, opens the folder with the desktop's
/// default application. One object serves one action: the bus is asked once.
class FileManager {
public:
    /// Waits at most `timeoutMs` for the file manager's answer (time for the bus to
    /// start it) and at most a second for each answer of the bus itself.
    explicit FileManager(int timeoutMs = 4000);
    ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    /// Shows the folder holding the file at `path` (absolute, raw bytes) with the
    /// file selected. Never waits for a file manager that once kept silent past the
    /// timeout again.
    [[nodiscard]] FolderShown show(const std::string& path);

    /// The address of the session bus from DBUS_SESSION_BUS_ADDRESS, else the
    /// socket $XDG_RUNTIME_DIR/bus; "" when there is none. Never starts a bus.
    static std::string sessionBusAddress();

private:
    /// Whether a FileManager1 service owns its name or can be started by the bus.
    bool fileManagerAvailable();
    bool showItem(const std::string& path);

    int timeoutMs_;
    bool looked_ = false; ///< the bus was asked for a file manager
    bool available_ = false;
    _GDBusConnection* bus_ = nullptr;
};

} // namespace quarry
