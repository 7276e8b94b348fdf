/*
 * Wraps one directory descriptor for a tree walk. open() or openAt() obtains it, and adopt()
 * records its device, its mount id and whether it lies on vfat or exfat. A child on its parent's
 * device inherits that flag instead of calling fstatfs again. read() copies getdents64 records
 * from a per-thread buffer into a DirectoryListing. close() resets every field, so a failed or
 * moved-from object reads as closed.
 */
#include "platform/posix/Directory.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quarry::posix {

namespace {

// Large enough for a few hundred entries per getdents64 call.
constexpr std::size_t ReadBufferSize = std::size_t{64} * 1024;

// exfat has no constant in <linux/magic.h> before Linux 5.7's headers.
constexpr unsigned long ExfatSuperMagic = 0x2011BAB0UL;

// Sockets, pipes and devices fall to Other, while DT_UNKNOWN stays Unknown so the entry's facts
// decide later.
EntryType typeOf(unsigned char dType) noexcept {
    switch (dType) {
    case DT_REG:
        return EntryType::RegularFile;
    case DT_DIR:
        return EntryType::Directory;
    case DT_LNK:
        return EntryType::Symlink;
    case DT_UNKNOWN:
        return EntryType::Unknown;
    default:
        return EntryType::Other;
    }
}

// A failing fstatfs counts as not FAT.
bool isFat(int fd) noexcept {
    struct statfs fs {};
    if (fstatfs(fd, &fs) != 0) {
        return false;
    }
    const auto magic = static_cast<unsigned long>(fs.f_type);
    return magic == MSDOS_SUPER_MAGIC || magic == ExfatSuperMagic;
}

} // namespace

Directory::~Directory() {
    close();
}

Directory::Directory(Directory&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), device_(other.device_), mountId_(other.mountId_),
      fat_(other.fat_), readBefore_(other.readBefore_) {}

Directory& Directory::operator=(Directory&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        mountId_ = other.mountId_;
        fat_ = other.fat_;
        readBefore_ = other.readBefore_;
    }
    return *this;
}

int Directory::open(const std::string& path) {
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? errno : adopt(fd, nullptr);
}

int Directory::openAt(const Directory& parent, const char* name) {
    close();
    const int fd = ::openat(parent.fd(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd < 0 ? errno : adopt(fd, &parent);
}

int Directory::adopt(int fd, const Directory* parent) {
    struct statx sx {};
    // On failure the new descriptor is closed before returning, so the object stays closed and
    // nothing leaks.
    if (statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_MNT_ID, &sx) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    fd_ = fd;
    device_ = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    // A kernel that does not fill the mount id leaves its mask bit clear; 0 then stands for
    // unknown.
    mountId_ = (sx.stx_mask & STATX_MNT_ID) != 0 ? sx.stx_mnt_id : 0;
    // A walk stays on one file system: ask its type once, not per directory.
    fat_ = parent != nullptr && parent->device_ == device_ ? parent->fat_ : isFat(fd);
    return 0;
}

int Directory::read(DirectoryListing& listing, const std::atomic<bool>* stop) {
    listing.clear();
    if (fd_ < 0) {
        return EBADF;
    }
    // A fresh descriptor already starts at offset 0; later calls rewind so that a second read()
    // lists the whole directory again.
    if (readBefore_ && lseek(fd_, 0, SEEK_SET) < 0) {
        return errno;
    }
    readBefore_ = true;
    // One buffer per thread: the entries are copied out before read() returns,
    // and a walk opens thousands of directories.
    thread_local std::vector<char> buffer(ReadBufferSize);
    for (;;) {
        // Between two buffers of a few hundred entries each.
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            return ECANCELED;
        }
        // EINTR retries the same call; 0 marks the end of the directory.
        const ssize_t got = getdents64(fd_, buffer.data(), buffer.size());
        if (got == 0) {
            return 0;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        for (ssize_t offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer.data() + offset);
            if (!listing.add(entry->d_name, typeOf(entry->d_type))) {
                return EOVERFLOW;
            }
            // d_reclen covers the name and its padding, so this steps to the next record within
            // the got bytes.
            offset += entry->d_reclen;
        }
    }
}

void Directory::close() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // These reset even when already closed, so a failed open leaves no stale device or FAT flag.
    device_ = 0;
    mountId_ = 0;
    fat_ = false;
    readBefore_ = false;
}

} // namespace quarry::posix
