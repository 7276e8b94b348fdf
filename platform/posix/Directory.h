#pragma once

#include "platform/posix/DirectoryListing.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace quarry::posix {

/// An open directory: the descriptor that the facts, attribute and open calls of
/// its entries are made relative to. Owns the descriptor; movable, not copyable.
class Directory {
public:
    Directory() = default;
    ~Directory();
    Directory(Directory&& other) noexcept;
    Directory& operator=(Directory&& other) noexcept;
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    /// Opens the directory at path (a final symbolic link is followed: a start
    /// path may be a link). Returns 0 or the errno value (ENOENT, EACCES,
    /// ENOTDIR, ...); on failure the object is closed.
    [[nodiscard]] int open(const std::string& path);

    /// Opens the subdirectory `name` of parent without following a symbolic
    /// link, so a link to a directory is never entered (ELOOP or ENOTDIR then).
    /// Returns 0 or the errno value; on failure the object is closed.
    [[nodiscard]] int openAt(const Directory& parent, const char* name);

    /// Reads every entry in one pass into listing (cleared first, memory kept).
    /// Returns 0, or the errno value of a failed read; the entries read before
    /// the failure stay in the listing. With `stop`, a directory of millions of
    /// entries is given up once *stop turns true: ECANCELED, with the entries
    /// read so far.
    [[nodiscard]] int read(DirectoryListing& listing, const std::atomic<bool>* stop = nullptr);

    /// Closes the descriptor; a closed object may be opened again.
    void close() noexcept;

    bool isOpen() const noexcept { return fd_ >= 0; }
    /// The descriptor, -1 when closed.
    int fd() const noexcept { return fd_; }
    /// st_dev of the directory, read when it was opened.
    std::uint64_t device() const noexcept { return device_; }
    /// Mount id of the directory (statx), 0 where the kernel does not tell.
    std::uint64_t mountId() const noexcept { return mountId_; }
    /// True on vfat and exfat, where the DOS attributes are real (fstatfs at open).
    bool isFatFileSystem() const noexcept { return fat_; }

private:
    [[nodiscard]] int adopt(int fd, const Directory* parent);

    int fd_ = -1;
    std::uint64_t device_ = 0;
    std::uint64_t mountId_ = 0;
    bool fat_ = false;
    bool readBefore_ = false; ///< a second read() starts over from the top
};

} // namespace quarry::posix
