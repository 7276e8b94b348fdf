/*
 * Shows a file in its folder. show() rules out a folder path of PATH_MAX or more, then tries
 * FileManager1's ShowItems on the session bus, else opens the folder with DefaultApplication. The
 * bus is asked once per object whether a file manager exists, through a connection kept in bus_
 * and closed by the destructor. The answer is cached in looked_ and available_. A ShowItems call
 * that times out clears available_, so later show() calls go straight to the fallback.
 */
#include "platform/desktop/FileManager.h"

#include "platform/desktop/DefaultApplication.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <gio/gio.h>
#include <string_view>
#include <sys/stat.h>

namespace quarry {

namespace {

constexpr const char* ServiceName = "org.freedesktop.FileManager1";
constexpr const char* ServicePath = "/org/freedesktop/FileManager1";
/// The bus itself answers at once; only a file manager being started takes longer.
constexpr int BusTimeoutMs = 1000;

/// The folder of an absolute file path: up to the last '/', "/" for the root.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // This covers no slash at all, or only the root's own slash: /etc gives /, and /home/a/b.txt
    // gives /home/a.
    if (slash == std::string::npos || slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

/// Calls a method of the bus itself; the reply or nullptr.
GVariant* callBus(GDBusConnection* bus, const char* method, GVariant* parameters,
                  const GVariantType* replyType, int timeoutMs) {
    return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", method, parameters, replyType,
                                       G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, nullptr);
}

} // namespace

FileManager::FileManager(int timeoutMs) : timeoutMs_(timeoutMs) {}

FileManager::~FileManager() {
    if (bus_ != nullptr) {
        g_dbus_connection_close_sync(bus_, nullptr, nullptr);
        g_object_unref(bus_);
    }
}

std::string FileManager::sessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        address != nullptr && address[0] != '\0') {
        return address;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] == '\0') {
        return {};
    }
    const std::string socket = std::string(runtime) + "/bus";
    struct stat facts {};
    // For example, XDG_RUNTIME_DIR=/run/user/1000 gives /run/user/1000/bus, which is used only if
    // it exists and is a socket.
    if (::stat(socket.c_str(), &facts) != 0 || !S_ISSOCK(facts.st_mode)) {
        return {};
    }
    gchar* escaped = g_dbus_address_escape_value(socket.c_str());
    std::string address = std::string("unix:path=") + escaped;
    g_free(escaped);
    return address;
}

bool FileManager::fileManagerAvailable() {
    if (looked_) {
        return available_;
    }
    // Set before any early return, so a missing bus or a failed connection is not tried again by
    // this object.
    looked_ = true;
    const std::string address = sessionBusAddress();
    if (address.empty()) {
        return false;
    }
    bus_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (bus_ == nullptr) {
        return false;
    }
    if (GVariant* owned = callBus(bus_, "NameHasOwner", g_variant_new("(s)", ServiceName),
                                  G_VARIANT_TYPE("(b)"), std::min(timeoutMs_, BusTimeoutMs))) {
        gboolean hasOwner = FALSE;
        g_variant_get(owned, "(b)", &hasOwner);
        g_variant_unref(owned);
        if (hasOwner) {
            return available_ = true;
        }
    }
    // A file manager that is not running may still be started by the bus.
    if (GVariant* names = callBus(bus_, "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"),
                                  std::min(timeoutMs_, BusTimeoutMs))) {
        GVariantIter* iter = nullptr;
        g_variant_get(names, "(as)", &iter);
        const gchar* name = nullptr;
        // The &s format borrows each string from names, so name is valid only until names is
        // released; the loop reads every name even after a match.
        while (g_variant_iter_next(iter, "&s", &name)) {
            if (std::string_view(name) == ServiceName) {
                available_ = true;
            }
        }
        g_variant_iter_free(iter);
        g_variant_unref(names);
    }
    return available_;
}

bool FileManager::showItem(const std::string& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    gchar* uri = g_file_get_uri(file);
    g_object_unref(file);
    // A null-ended list for the ^as format; the empty string that follows is passed as the call's
    // second argument.
    const gchar* uris[] = {uri, nullptr};
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus_, ServiceName, ServicePath, ServiceName, "ShowItems", g_variant_new("(^ass)", uris, ""),
        nullptr, G_DBUS_CALL_FLAGS_NONE, timeoutMs_, nullptr, &error);
    g_free(uri);
    // Any error other than a timeout leaves available_ as it was, so the next show() tries the
    // file manager again.
    if (reply == nullptr) {
        // A file manager that does not answer in time is given up for this action.
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) {
            available_ = false;
        }
        g_error_free(error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

FolderShown FileManager::show(const std::string& path) {
    const std::string folder = folderOf(path);
    if (folder.size() >= PATH_MAX) {
        return FolderShown::FolderPathTooLong;
    }
    // A file manager is handed the file's path, an application the folder's.
    if (path.size() < PATH_MAX && fileManagerAvailable() && showItem(path)) {
        return FolderShown::InFileManager;
    }
    return DefaultApplication::open(folder).ok() ? FolderShown::WithDefaultApplication
                                                 : FolderShown::NotShown;
}

} // namespace quarry
