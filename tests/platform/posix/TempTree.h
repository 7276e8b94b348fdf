#pragma once

#include <string>
#include <string_view>

namespace quarry::posix::testing {

/// A temporary directory for one test, removed with everything in it at the
/// end. It is made where user.* xattrs work when any candidate place allows
/// them (tmpfs keeps them only on newer kernels).
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& path() const noexcept { return path_; }
    /// path() + "/" + name
    std::string operator/(std::string_view name) const;
    bool xattrsSupported() const noexcept { return xattrs_; }

    /// Creates a file holding content; returns its path.
    std::string file(std::string_view name, std::string_view content = {}) const;
    std::string directory(std::string_view name) const;
    std::string symlink(std::string_view target, std::string_view name) const;
    std::string fifo(std::string_view name) const;
    /// Binds a listening Unix socket there and closes it: the entry stays.
    std::string socket(std::string_view name) const;

private:
    std::string path_;
    bool xattrs_ = false;
};

} // namespace quarry::posix::testing
