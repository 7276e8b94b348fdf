#pragma once

#include <string_view>

namespace quarry::posix {

/// Existence, removal and renaming of one directory entry (a file or a symbolic
/// link, never followed). Renames stay inside one directory and never replace
/// what is already there. Each works relative to the entry's directory, opened
/// as a DirectoryAnchor, so paths longer than PATH_MAX work as well.
class FileEntry {
public:
    /// Whether something (a file, a directory, even a dangling link) is at path.
    static bool exists(std::string_view path);

    /// Whether nothing is at path for certain (ENOENT, ENOTDIR); a lookup that
    /// fails otherwise (EACCES, ELOOP, ...) cannot tell, so it is false.
    static bool isMissing(std::string_view path);

    /// Whether the directory of path lets the user remove entries: write and
    /// search permission, on a file system mounted for writing. A sticky
    /// directory may still keep another user's file.
    static bool mayRemove(std::string_view path);

    /// Looks the entry up. Returns 0 when something is there, else the errno value.
    [[nodiscard]] static int lookUp(std::string_view path);

    /// Unlinks the entry at path. Returns 0 or the errno value (ENOENT, EACCES,
    /// EROFS, EISDIR, ENAMETOOLONG for a component longer than NAME_MAX, ...).
    [[nodiscard]] static int remove(std::string_view path);

    /// Whether name can name an entry of a directory by itself: not empty, not
    /// "." or "..", and holding neither '/' nor NUL.
    static bool isEntryName(std::string_view name) noexcept;

    /// Renames the entry oldName of directory to newName in the same directory
    /// with renameat2(RENAME_NOREPLACE), or by link and unlink where the file
    /// system has no such rename. A name that differs only in case, on a file
    /// system that ignores case, is renamed in place. Returns 0 or the errno
    /// value: EINVAL for a name that is no entry name, EEXIST when newName is
    /// taken, ENOENT when the entry or the directory is gone, ENAMETOOLONG,
    /// ENOTSUP where neither way of renaming without replacing exists.
    [[nodiscard]] static int renameNoReplace(std::string_view directory, std::string_view oldName,
                                             std::string_view newName);

    /// The link and unlink way of renameNoReplace, for file systems without
    /// RENAME_NOREPLACE: the new link fails rather than replace; the old one is
    /// removed only once the new one exists. Returns what renameNoReplace does.
    [[nodiscard]] static int renameByLink(std::string_view directory, std::string_view oldName,
                                          std::string_view newName);
};

} // namespace quarry::posix
