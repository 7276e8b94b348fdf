/*
 * Builds a file under a path too long to name whole, by making and entering each 200-byte level
 * through a descriptor to the one above; path is kept only as text for the result and the
 * messages.
 */
#include "tests/support/DeepFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace quarry::testing {

namespace {

/// Closes the descriptor it holds when it goes or takes another.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes the held descriptor before taking fd; -1 leaves nothing held, which the destructor
    // relies on.
    void reset(int fd) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_;
};

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

std::string MakeDeepFile(const std::string& root, std::size_t length, std::string_view name,
                         std::string_view content) {
    const std::string level(200, 'd');
    Descriptor dir(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        fail("open " + root);
    }
    // With root "/tmp/x" (6 bytes), name "f" and length 4096, each level adds 201 bytes and the
    // loop runs while 6 + 201k + 2 <= 4096, so it makes 21 levels and returns a path of 4229
    // bytes.
    std::string path = root;
    // The path calls refuse these paths: every step is taken from the last directory.
    while (path.size() + 1 + name.size() <= length) {
        // EEXIST is let through, so a second run reuses the levels already there.
        if (::mkdirat(dir.get(), level.c_str(), 0755) != 0 && errno != EEXIST) {
            fail("mkdir in " + path.substr(0, 64) + "...");
        }
        // openat runs on the old descriptor before reset closes it, so each level opens from its
        // parent.
        dir.reset(::openat(dir.get(), level.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0) {
            fail("open level at " + std::to_string(path.size()));
        }
        path += '/' + level;
    }
    const std::string file(name);
    const Descriptor out(
        ::openat(dir.get(), file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.get() < 0 || ::write(out.get(), content.data(), content.size()) !=
                             static_cast<ssize_t>(content.size())) {
        fail("write " + file);
    }
    return path + '/' + file;
}

} // namespace quarry::testing
