#pragma once

#include "platform/base/ErrnoOr.h"

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace quarry::posix {

/// A regular file opened for reading its contents. Owns the descriptor.
class ReadableFile {
public:
    ReadableFile() = default;
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    /// Opens `name` in the directory dirFd for reading (a link is followed) and
    /// makes sure it is a regular file before anything is read: a FIFO or
    /// device put in its place is never waited on. Returns 0 or the errno value
    /// (EACCES, ENOENT, ...; EINVAL when it is not a regular file, EISDIR for a
    /// directory).
    [[nodiscard]] int openAt(int dirFd, const char* name);

    /// Reads up to capacity bytes into buffer. Returns how many it read, 0 at the
    /// end of the file; fails with the errno value of the failed read (EBADF when
    /// the file is not open).
    ErrnoOr<std::size_t> read(void* buffer, std::size_t capacity);

    /// Size of the open file in bytes, from the check made at open.
    std::int64_t size() const noexcept { return size_; }
    /// Mode (type and permissions) of the open file, from the same check.
    mode_t mode() const noexcept { return mode_; }
    /// Last write time of the open file in seconds since the epoch, from the
    /// same check.
    std::int64_t lastWrite() const noexcept { return lastWrite_; }
    bool isOpen() const noexcept { return fd_ >= 0; }
    /// The descriptor of the open file (-1 when none), for readers that take
    /// one; it stays owned here.
    int fd() const noexcept { return fd_; }
    /// Moves back to the start of the file, whatever has read it meanwhile
    /// through fd(). Returns 0 or the errno value.
    [[nodiscard]] int rewind();

    void close() noexcept;

private:
    int fd_ = -1;
    std::int64_t size_ = 0;
    std::int64_t lastWrite_ = 0;
    std::int64_t offset_ = 0; ///< bytes read so far
    mode_t mode_ = 0;
    bool atEnd_ = false;
};

} // namespace quarry::posix
