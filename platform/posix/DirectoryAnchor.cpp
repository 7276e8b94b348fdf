/*
 * Opens O_PATH descriptors that anchor *at calls. A path of PATH_MAX or more is split into a
 * prefix opened in one call, then single components opened relative to it. openPart() swaps the
 * held descriptor for the new one, so error() reflects the last step.
 */
#include "platform/posix/DirectoryAnchor.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace quarry::posix {

namespace {

constexpr int AnchorFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

/// The directory part of path and the name after its last '/'.
std::pair<std::string_view, std::string_view> splitAtLastSlash(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        // A bare name lies in the current directory.
        return {".", path};
    }
    return {slash == 0 ? std::string_view("/") : path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace

DirectoryAnchor::DirectoryAnchor(std::string_view directory) {
    if (directory.size() < PATH_MAX) {
        openPart(AT_FDCWD, std::string(directory), AnchorFlags);
        return;
    }
    // With a PATH_MAX of 4096, the last '/' at or before index 4095 ends the prefix.
    std::size_t cut = directory.rfind('/', PATH_MAX - 1);
    if (cut == std::string_view::npos) {
        error_ = ENAMETOOLONG; // one component longer than any name can be
        return;
    }
    openPart(AT_FDCWD, cut == 0 ? std::string("/") : std::string(directory.substr(0, cut)),
             AnchorFlags);
    while (fd_ >= 0 && cut != std::string_view::npos) {
        const std::size_t next = directory.find('/', cut + 1);
        // When next is npos the length wraps, and substr then takes the rest of the path.
        const std::string_view part = directory.substr(cut + 1, next - cut - 1);
        cut = next;
        // Empty parts from doubled or trailing slashes and '.' are skipped; '..' is opened as a
        // name.
        if (!part.empty() && part != ".") {
            openPart(fd_, std::string(part), AnchorFlags | O_NOFOLLOW);
        }
    }
}

void DirectoryAnchor::openPart(int at, const std::string& part, int flags) {
    const int fd = ::openat(at, part.c_str(), flags);
    // errno is saved before close() can change it.
    const int error = errno;
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
    error_ = fd < 0 ? error : 0;
}

DirectoryAnchor::~DirectoryAnchor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

AnchoredEntry::AnchoredEntry(std::string_view path) : AnchoredEntry(splitAtLastSlash(path)) {}

AnchoredEntry::AnchoredEntry(std::pair<std::string_view, std::string_view> directoryAndName)
    : directory(directoryAndName.first), name(directoryAndName.second) {}

} // namespace quarry::posix
