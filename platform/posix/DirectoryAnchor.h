#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace quarry::posix {

/// A directory opened only as an anchor for the *at calls, so that names are looked
/// up in it even if its path changes meanwhile, and so that a path longer than
/// PATH_MAX, which the path calls refuse, still reaches its files.
class DirectoryAnchor {
public:
    /// Opens `directory`. A path that fits in PATH_MAX is opened in one call, as any
    /// path is, links in it followed. A longer one is opened up to its last '/' that
    /// fits, then one component at a time without following links: only a walk that
    /// never follows links below its start path finds such paths, so none is expected
    /// there, and one put there since is refused (ENOTDIR) rather than followed.
    explicit DirectoryAnchor(std::string_view directory);
    ~DirectoryAnchor();
    DirectoryAnchor(const DirectoryAnchor&) = delete;
    DirectoryAnchor& operator=(const DirectoryAnchor&) = delete;

    /// The descriptor (O_PATH), or -1 when the directory could not be opened.
    int fd() const noexcept { return fd_; }
    /// 0, or the errno value of the step that failed (ENOENT, ENOTDIR, EACCES,
    /// ENAMETOOLONG for a component longer than NAME_MAX, ...).
    int error() const noexcept { return error_; }

private:
    void openPart(int at, const std::string& part, int flags);

    int fd_ = -1;
    int error_ = 0;
};

/// One entry of a directory: its directory anchored, and its name there.
struct AnchoredEntry {
    /// Anchors the directory of `path` (up to its last '/'; "." for a bare name).
    explicit AnchoredEntry(std::string_view path);

    DirectoryAnchor directory;
    std::string name;

private:
    explicit AnchoredEntry(std::pair<std::string_view, std::string_view> directoryAndName);
};

} // namespace quarry::posix
