#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarry::posix {

/// One line of /proc/self/mountinfo, escapes (\040 and the like) decoded.
struct MountEntry {
    std::uint64_t mountId = 0;
    std::uint64_t parentId = 0;
    std::string root;       ///< the part of the file system that is mounted
    std::string mountPoint; ///< absolute path
    std::string type;       ///< e.g. "ext4", "fuse.sshfs"
    std::string source;     ///< e.g. "/dev/sda1", "server:/export"
};

/// The mounted file systems, as the kernel lists them for this process.
class MountTable {
public:
    static constexpr const char* DefaultPath = "/proc/self/mountinfo";

    /// Reads a mountinfo file (the default one unless a test gives another).
    /// Returns 0 or the errno value; lines that cannot be parsed are skipped.
    [[nodiscard]] int load(const std::string& mountinfoPath = DefaultPath);

    const std::vector<MountEntry>& entries() const noexcept { return entries_; }

    /// The roots of the "drives": the mount points that may hold user files, in
    /// mountinfo order. Pseudo file systems, mounts under /proc, /sys, /dev,
    /// /run and /snap and a second mount of a point already listed are left out.
    /// Told from the table alone: no mount is looked at, since one whose server is
    /// gone would not answer. A mount of a single file (containers mount /etc/hosts
    /// so) is still among them; only a look at the root tells it apart.
    std::vector<std::string> driveRoots() const;

    /// The entry of the mount that holds the absolute, already resolved path:
    /// the longest mount point that is a prefix of it at a '/' boundary, the
    /// latest such mount when one point is mounted over; nullptr when none.
    const MountEntry* mountOf(const std::string& resolvedPath) const noexcept;

    /// The file-system name (FileSystemName::fromMountType) of the mount that
    /// holds path, after resolving links and "..": "EXT4", "CDFS", "NET:NFS4".
    /// When no listed mount holds it (a chroot lists none at or above its root),
    /// the name of the file system statfs() reports (FileSystemName::fromMagic).
    /// "" when path cannot be resolved or its file system is not known.
    std::string fileSystemName(const std::string& path) const;

private:
    std::vector<MountEntry> entries_;
};

} // namespace quarry::posix
