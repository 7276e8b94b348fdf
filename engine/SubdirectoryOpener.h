#pragma once

#include "platform/posix/Directory.h"
#include "platform/posix/DirectoryListing.h"
#include "platform/posix/EntryFacts.h"
#include "platform/posix/LocalTime.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quarry {

/// How the walk treats a subdirectory it has come to.
enum class Entering : std::uint8_t {
    Enter,           ///< open: its files are searched and its subdirectories after them
    EnterUnreadable, ///< there, but it cannot be read: entered all the same, and yields nothing
    Skip,            ///< gone, a link, hidden or system, or on another file system
};

/// Which file system a directory lies on.
struct FileSystemId {
    std::uint64_t device = 0;
    std::uint64_t mount = 0; ///< 0 where the kernel does not tell
};

/// The rules by which the walk goes down into subdirectories: which entries
/// are subdirectories to go into, and whether an opened one is entered. The
/// walk never follows a link to a directory, never enters a dot-name or a
/// directory marked hidden or system, and stays on the file system of its
/// start directory. Keeps buffers: one per thread.
class SubdirectoryOpener {
public:
    /// Makes start's file system the one the walk stays on.
    void stayOn(const posix::Directory& start) noexcept { stayOn(fileSystemOf(start)); }
    void stayOn(FileSystemId fileSystem) noexcept { start_ = fileSystem; }

    static FileSystemId fileSystemOf(const posix::Directory& dir) noexcept {
        return {dir.device(), dir.mountId()};
    }

    /// Returns the index of the first entry at or after `from` that is a
    /// subdirectory to go into: a directory, or an entry of unknown type that
    /// a look in dir shows to be one, whose name is no dot-name. Returns
    /// listing.size() when there is none.
    std::size_t nextSubdirectory(const posix::Directory& dir,
                                 const posix::DirectoryListing& listing, std::size_t from);

    /// Opens the subdirectory `entry` of parent (whose path ends in '/') into
    /// child and says whether it is entered; child is closed unless Enter.
    Entering open(const posix::Directory& parent, const std::string& parentPath,
                  const posix::DirectoryListing& listing, const posix::DirectoryEntry& entry,
                  posix::Directory& child);

    /// Whether dir lies on the file system the walk stays on.
    bool sameFileSystem(const posix::Directory& dir) const noexcept;

private:
    bool isHiddenOrSystem(const posix::Directory& parent, const std::string& parentPath,
                          const char* name, const posix::Directory& child);

    FileSystemId start_;
    posix::LocalTime clock_;
    posix::EntryFacts entryFacts_;
    std::string fullPath_;
};

} // namespace quarry
