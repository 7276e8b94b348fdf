/*
 * Creates a uniquely named directory under the first candidate base that keeps user.* xattrs,
 * falling back to the first base where mkdtemp worked at all, and removes the whole tree on
 * destruction. The make functions build full paths with path() and throw through check(), which
 * appends strerror(errno). Teardown gives the owner full permissions on each directory before
 * entering it, and holds one descriptor at a time by climbing back through ".." after each
 * subdirectory.
 */
#include "tests/support/TempTree.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace quarry::testing {

namespace {

void check(bool ok, const std::string& what) {
    if (!ok) {
        throw std::runtime_error(what + ": " + std::strerror(errno));
    }
}

std::string makeTempDirectory(const std::string& base) {
    // mkdtemp replaces the six X's in place, so pattern becomes the new directory's name.
    std::string pattern = base + "/quarry-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

bool userXattrsWork(const std::string& dir) {
    // The probe attribute is removed again, so a passing check leaves the directory as it was
    // made.
    return ::setxattr(dir.c_str(), "user.quarry-probe", "1", 1, 0) == 0 &&
           ::removexattr(dir.c_str(), "user.quarry-probe") == 0;
}

std::vector<std::string> candidateBases(TempTree::Place place) {
    std::vector<std::string> bases;
    // Memory yields only /dev/shm when it can be written and entered; otherwise it falls back to
    // the KeepsXattrs list.
    if (place == TempTree::Place::Memory && ::access("/dev/shm", W_OK | X_OK) == 0) {
        bases.emplace_back("/dev/shm");
        return bases;
    }
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') {
        bases.emplace_back(tmp);
    }
    bases.emplace_back("/tmp");
    bases.emplace_back("/var/tmp");
    bases.push_back(std::filesystem::current_path().string());
    return bases;
}

std::vector<std::string> entryNames(int dirFd) {
    std::vector<std::string> names;
    // The listing goes through a duplicate because closedir closes the descriptor fdopendir took,
    // and dirFd must stay open for the caller.
    const int listFd = ::dup(dirFd);
    DIR* stream = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (stream == nullptr) {
        if (listFd >= 0) {
            ::close(listFd);
        }
        return names;
    }
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(stream);
    return names;
}

bool isDirectory(int dirFd, const std::string& name) {
    struct stat st {};
    // AT_SYMLINK_NOFOLLOW makes a link to a directory count as a non-directory, so the link is
    // unlinked and its target is left alone.
    return ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

/// Empties the directory open as `dirFd`, taking over the descriptor, and
/// returns one open on the same directory (or -1). Subdirectories are made
/// ours to enter first, as a test may have taken their permission bits away.
/// Only one descriptor is held at any depth: a parent is opened again through
/// ".." when its subdirectory is empty, so trees deeper than the descriptor
/// limit go too.
int emptyDirectory(int dirFd) {
    for (const std::string& name : entryNames(dirFd)) {
        if (!isDirectory(dirFd, name)) {
            ::unlinkat(dirFd, name.c_str(), 0);
            continue;
        }
        ::fchmodat(dirFd, name.c_str(), S_IRWXU, 0);
        const int sub =
            ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) {
            continue;
        }
        ::close(dirFd);
        // For root/a/b, b is emptied, "b/.." reopens a, and a's loop then removes b by name.
        const int emptied = emptyDirectory(sub);
        if (emptied < 0) {
            return -1;
        }
        dirFd = ::openat(emptied, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(emptied);
        if (dirFd < 0) {
            return -1;
        }
        ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
    }
    return dirFd;
}

} // namespace

TempTree::TempTree(Place place) {
    for (const std::string& base : candidateBases(place)) {
        std::string dir = makeTempDirectory(base);
        if (dir.empty()) {
            continue;
        }
        if (userXattrsWork(dir)) {
            // A root kept earlier without xattrs is dropped for this better one; it is still
            // empty, so rmdir removes it.
            if (!root_.empty()) {
                ::rmdir(root_.c_str());
            }
            root_ = std::move(dir);
            xattrs_ = true;
            return;
        }
        if (root_.empty()) {
            // Later bases are still tried for xattrs, and this first usable directory remains the
            // fallback.
            root_ = std::move(dir); // no xattrs, but usable
        } else {
            ::rmdir(dir.c_str());
        }
    }
    check(!root_.empty(), "no temporary directory");
}

// The root itself is made enterable first, in case a test changed its mode.
TempTree::~TempTree() {
    ::chmod(root_.c_str(), S_IRWXU);
    // If open fails, emptyDirectory gets -1, finds no entries and returns -1, so nothing is
    // closed.
    const int fd = emptyDirectory(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd >= 0) {
        ::close(fd);
    }
    ::rmdir(root_.c_str());
}

std::string TempTree::path(std::string_view relative) const {
    std::string full = root_;
    full.push_back('/');
    full.append(relative);
    return full;
}

std::string TempTree::file(std::string_view relative, std::string_view content) const {
    const std::string p = path(relative);
    std::error_code ignored;
    // Errors are ignored here, so a missing parent shows up as the open failure below.
    std::filesystem::create_directories(std::filesystem::path(p).parent_path(), ignored);
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    check(fd >= 0, "create " + p);
    const bool written =
        ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ::close(fd);
    check(written, "write " + p);
    return p;
}

std::string TempTree::dir(std::string_view relative) const {
    const std::string p = path(relative);
    check(::mkdir(p.c_str(), 0755) == 0, "mkdir " + p);
    return p;
}

std::string TempTree::symlink(std::string_view target, std::string_view relative) const {
    const std::string p = path(relative);
    check(::symlink(std::string(target).c_str(), p.c_str()) == 0, "symlink " + p);
    return p;
}

std::string TempTree::fifo(std::string_view relative) const {
    const std::string p = path(relative);
    check(::mkfifo(p.c_str(), 0644) == 0, "mkfifo " + p);
    return p;
}

std::string TempTree::socket(std::string_view relative) const {
    const std::string p = path(relative);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the path and its NUL; with Linux's 108-byte sun_path, 107 characters
    // is the longest allowed.
    if (p.size() >= sizeof address.sun_path) {
        throw std::runtime_error("socket path too long: " + p);
    }
    std::memcpy(address.sun_path, p.c_str(), p.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    check(fd >= 0, "socket");
    // Closing the socket leaves the bound entry in the file system, so the path stays behind as a
    // socket file.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    check(bound, "bind " + p);
    return p;
}

int setXattr(const std::string& path, const std::string& name, std::string_view value) {
    return ::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0 ? 0 : errno;
}

} // namespace quarry::testing
