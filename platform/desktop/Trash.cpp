#include "platform/desktop/Trash.h"

#include "platform/posix/FileEntry.h"

#include <gio/gio.h>

namespace quarry {

namespace {

/// Where GIO's trash cannot take a file that an unlink could still remove: a name
/// whose ".trashinfo" would pass NAME_MAX, a path past PATH_MAX (both
/// FILENAME_TOO_LONG), no trash on the file's file system or only one on another
/// device (NOT_SUPPORTED).
bool refusedByTheTrash(const GError* error) {
    return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED) != FALSE ||
           g_error_matches(error, G_IO_ERROR, G_IO_ERROR_FILENAME_TOO_LONG) != FALSE;
}

TrashOutcome outcomeOf(const GError* error, const std::string& path) {
    if (refusedByTheTrash(error)) {
        return TrashOutcome::Refused;
    }
    // NOT_FOUND may name a folder of the trash as well: only a file that is gone
    // lets its record go.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND) != FALSE &&
        posix::FileEntry::isMissing(path)) {
        return TrashOutcome::NotFound;
    }
    return TrashOutcome::Failed;
}

} // namespace

TrashOutcome MoveToTrash(const std::string& path) {
    if (posix::FileEntry::isMissing(path)) {
        return TrashOutcome::NotFound;
    }
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    const bool trashed = g_file_trash(file, nullptr, &error) != FALSE;
    g_object_unref(file);
    TrashOutcome outcome = trashed ? TrashOutcome::Trashed : outcomeOf(error, path);
    g_clear_error(&error);
    if (outcome == TrashOutcome::Refused && !posix::FileEntry::mayRemove(path)) {
        outcome = TrashOutcome::Failed; // a read-only mount, say: no delete would work either
    }
    return outcome;
}

} // namespace quarry
