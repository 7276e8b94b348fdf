#pragma once

#include "platform/base/ErrnoOr.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace quarry::posix {

/// One file opened to read and change what the path calls would: its mode, its file
/// system, its xattrs and its FAT attributes. It is reached through the
/// DirectoryAnchor of its directory, so a path longer than PATH_MAX works like any
/// other; a final link is followed, as the path calls do. A regular file is opened
/// for reading (without blocking or becoming a terminal), and the f* calls work on
/// that descriptor. A file the user may not read, and anything else, is opened only
/// as a reference (O_PATH); its xattrs and mode are then reached through the kernel's
/// name for the descriptor, /proc/self/fd/N.
class FileHandle {
public:
    explicit FileHandle(std::string_view path);
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    /// 0 when the file is open, else the errno value (ENOENT, EACCES, ENOTDIR, ...).
    int error() const noexcept { return error_; }

    /// fstat of the file. Returns 0 or the errno value.
    [[nodiscard]] int status(struct stat& facts) const;
    /// fstatfs of the file. Returns 0 or the errno value.
    [[nodiscard]] int fileSystem(struct statfs& facts) const;

    /// Reads the xattr `name` (full name, e.g. "user.DOSATTRIB"). Returns the value or
    /// the errno value (ENODATA: not there, ENOTSUP: no xattrs here).
    ErrnoOr<std::string> readXattr(const char* name) const;
    /// Sets the xattr `name` to value. Returns 0 or the errno value (EACCES on a
    /// file without write permission, ENOTSUP where the file system keeps none).
    [[nodiscard]] int writeXattr(const char* name, std::string_view value) const;
    /// chmod of the file. Returns 0 or the errno value.
    [[nodiscard]] int changeMode(mode_t mode) const;

    /// The FAT driver's attribute bits (FAT_IOCTL_GET_ATTRIBUTES). Returns 0 or the
    /// errno value (EACCES for a file the user may not read, ENOTTY off FAT).
    [[nodiscard]] int fatAttributes(std::uint32_t& attributes) const;
    /// Hands the FAT driver new attribute bits. Returns 0 or the errno value.
    [[nodiscard]] int setFatAttributes(std::uint32_t attributes) const;

private:
    void openForReading(int dirFd, const char* name, const struct stat& reference);
    std::string descriptorPath() const;
    [[nodiscard]] int fatIoctl(unsigned long request, std::uint32_t& attributes) const;

    int fd_ = -1;
    int error_ = 0;
    bool readable_ = false;
};

} // namespace quarry::posix
