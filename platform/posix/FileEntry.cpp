#include "platform/posix/FileEntry.h"

#include "platform/posix/DirectoryAnchor.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quarry::posix {

namespace {

char asciiLower(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

/// Whether newName, which the file system says is taken, is only oldName
/// looked up without regard to case: the same inode with a single link. A
/// second hard link under the other name is another entry and must stay.
bool isSameEntryByCase(int dirFd, const std::string& oldName, const std::string& newName) {
    if (!equalIgnoringAsciiCase(oldName, newName)) {
        return false;
    }
    struct stat from {};
    struct stat to {};
    if (::fstatat(dirFd, oldName.c_str(), &from, AT_SYMLINK_NOFOLLOW) != 0 ||
        ::fstatat(dirFd, newName.c_str(), &to, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    return from.st_dev == to.st_dev && from.st_ino == to.st_ino && from.st_nlink == 1;
}

int linkThenUnlink(int dirFd, const std::string& oldName, const std::string& newName) {
    if (::linkat(dirFd, oldName.c_str(), dirFd, newName.c_str(), 0) != 0) {
        const int error = errno;
        // No hard links here (FAT and the like): refuse rather than risk a replace.
        return error == EPERM || error == EXDEV || error == EOPNOTSUPP ? ENOTSUP : error;
    }
    if (::unlinkat(dirFd, oldName.c_str(), 0) != 0) {
        const int error = errno;
        ::unlinkat(dirFd, newName.c_str(), 0);
        return error;
    }
    return 0;
}

int checkNames(std::string_view oldName, std::string_view newName) noexcept {
    return FileEntry::isEntryName(oldName) && FileEntry::isEntryName(newName) ? 0 : EINVAL;
}

} // namespace

int FileEntry::lookUp(std::string_view path) {
    const AnchoredEntry entry(path);
    if (entry.directory.fd() < 0) {
        return entry.directory.error();
    }
    struct stat st {};
    return ::fstatat(entry.directory.fd(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0
               ? 0
               : errno;
}

bool FileEntry::exists(std::string_view path) {
    return lookUp(path) == 0;
}

bool FileEntry::mayRemove(std::string_view path) {
    const AnchoredEntry entry(path);
    return entry.directory.fd() >= 0 &&
           ::faccessat(entry.directory.fd(), ".", W_OK | X_OK, AT_EACCESS) == 0;
}

bool FileEntry::isMissing(std::string_view path) {
    const int error = lookUp(path);
    return error == ENOENT || error == ENOTDIR;
}

int FileEntry::remove(std::string_view path) {
    const AnchoredEntry entry(path);
    if (entry.directory.fd() < 0) {
        return entry.directory.error();
    }
    return ::unlinkat(entry.directory.fd(), entry.name.c_str(), 0) == 0 ? 0 : errno;
}

bool FileEntry::isEntryName(std::string_view name) noexcept {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

namespace {

int renameNoReplaceAt(int dirFd, const std::string& from, const std::string& to) {
    int result = ::renameat2(dirFd, from.c_str(), dirFd, to.c_str(), RENAME_NOREPLACE) == 0
                     ? 0
                     : errno;
    if (result == EINVAL || result == ENOSYS) {
        // Within one directory and with checked names, EINVAL can only mean the
        // file system knows no RENAME_NOREPLACE.
        result = linkThenUnlink(dirFd, from, to);
    } else if (result == EEXIST && isSameEntryByCase(dirFd, from, to)) {
        // The "other" entry is the file itself: a plain rename replaces nothing.
        result = ::renameat(dirFd, from.c_str(), dirFd, to.c_str()) == 0 ? 0 : errno;
    }
    return result;
}

/// Checks both names, anchors `directory` and renames in it with `how`.
int renameInDirectory(std::string_view directory, std::string_view oldName,
                      std::string_view newName,
                      int (*how)(int dirFd, const std::string& from, const std::string& to)) {
    if (const int error = checkNames(oldName, newName); error != 0) {
        return error;
    }
    const DirectoryAnchor dir(directory);
    if (dir.fd() < 0) {
        return dir.error();
    }
    return how(dir.fd(), std::string(oldName), std::string(newName));
}

} // namespace

int FileEntry::renameNoReplace(std::string_view directory, std::string_view oldName,
                               std::string_view newName) {
    return renameInDirectory(directory, oldName, newName, renameNoReplaceAt);
}

int FileEntry::renameByLink(std::string_view directory, std::string_view oldName,
                            std::string_view newName) {
    return renameInDirectory(directory, oldName, newName, linkThenUnlink);
}

} // namespace quarry::posix
