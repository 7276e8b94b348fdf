#pragma once

#include <string>

namespace quarry {

/// What became of a file handed to the trash.
enum class TrashOutcome {
    Trashed, ///< in the user's trash, where file managers see it and can restore it
    NoTrash, ///< no trash can take files from where it lies (system mounts, tmpfs, ...)
    Failed,  ///< the trash exists but the move failed (permissions, vanished, ...)
};

/// Moves the file (or link) at path to the trash through GIO, which follows the
/// freedesktop trash specification and tells file managers. Never throws.
[[nodiscard]] TrashOutcome MoveToTrash(const std::string& path);

/// What became of a file the user asked to delete.
enum class DeleteOutcome {
    Trashed,        ///< moved to the trash
    DeletedForGood, ///< no trash could take it, so it was unlinked
    NotFound,       ///< nothing was there any more
    Failed,         ///< it is still there
};

/// Moves the file at path to the trash; where no trash can take it, unlinks it.
/// A broken trash is a failure, not a reason to delete for good.
[[nodiscard]] DeleteOutcome TrashOrDelete(const std::string& path);

} // namespace quarry
