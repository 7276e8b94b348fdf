#pragma once

#include <string>
#include <string_view>

namespace quarry::testing {

/// A temporary directory for one test, removed with everything in it when the
/// object goes, even parts a test made unreadable. Relative paths given to its
/// functions are below it; the make functions return the full path and throw
/// std::runtime_error (naming the path and errno) when they fail.
class TempTree {
public:
    enum class Place {
        /// $TMPDIR, /tmp, /var/tmp or the working directory: the first that
        /// keeps user.* xattrs (tmpfs does so only on newer kernels).
        KeepsXattrs,
        /// /dev/shm where it can: trees of many entries are made much faster
        /// in memory.
        Memory,
    };

    explicit TempTree(Place place = Place::KeepsXattrs);
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    /// The directory's absolute path, without a trailing '/'.
    const std::string& root() const noexcept { return root_; }
    /// root() + "/" + relative
    std::string path(std::string_view relative) const;
    /// Whether user.* xattrs can be set in the tree.
    bool xattrsSupported() const noexcept { return xattrs_; }

    /// Writes a file holding `content`, making the directories above it.
    std::string file(std::string_view relative, std::string_view content = {}) const;
    std::string dir(std::string_view relative) const;
    std::string symlink(std::string_view target, std::string_view relative) const;
    std::string fifo(std::string_view relative) const;
    /// Binds a Unix socket there and closes it: the entry stays.
    std::string socket(std::string_view relative) const;

private:
    std::string root_;
    bool xattrs_ = false;
};

/// Sets the xattr `name` of `path` (of a link's target); returns 0, or the
/// errno value (ENOTSUP where the file system keeps no such xattrs).
int setXattr(const std::string& path, const std::string& name, std::string_view value);

} // namespace quarry::testing
