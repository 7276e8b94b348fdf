/*
 * Creates one scratch directory for each test under the first base that works: TMPDIR when set and
 * non-empty, then /tmp, /var/tmp and the current directory. A base where a user.* attribute can be
 * set and removed is preferred. The first directory made without that support is kept as a
 * fallback. The entry helpers join a name onto the root with operator/, and each throws
 * std::runtime_error with errno text when its system call fails. The destructor removes the whole
 * tree and ignores errors.
 */
#include "tests/platform/posix/TempTree.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace quarry::posix::testing {

namespace {

// The message is what, a colon and strerror(errno), so errno must still hold the failing call's
// code when this runs.
void check(bool ok, const std::string& what) {
    if (!ok) {
        throw std::runtime_error(what + ": " + std::strerror(errno));
    }
}

// mkdtemp rewrites the six X characters in place, so the pattern's own buffer is passed; an empty
// result tells the caller to try the next base.
std::string makeTempDirectory(const std::string& base) {
    std::string pattern = base + "/quarry-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

// The probe attribute is removed again so the directory starts with none; if setting fails,
// removal is not tried.
bool userXattrsWork(const std::string& dir) {
    return setxattr(dir.c_str(), "user.quarry-probe", "1", 1, 0) == 0 &&
           removexattr(dir.c_str(), "user.quarry-probe") == 0;
}

std::vector<std::string> candidateBases() {
    std::vector<std::string> bases;
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') {
        bases.emplace_back(tmp);
    }
    bases.emplace_back("/tmp");
    bases.emplace_back("/var/tmp");
    bases.push_back(std::filesystem::current_path().string());
    return bases;
}

} // namespace

TempTree::TempTree() {
    for (const std::string& base : candidateBases()) {
        std::string dir = makeTempDirectory(base);
        if (dir.empty()) {
            continue;
        }
        if (userXattrsWork(dir)) {
            path_ = std::move(dir);
            xattrs_ = true;
            return;
        }
        // Only the first directory made without attribute support is kept; later ones are removed
        // at once because they would never be used.
        if (path_.empty()) {
            path_ = std::move(dir); // no xattrs, but usable
        } else {
            rmdir(dir.c_str());
        }
    }
    // This throws only when mkdtemp failed for every base, so errno describes the last of those
    // failures.
    check(!path_.empty(), "no temporary directory");
}

TempTree::~TempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// The name is appended unchecked, so "d/f" gives root + "/d/f", and its parent must already exist
// for the helpers below.
std::string TempTree::operator/(std::string_view name) const {
    std::string out = path_;
    out.push_back('/');
    out.append(name);
    return out;
}

// O_TRUNC makes an existing file start over; a single write must store every byte, and the
// descriptor is closed before the check, so a throw leaks nothing.
std::string TempTree::file(std::string_view name, std::string_view content) const {
    const std::string p = *this / name;
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    check(fd >= 0, "create " + p);
    const bool written =
        ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ::close(fd);
    check(written, "write " + p);
    return p;
}

std::string TempTree::directory(std::string_view name) const {
    const std::string p = *this / name;
    check(mkdir(p.c_str(), 0755) == 0, "mkdir " + p);
    return p;
}

std::string TempTree::symlink(std::string_view target, std::string_view name) const {
    const std::string p = *this / name;
    check(::symlink(std::string(target).c_str(), p.c_str()) == 0, "symlink " + p);
    return p;
}

std::string TempTree::fifo(std::string_view name) const {
    const std::string p = *this / name;
    check(mkfifo(p.c_str(), 0644) == 0, "mkfifo " + p);
    return p;
}

std::string TempTree::socket(std::string_view name) const {
    const std::string p = *this / name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path also needs room for the terminating NUL, hence the strict comparison; bind alone
    // creates the entry, which outlives the closed descriptor.
    check(p.size() < sizeof address.sun_path, "socket path too long " + p);
    std::memcpy(address.sun_path, p.c_str(), p.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    check(fd >= 0, "socket");
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    check(bound, "bind " + p);
    return p;
}

} // namespace quarry::posix::testing
