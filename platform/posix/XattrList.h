#pragma once

#include "platform/base/ErrnoOr.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarry::posix {

/// One file, named both ways: by its directory's descriptor and its name there
/// (the cheaper lookup, where the kernel offers it) and by its full path. A
/// dirFd of -1 means "use the path".
struct FileRef {
    int dirFd = -1;
    const char* name = nullptr;
    const char* path = nullptr;
};

/// The extended attributes of one file, from one listxattr call: the file's EAs
/// (its "user." xattrs, prefix removed, in listxattr order, without Samba's
/// internal names) and whether "user.DOSATTRIB" is there. Reuse one object for
/// many files: the name buffer is kept.
class XattrList {
public:
    XattrList() = default;
    // The names point into the buffer: a copy would point into the original.
    XattrList(const XattrList&) = delete;
    XattrList& operator=(const XattrList&) = delete;
    XattrList(XattrList&&) noexcept = default;
    XattrList& operator=(XattrList&&) noexcept = default;

    /// Lists the xattrs of path, following a final symbolic link (the EAs of a
    /// link to a file are the file's). Returns 0 or the errno value; a file
    /// system without xattr support (ENOTSUP) counts as a file without EAs and
    /// returns 0. After a failure the list is empty.
    [[nodiscard]] int load(const char* path);
    /// The same for the file `file.name` in the directory `file.dirFd`.
    [[nodiscard]] int load(const FileRef& file);

    /// Forgets the names, as for a file without xattrs.
    void clear() noexcept;

    /// True when the file has "user.DOSATTRIB", so its DOS attributes are
    /// worth reading.
    bool hasDosAttrib() const noexcept { return hasDosAttrib_; }
    bool hasEas() const noexcept { return !eas_.empty(); }
    /// The EA names (without "user.") in listxattr order.
    const std::vector<std::string_view>& eaNames() const noexcept { return eas_; }

    /// Returns the EA list size: 4 + the sum over the EAs of (4 + length of name +
    /// 1 + length of value); 4 for a file without EAs. Asks each EA's value length
    /// of path (one getxattr each); an EA removed meanwhile is left out. Fails with
    /// the errno value of a failed query.
    ErrnoOr<std::int64_t> listSize(const char* path) const;
    ErrnoOr<std::int64_t> listSize(const FileRef& file) const;

    /// True for a "user." xattr that is not an EA: Samba's own bookkeeping.
    static bool isInternalName(std::string_view nameWithoutPrefix) noexcept;

private:
    std::vector<char> buffer_;
    std::vector<std::string_view> eas_;
    bool hasDosAttrib_ = false;
    bool lastHadXattrs_ = false; ///< the file listed before had xattrs of any kind
};

/// Reads the xattr `name` (full name, e.g. "user.DOSATTRIB") of path, following
/// a final link. Returns the value, or the errno value (ENODATA: not there).
ErrnoOr<std::string> readXattr(const char* path, const char* name);
ErrnoOr<std::string> readXattr(const FileRef& file, const char* name);

/// The length of the xattr `name` (full name) of the file, following a final
/// link, without reading the value: the kernel then copies and allocates
/// nothing, the cheapest way to learn that a file has no such xattr. Returns
/// the length; fails with the errno value (ENODATA: not there, ENOTSUP: the
/// file system keeps no such xattrs).
ErrnoOr<std::int64_t> xattrLength(const FileRef& file, const char* name);

/// Writes the EA `eaName` (without "user.": ".LONGNAME" becomes
/// "user..LONGNAME") of path, following a final link. Returns 0 or the errno
/// value (ENOTSUP where the file system keeps no xattrs).
[[nodiscard]] int writeEa(const char* path, std::string_view eaName, std::string_view value);

} // namespace quarry::posix
