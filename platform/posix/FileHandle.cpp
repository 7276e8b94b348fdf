/*
 * Holds one file for attribute work. The constructor anchors the path's directory and opens the
 * entry with O_PATH; for a regular file it swaps that reference for a read-only descriptor, but
 * only when the file can be opened and still names the same inode. Every accessor first returns a
 * stored constructor error. Otherwise it works on the descriptor directly when readable_ is set,
 * or else through the /proc/self/fd path of the O_PATH reference. The destructor closes whichever
 * descriptor is held.
 */
#include "platform/posix/FileHandle.h"

#include "platform/posix/DirectoryAnchor.h"
#include "platform/posix/XattrList.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace quarry::posix {

namespace {

// O_NONBLOCK and O_NOCTTY keep the read open from blocking or taking a controlling terminal.
constexpr int ReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// A value can grow between the size query and the read; a few rounds are plenty.
constexpr int ResizeAttempts = 4;

ErrnoOr<std::string> readValue(int fd, const char* name) {
    std::string value;
    for (int attempt = 0; attempt < ResizeAttempts; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0) {
            return ErrnoOr<std::string>::failure(errno);
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        // got can be smaller than size when the value shrank in between, so the string is cut to
        // it.
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        // ERANGE means the value grew past the size just asked for; any other error ends the loop
        // at once.
        if (errno != ERANGE) {
            return ErrnoOr<std::string>::failure(errno);
        }
    }
    return ErrnoOr<std::string>::failure(ERANGE);
}

int resultOf(int returned) {
    return returned == 0 ? 0 : errno;
}

} // namespace

FileHandle::FileHandle(std::string_view path) {
    const AnchoredEntry entry(path);
    if (entry.directory.fd() < 0) {
        error_ = entry.directory.error();
        return;
    }
    // O_PATH needs no read permission on the file, so a reference exists even for an unreadable
    // one; a failed stat or a non-regular file keeps only that reference.
    fd_ = ::openat(entry.directory.fd(), entry.name.c_str(), O_PATH | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    struct stat facts {};
    // Only a regular file is opened for reading, so no FIFO or device is ever opened here.
    if (::fstat(fd_, &facts) == 0 && S_ISREG(facts.st_mode)) {
        openForReading(entry.directory.fd(), entry.name.c_str(), facts);
    }
}

void FileHandle::openForReading(int dirFd, const char* name, const struct stat& reference) {
    const int fd = ::openat(dirFd, name, ReadFlags);
    if (fd < 0) {
        return; // no read permission: the reference will do
    }
    struct stat facts {};
    // Only the file the reference names: one put in its place meanwhile is not it.
    if (::fstat(fd, &facts) != 0 || facts.st_dev != reference.st_dev ||
        facts.st_ino != reference.st_ino) {
        ::close(fd);
        return;
    }
    ::close(fd_);
    // The O_PATH reference is closed only once the readable descriptor is known to be the same
    // file.
    fd_ = fd;
    readable_ = true;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::string FileHandle::descriptorPath() const {
    // This path names the file the descriptor already holds, not whatever now has its name in the
    // directory.
    return "/proc/self/fd/" + std::to_string(fd_);
}

int FileHandle::status(struct stat& facts) const {
    return error_ != 0 ? error_ : resultOf(::fstat(fd_, &facts));
}

int FileHandle::fileSystem(struct statfs& facts) const {
    return error_ != 0 ? error_ : resultOf(::fstatfs(fd_, &facts));
}

ErrnoOr<std::string> FileHandle::readXattr(const char* name) const {
    if (error_ != 0) {
        return ErrnoOr<std::string>::failure(error_);
    }
    return readable_ ? readValue(fd_, name) : posix::readXattr(descriptorPath().c_str(), name);
}

int FileHandle::writeXattr(const char* name, std::string_view value) const {
    if (error_ != 0) {
        return error_;
    }
    return resultOf(
        readable_ ? ::fsetxattr(fd_, name, value.data(), value.size(), 0)
                  : ::setxattr(descriptorPath().c_str(), name, value.data(), value.size(), 0));
}

int FileHandle::changeMode(mode_t mode) const {
    if (error_ != 0) {
        return error_;
    }
    return resultOf(readable_ ? ::fchmod(fd_, mode) : ::chmod(descriptorPath().c_str(), mode));
}

int FileHandle::fatAttributes(std::uint32_t& attributes) const {
    return fatIoctl(FAT_IOCTL_GET_ATTRIBUTES, attributes);
}

int FileHandle::setFatAttributes(std::uint32_t attributes) const {
    return fatIoctl(FAT_IOCTL_SET_ATTRIBUTES, attributes);
}

int FileHandle::fatIoctl(unsigned long request, std::uint32_t& attributes) const {
    if (error_ != 0) {
        return error_;
    }
    if (readable_) {
        return resultOf(::ioctl(fd_, request, &attributes));
    }
    // The driver answers only on an open file: try once more, through the reference.
    const int fd = ::open(descriptorPath().c_str(), ReadFlags);
    if (fd < 0) {
        return errno;
    }
    const int result = resultOf(::ioctl(fd, request, &attributes));
    ::close(fd);
    return result;
}

} // namespace quarry::posix
