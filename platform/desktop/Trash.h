#pragma once

#include <string>

namespace quarry {

/// What became of a file handed to the trash.
enum class TrashOutcome {
    Trashed,  ///< in the user's trash, where file managers see it and can restore it
    Refused,  ///< the trash cannot take it, though deleting it for good may work: its
              ///< name is too long for the trash's records, its path too long for any
              ///< path call, or no trash takes files from where it lies (system
              ///< mounts, tmpfs, a trash on another device)
    NotFound, ///< nothing was there any more
    Failed,   ///< the move failed, and so would a delete where the trash refused it
              ///< (no permission, a read-only mount, ...)
};

/// Moves the file (or link) at path to the trash through GIO, which follows the
/// freedesktop trash specification and tells file managers. Never deletes anything
/// for good; never throws.
[[nodiscard]] TrashOutcome MoveToTrash(const std::string& path);

} // namespace quarry
