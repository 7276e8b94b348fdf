#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarry::posix {

/// The names Quarry gives file systems, and the two classes the drive list
/// cares about.
class FileSystemName {
public:
    /// The name for a mount type: upper case ("ext4" -> "EXT4"), "CDFS" for
    /// iso9660 and udf, "NET:" + upper case for network types ("nfs4" ->
    /// "NET:NFS4", "fuse.sshfs" -> "NET:FUSE.SSHFS"); "" for an empty type.
    static std::string fromMountType(std::string_view type);

    /// The name for a file system known only by the magic number statfs() reports
    /// (when no mount in the table holds a path, as in a chroot): the name of the
    /// mount type it stands for, "EXT4" for the magic ext2, ext3 and ext4 share,
    /// "CDFS" and "NET:..." as for mount types; "" for a number it does not know.
    static std::string fromMagic(std::uint32_t magic);

    /// True for a type that Linux uses for a network file system.
    static bool isNetworkType(std::string_view type) noexcept;
    /// True for a kernel or pseudo file system that holds no user files.
    static bool isPseudoType(std::string_view type) noexcept;

    /// A CD-ROM drive: the name equals "CDFS" (letter case counts).
    static bool isCdRom(std::string_view name) noexcept;
    /// A network drive: the name holds "NET" or "LAN" (letter case counts).
    static bool isNetwork(std::string_view name) noexcept;
};

} // namespace quarry::posix
