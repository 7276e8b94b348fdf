#pragma once

#include "tests/support/TempTree.h"

#include <string>
#include <string_view>

namespace quarry::testing {

/// A tmpfs mounted in a temporary folder for one test (root, or a user allowed to
/// mount, only): a file system with no trash of its own, and read-only on request.
class MountedTmpfs {
public:
    MountedTmpfs();
    ~MountedTmpfs();
    MountedTmpfs(const MountedTmpfs&) = delete;
    MountedTmpfs& operator=(const MountedTmpfs&) = delete;

    /// Whether the mount exists; tests skip themselves otherwise.
    bool mounted() const noexcept { return mounted_; }
    /// The mount point's path + "/" + relative.
    std::string path(std::string_view relative) const;
    /// Writes a file holding `content`; throws std::runtime_error when it cannot.
    std::string file(std::string_view relative, std::string_view content = {}) const;
    /// Remounts read-only. Returns false when the kernel refuses.
    bool makeReadOnly();

private:
    TempTree tree_;
    std::string point_;
    bool mounted_ = false;
};

} // namespace quarry::testing
