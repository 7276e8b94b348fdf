#pragma once

#include <string>
#include <string_view>

namespace quarry::testing {

/// A temporary directory that is removed with everything in it when the
/// object goes. Paths given to its functions are relative to it.
class TempTree {
public:
    enum class Place { Temp, Memory };

    /// Makes the directory under $TMPDIR (or /tmp); with Memory under
    /// /dev/shm where it can, where big fixtures are made much faster.
    explicit TempTree(Place place = Place::Temp);
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    /// The directory's absolute path, ending in '/'.
    const std::string& root() const noexcept { return root_; }
    std::string path(std::string_view relative) const { return root_ + std::string(relative); }

    /// Writes a file (parents must exist); fails the test on error.
    void file(std::string_view relative, std::string_view contents = {}) const;
    void dir(std::string_view relative) const;
    void link(std::string_view relative, std::string_view target) const;

private:
    std::string root_;
};

} // namespace quarry::testing
