#pragma once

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
