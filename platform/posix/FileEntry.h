#pragma once

#include <string_view>

namespace quarry::posix {

/// Existence, removal and renaming of one directory entry (a file or a symbolic
/// link, never followed). Renames stay inside one directory and never replace
/// what is already there.
class FileEntry {
public:
    /// Whether something (a file, a directory, even a dangling link) is at path.
    static bool exists(const char* path) noexcept;

    /// Unlinks the entry at path. Returns 0 or the errno value (ENOENT, EACCES,
    /// EROFS, EISDIR, ...).
    [[nodiscard]] static int remove(const char* path) noexcept;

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
