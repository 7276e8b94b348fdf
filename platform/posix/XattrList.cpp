#include "platform/posix/XattrList.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace quarry::posix {

namespace {

constexpr std::string_view UserPrefix = "user.";
constexpr std::string_view DosAttribName = "DOSATTRIB";
constexpr std::size_t InitialListSize = 256;
// A file can gain xattrs between the size query and the listing; a few rounds
// are plenty, and the loop must end.
constexpr int ResizeAttempts = 4;

// listxattrat and getxattrat (Linux 6.13) look the file up relative to its
// directory's descriptor instead of resolving the whole path again. C libraries
// of our time do not know their numbers, which are these on x86-64 and arm64.
// Older kernels (and seccomp filters that do not know them) refuse them, and
// the path calls take over for good.
constexpr long SysGetxattrat = 464;
constexpr long SysListxattrat = 465;
#if defined(__x86_64__) || defined(__aarch64__)
constexpr bool AtCallsKnown = true;
#else
constexpr bool AtCallsKnown = false;
#endif

std::atomic<bool>& atCallsWork() {
    static std::atomic<bool> works{AtCallsKnown};
    return works;
}

struct XattrArgs { // struct xattr_args of <linux/xattr.h>
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
};

bool refusedAsUnknown(int error) noexcept {
    return error == ENOSYS || error == EPERM;
}

/// listxattr of the file `name` in dirFd (a final link followed), or of path.
ssize_t listOf(const FileRef& file, char* list, std::size_t size) {
    if (file.dirFd >= 0 && atCallsWork().load(std::memory_order_relaxed)) {
        const long got = syscall(SysListxattrat, file.dirFd, file.name, 0, list, size);
        if (got >= 0 || !refusedAsUnknown(errno)) {
            return got;
        }
        atCallsWork().store(false, std::memory_order_relaxed);
    }
    return listxattr(file.path, list, size);
}

/// getxattr of xattrName of the file, as listOf() finds it.
ssize_t valueOf(const FileRef& file, const char* xattrName, void* value, std::size_t size) {
    if (file.dirFd >= 0 && atCallsWork().load(std::memory_order_relaxed)) {
        XattrArgs args{reinterpret_cast<std::uintptr_t>(value), static_cast<std::uint32_t>(size),
                       0};
        const long got =
            syscall(SysGetxattrat, file.dirFd, file.name, 0, xattrName, &args, sizeof args);
        if (got >= 0 || !refusedAsUnknown(errno)) {
            return got;
        }
        atCallsWork().store(false, std::memory_order_relaxed);
    }
    return getxattr(file.path, xattrName, value, size);
}

std::string userName(std::string_view eaName) {
    std::string full;
    full.reserve(UserPrefix.size() + eaName.size());
    full.append(UserPrefix).append(eaName);
    return full;
}

} // namespace

bool XattrList::isInternalName(std::string_view name) noexcept {
    return name == DosAttribName || name == "SAMBA_PAI" || name == "DosEAs" ||
           name == "DosStreams" || name.starts_with("DosStream.");
}

void XattrList::clear() noexcept {
    eas_.clear();
    hasDosAttrib_ = false;
}

int XattrList::load(const char* path) {
    return load(FileRef{-1, path, path});
}

int XattrList::load(const FileRef& file) {
    clear();
    if (buffer_.empty()) {
        buffer_.resize(InitialListSize);
    }
    ssize_t got = -1;
    // Asked for the size alone, the kernel lists without a buffer of its own
    // to fill and copy out: a good part of the call for the many files that
    // have no xattrs. Where files have them (security labels, say), that
    // would be a call more each, so the size is asked only while the file
    // before had none.
    if (!lastHadXattrs_) {
        got = listOf(file, nullptr, 0);
        if (got <= 0) {
            return got == 0 || errno == ENOTSUP ? 0 : errno;
        }
        if (static_cast<std::size_t>(got) > buffer_.size()) {
            buffer_.resize(static_cast<std::size_t>(got) + InitialListSize);
        }
    }
    for (int attempt = 0; attempt < ResizeAttempts; ++attempt) {
        got = listOf(file, buffer_.data(), buffer_.size());
        if (got >= 0 || errno != ERANGE) {
            break;
        }
        const ssize_t needed = listOf(file, nullptr, 0);
        if (needed < 0) {
            break;
        }
        buffer_.resize(static_cast<std::size_t>(needed) + InitialListSize);
    }
    if (got < 0) {
        lastHadXattrs_ = false;
        return errno == ENOTSUP ? 0 : errno;
    }
    lastHadXattrs_ = got > 0;
    const std::string_view all(buffer_.data(), static_cast<std::size_t>(got));
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\0', start);
        if (end == std::string_view::npos) {
            end = all.size();
        }
        const std::string_view name = all.substr(start, end - start);
        start = end + 1;
        if (!name.starts_with(UserPrefix)) {
            continue; // security.*, system.*, trusted.* are not EAs
        }
        const std::string_view ea = name.substr(UserPrefix.size());
        if (ea == DosAttribName) {
            hasDosAttrib_ = true;
        } else if (!ea.empty() && !isInternalName(ea)) {
            eas_.push_back(ea);
        }
    }
    return 0;
}

ErrnoOr<std::int64_t> XattrList::listSize(const char* path) const {
    return listSize(FileRef{-1, path, path});
}

ErrnoOr<std::int64_t> XattrList::listSize(const FileRef& file) const {
    std::int64_t total = 4;
    for (const std::string_view ea : eas_) {
        const ssize_t valueLength = valueOf(file, userName(ea).c_str(), nullptr, 0);
        if (valueLength < 0) {
            if (errno == ENODATA) {
                continue; // removed since the listing
            }
            return ErrnoOr<std::int64_t>::failure(errno);
        }
        total += 4 + static_cast<std::int64_t>(ea.size()) + 1 + valueLength;
    }
    return total;
}

ErrnoOr<std::string> readXattr(const char* path, const char* name) {
    return readXattr(FileRef{-1, path, path}, name);
}

ErrnoOr<std::int64_t> xattrLength(const FileRef& file, const char* name) {
    const ssize_t length = valueOf(file, name, nullptr, 0);
    if (length < 0) {
        return ErrnoOr<std::int64_t>::failure(errno);
    }
    return std::int64_t{length};
}

ErrnoOr<std::string> readXattr(const FileRef& file, const char* name) {
    // Most values (DOSATTRIB among them) fit the first buffer: one call.
    std::string value(InitialListSize, '\0');
    for (int attempt = 0; attempt < ResizeAttempts; ++attempt) {
        const ssize_t got = valueOf(file, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE) {
            return ErrnoOr<std::string>::failure(errno);
        }
        const ssize_t needed = valueOf(file, name, nullptr, 0);
        if (needed < 0) {
            return ErrnoOr<std::string>::failure(errno);
        }
        value.resize(static_cast<std::size_t>(needed) + InitialListSize);
    }
    return ErrnoOr<std::string>::failure(ERANGE);
}

int writeEa(const char* path, std::string_view eaName, std::string_view value) {
    if (eaName.empty()) {
        return EINVAL;
    }
    return setxattr(path, userName(eaName).c_str(), value.data(), value.size(), 0) == 0 ? 0 : errno;
}

} // namespace quarry::posix
