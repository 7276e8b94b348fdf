/*
 * Makes the temporary directory a test builds its fixtures in, and removes it afterwards. mkdtemp
 * gives each object a fresh directory; the entry functions build on path and fail the running test
 * on error.
 */
#include "TempTree.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quarry::testing {

namespace {

// Called by nftw for each entry; a nonzero return stops the walk, so a failed remove ends the
// cleanup there.
int removeEntry(const char* path, const struct stat* /*st*/, int /*flag*/, struct FTW* /*ftw*/) {
    // Make directories writable again, in case a test took the write bit away.
    ::chmod(path, S_IRWXU);
    return ::remove(path);
}

} // namespace

TempTree::TempTree(Place place) {
    const char* base = std::getenv("TMPDIR");
    if (base == nullptr || *base == '\0')
        base = "/tmp";
    // Stays with the base chosen above when /dev/shm cannot be written to and entered.
    if (place == Place::Memory && ::access("/dev/shm", W_OK | X_OK) == 0)
        base = "/dev/shm";
    std::string pattern = std::string(base) + "/quarry-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    root_ = pattern + "/";
}

// FTW_DEPTH removes the contents before their directory; FTW_PHYS removes links themselves, not
// their targets.
TempTree::~TempTree() {
    ::nftw(root_.c_str(), removeEntry, 64, FTW_DEPTH | FTW_PHYS);
}

void TempTree::file(std::string_view relative, std::string_view contents) const {
    const std::string full = path(relative);
    const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << full << ": " << std::strerror(errno);
    ASSERT_EQ(::write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    ::close(fd);
}

void TempTree::dir(std::string_view relative) const {
    const std::string full = path(relative);
    ASSERT_EQ(::mkdir(full.c_str(), 0755), 0) << full << ": " << std::strerror(errno);
}

void TempTree::link(std::string_view relative, std::string_view target) const {
    const std::string full = path(relative);
    ASSERT_EQ(::symlink(std::string(target).c_str(), full.c_str()), 0) << std::strerror(errno);
}

} // namespace quarry::testing
