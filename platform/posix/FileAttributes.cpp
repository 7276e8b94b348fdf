#include "platform/posix/FileAttributes.h"

#include "platform/posix/DosAttrib.h"
#include "platform/posix/FileHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace quarry::posix {

namespace {

constexpr const char* DosAttribXattr = "user.DOSATTRIB";
constexpr mode_t AllWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr unsigned long ExfatSuperMagic = 0x2011BAB0UL;

bool isDotName(std::string_view name) noexcept {
    return !name.empty() && name.front() == '.';
}

constexpr int IoctlOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

/// Opens a file only to ask the FAT driver; never waits on a FIFO.
int openForIoctl(const FileRef& file, int& fd) {
    fd = file.dirFd >= 0 ? ::openat(file.dirFd, file.name, IoctlOpenFlags)
                         : ::open(file.path, IoctlOpenFlags);
    return fd < 0 ? errno : 0;
}

int fatAttributes(const FileRef& file, std::uint32_t& attributes) {
    int fd = -1;
    if (const int error = openForIoctl(file, fd); error != 0) {
        return error;
    }
    const int result = ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

int setFatAttributes(const FileHandle& file, std::uint8_t wanted) {
    std::uint32_t attributes = 0;
    if (const int error = file.fatAttributes(attributes); error != 0) {
        return error;
    }
    return file.setFatAttributes((attributes & ~std::uint32_t{AttrChangeable}) | wanted);
}

bool isFat(const FileHandle& file) {
    struct statfs fs {};
    if (file.fileSystem(fs) != 0) {
        return false;
    }
    const auto magic = static_cast<unsigned long>(fs.f_type);
    return magic == MSDOS_SUPER_MAGIC || magic == ExfatSuperMagic;
}

/// The DOS bits kept in user.DOSATTRIB, or none when there is no such value
/// or it cannot be understood.
std::uint32_t storedDosBits(const FileRef& file) {
    const ErrnoOr<std::string> value = readXattr(file, DosAttribXattr);
    return value.ok() ? DosAttrib::parse(value.value()).value_or(0) : 0;
}

/// Writes the hidden, system and archive bits (and keeps a stored read-only
/// bit only while the file stays read-only) into user.DOSATTRIB.
int writeDosBits(const FileHandle& file, std::string_view name, std::uint8_t wanted) {
    const ErrnoOr<std::string> read = file.readXattr(DosAttribXattr);
    const bool hadValue = read.ok();
    const std::string& existing = read.value();
    const std::uint32_t old = hadValue ? DosAttrib::parse(existing).value_or(0) : 0;
    const std::uint32_t bits = (old & ~std::uint32_t{AttrChangeable}) |
                               (wanted & (AttrHidden | AttrSystem | AttrArchive)) |
                               (old & wanted & AttrReadOnly);
    if (hadValue && bits == old) {
        return 0;
    }
    // A dot-name is hidden by its name: no value is created just to say so.
    const std::uint32_t impliedByName = isDotName(name) ? AttrHidden : 0U;
    const std::uint32_t meaningful = bits & ~impliedByName;
    if (!hadValue && meaningful == 0) {
        return 0;
    }
    const std::string value = DosAttrib::update(existing, bits);
    return file.writeXattr(DosAttribXattr, value);
}

int setReadOnly(const FileHandle& file, mode_t mode, bool readOnly) {
    const bool isReadOnly = (mode & AllWriteBits) == 0;
    if (readOnly == isReadOnly) {
        return 0;
    }
    const mode_t permissions = mode & 07777;
    const mode_t changed = readOnly ? (permissions & ~AllWriteBits) : (permissions | S_IWUSR);
    return file.changeMode(changed);
}

} // namespace

std::string_view baseName(std::string_view path) noexcept {
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::uint32_t FileAttributes::storedBits(const FileRef& file, const XattrList& xattrs, bool fat) {
    std::uint32_t bits = 0;
    if (fat) {
        // A file the ioctl cannot reach (no read permission, a driver without
        // the ioctl) keeps the attributes its mode and name give.
        if (fatAttributes(file, bits) != 0) {
            bits = 0;
        }
    } else if (xattrs.hasDosAttrib()) {
        bits = storedDosBits(file);
    }
    return bits;
}

StoredBits FileAttributes::readStoredBits(const FileRef& file, bool fat) {
    StoredBits stored;
    if (fat) {
        if (fatAttributes(file, stored.bits) != 0)
            stored.bits = 0;
        return stored;
    }
    // Most files have no such value: asking its length first saves the
    // kernel a buffer for each of them.
    const ErrnoOr<std::int64_t> length = xattrLength(file, DosAttribXattr);
    stored.fileSystemKeepsNone = length.error() == ENOTSUP;
    if (!length.ok() || length.value() == 0)
        return stored;
    stored.bits = storedDosBits(file);
    return stored;
}

std::uint8_t FileAttributes::combine(std::uint32_t stored, mode_t mode,
                                     std::string_view name) noexcept {
    std::uint32_t bits = stored;
    if ((mode & AllWriteBits) == 0) {
        bits |= AttrReadOnly;
    }
    if (isDotName(name)) {
        bits |= AttrHidden;
    }
    return static_cast<std::uint8_t>(bits & AttrChangeable);
}

std::uint8_t FileAttributes::read(const char* path, std::string_view name, mode_t mode,
                                  const XattrList& xattrs, bool fat) {
    return combine(storedBits(FileRef{-1, path, path}, xattrs, fat), mode, name);
}

std::uint8_t FileAttributes::read(const FileRef& file, mode_t mode, const XattrList& xattrs,
                                  bool fat) {
    return combine(storedBits(file, xattrs, fat), mode, baseName(file.name));
}

ErrnoOr<std::uint8_t> FileAttributes::read(const char* path) {
    const FileHandle file(path);
    struct stat st {};
    if (const int error = file.status(st); error != 0) {
        return ErrnoOr<std::uint8_t>::failure(error);
    }
    // As for a listed file: bits that cannot be read add nothing.
    std::uint32_t stored = 0;
    if (isFat(file)) {
        if (file.fatAttributes(stored) != 0) {
            stored = 0;
        }
    } else if (const ErrnoOr<std::string> value = file.readXattr(DosAttribXattr); value.ok()) {
        stored = DosAttrib::parse(value.value()).value_or(0);
    }
    return combine(stored, st.st_mode, baseName(path));
}

int FileAttributes::write(const char* path, std::uint8_t attributes) {
    const std::uint8_t wanted = attributes & AttrChangeable;
    const std::string_view name = baseName(path);
    if (isDotName(name) && (wanted & AttrHidden) == 0) {
        return EPERM; // the name itself hides the file
    }
    const FileHandle file(path);
    struct stat st {};
    if (const int error = file.status(st); error != 0) {
        return error;
    }
    if (isFat(file)) {
        return setFatAttributes(file, wanted);
    }
    const bool readOnly = (wanted & AttrReadOnly) != 0;
    // Writing an xattr needs write permission: give it back first when the
    // file stops being read-only, take it away last when it becomes so.
    if (!readOnly) {
        if (const int error = setReadOnly(file, st.st_mode, false); error != 0) {
            return error;
        }
    }
    if (const int error = writeDosBits(file, name, wanted); error != 0) {
        return error;
    }
    return readOnly ? setReadOnly(file, st.st_mode, true) : 0;
}

} // namespace quarry::posix
