#pragma once

#include "platform/posix/LocalTime.h"
#include "platform/posix/ReadableFile.h"

#include <cstdint>
#include <sys/types.h>

namespace quarry::posix {

/// What one directory entry turned out to be. Only RegularFile and
/// LinkToRegularFile are candidates of a search; nothing else is ever opened.
enum class EntryKind : std::uint8_t {
    RegularFile,
    LinkToRegularFile, ///< facts are those of the file the link points at
    Directory,
    LinkToDirectory, ///< never entered
    Other,           ///< FIFO, socket, device node, link to one of them
    Missing,         ///< vanished since the listing, or a dangling or looping link
};

/// The facts of one directory entry, read relative to its directory.
struct EntryFacts {
    EntryKind kind = EntryKind::Missing;
    int error = 0;      ///< errno when kind is Missing
    DateTime lastWrite; ///< st_mtime in local time, seconds as they are
    std::int64_t size = 0;
    mode_t mode = 0;           ///< of the target for a link
    std::uint64_t device = 0;  ///< st_dev of the target for a link
    std::uint64_t mountId = 0; ///< 0 where the kernel does not tell

    bool isCandidate() const noexcept {
        return kind == EntryKind::RegularFile || kind == EntryKind::LinkToRegularFile;
    }
    bool isDirectory() const noexcept { return kind == EntryKind::Directory; }
};

/// Reads the facts of `name` in the directory dirFd: first the entry itself
/// (no link followed); only a symbolic link is then followed, to learn whether
/// it points at a regular file or a directory. `clock` turns st_mtime into local
/// time. Returns 0 or the errno value of the first look (the entry is gone);
/// a dangling or looping link returns 0 with kind Missing and its errno.
[[nodiscard]] int readEntryFacts(int dirFd, const char* name, LocalTime& clock, EntryFacts& facts);

/// The facts of the regular file open in file, from the check made when it was
/// opened: what readEntryFacts gives for a regular file, save the device and
/// mount id (left 0), which matter for directories only.
void readOpenFileFacts(const ReadableFile& file, LocalTime& clock, EntryFacts& facts);

} // namespace quarry::posix
