/*
 * Mounts a tmpfs on a "mnt" folder of its own temporary tree, which exists first because tree_ is
 * declared before point_, and detaches it on destruction. Files are written through streams, and
 * makeReadOnly remounts the same point read-only.
 */
#include "tests/support/MountedTmpfs.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <sys/mount.h>

namespace quarry::testing {

MountedTmpfs::MountedTmpfs() : point_(tree_.dir("mnt")) {
    // A refused mount throws nothing: mounted_ simply stays false.
    mounted_ = ::mount("quarry-test", point_.c_str(), "tmpfs", 0, nullptr) == 0;
}

MountedTmpfs::~MountedTmpfs() {
    if (mounted_) {
        ::umount2(point_.c_str(), MNT_DETACH);
    }
}

std::string MountedTmpfs::path(std::string_view relative) const {
    return point_ + "/" + std::string(relative);
}

std::string MountedTmpfs::file(std::string_view relative, std::string_view content) const {
    const std::string full = path(relative);
    std::ofstream out(full, std::ios::binary);
    out << content;
    if (!out) {
        throw std::runtime_error(full + ": " + std::strerror(errno));
    }
    return full;
}

bool MountedTmpfs::makeReadOnly() {
    return mounted_ &&
           ::mount(nullptr, point_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

} // namespace quarry::testing
