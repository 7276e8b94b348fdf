#include "platform/desktop/DefaultApplication.h"

#include <cerrno>
#include <cstring>
#include <gio/gio.h>
#include <sys/stat.h>

namespace quarry {

namespace {

int errnoFor(const GError* error) {
    if (error == nullptr || error->domain != G_IO_ERROR) {
        return EIO;
    }
    switch (error->code) {
    case G_IO_ERROR_NOT_FOUND:
        return ENOENT;
    case G_IO_ERROR_NOT_SUPPORTED:
        return ENOEXEC;
    case G_IO_ERROR_FILENAME_TOO_LONG:
        return ENAMETOOLONG;
    default:
        return EIO;
    }
}

} // namespace

LaunchOutcome DefaultApplication::open(const std::string& path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0) {
        // A path past PATH_MAX ends here: no application could be handed it.
        const int error = errno;
        return {error, std::strerror(error)};
    }
    // Through a GFile, so that bytes that are not UTF-8 are escaped in the URI and
    // arrive unchanged in the application's %f.
    GFile* file = g_file_new_for_path(path.c_str());
    gchar* uri = g_file_get_uri(file);
    g_object_unref(file);
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch_default_for_uri(uri, nullptr, &error);
    g_free(uri);
    LaunchOutcome outcome;
    if (!launched) {
        outcome.error = errnoFor(error);
        outcome.reason = error != nullptr ? error->message : std::strerror(outcome.error);
    }
    g_clear_error(&error);
    return outcome;
}

} // namespace quarry
