#include "platform/desktop/Trash.h"

#include "platform/posix/FileEntry.h"

#include <gio/gio.h>

namespace quarry {

TrashOutcome MoveToTrash(const std::string& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    const bool trashed = g_file_trash(file, nullptr, &error) != FALSE;
    g_object_unref(file);
    if (trashed) {
        return TrashOutcome::Trashed;
    }
    const bool noTrash = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED) != FALSE;
    g_clear_error(&error);
    return noTrash ? TrashOutcome::NoTrash : TrashOutcome::Failed;
}

DeleteOutcome TrashOrDelete(const std::string& path) {
    if (!posix::FileEntry::exists(path.c_str())) {
        return DeleteOutcome::NotFound;
    }
    switch (MoveToTrash(path)) {
    case TrashOutcome::Trashed:
        return DeleteOutcome::Trashed;
    case TrashOutcome::NoTrash:
        return posix::FileEntry::remove(path.c_str()) == 0 ? DeleteOutcome::DeletedForGood
                                                           : DeleteOutcome::Failed;
    case TrashOutcome::Failed:
        break;
    }
    return DeleteOutcome::Failed;
}

} // namespace quarry
