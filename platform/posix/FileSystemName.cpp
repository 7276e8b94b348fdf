/*
 * Turns a mount type, or a magic number from statfs, into the upper-case name the drive list
 * shows, and sorts names into network and CD-ROM ones. fromMagic finds the number in a fixed table
 * and passes the type it finds through fromMountType, so both routes give the same name for the
 * same type. Every lookup is a linear, case-sensitive scan of a small constant array.
 */
#include "platform/posix/FileSystemName.h"

#include <algorithm>
#include <array>

namespace quarry::posix {

namespace {

// Matching is exact and case-sensitive: "proc" is a pseudo type but "Proc" is not.
constexpr auto PseudoTypes = std::to_array<std::string_view>(
    {"proc",       "sysfs",    "devtmpfs",  "devpts",      "cgroup", "cgroup2",
     "securityfs", "debugfs",  "tracefs",   "pstore",      "bpf",    "mqueue",
     "hugetlbfs",  "configfs", "fusectl",   "binfmt_misc", "autofs", "rpc_pipefs",
     "nsfs",       "efivarfs", "selinuxfs", "nfsd",        "rootfs", "xenfs"});

// fromMountType checks this list before it upper-cases, so "fuse.sshfs" becomes "NET:FUSE.SSHFS",
// while a type not listed here, such as "fuse", stays plain "FUSE".
constexpr auto NetworkTypes = std::to_array<std::string_view>(
    {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "ceph", "afs", "glusterfs", "davfs", "ncpfs",
     "coda", "lustre", "fuse.sshfs", "fuse.rclone", "fuse.glusterfs", "fuse.s3fs", "fuse.curlftpfs",
     "fuse.smbnetfs"});

/// File-system magic numbers (linux/magic.h and the file systems' own sources) and the
/// mount type each stands for.
struct MagicType {
    std::uint32_t magic;
    std::string_view type;
};

// The table is searched from the front and the first match wins. Two numbers may give one type, as
// both "afs" rows do. A number may also give a network type, so fromMagic can return "NET:CIFS".
constexpr MagicType MagicTypes[] = {
    {0xEF53, "ext4"}, // ext2 and ext3 share it
    {0x9123683E, "btrfs"},    {0x58465342, "xfs"},      {0xF2F52010, "f2fs"},
    {0x2FC12FC1, "zfs"},      {0xCA451A4E, "bcachefs"}, {0x3153464A, "jfs"},
    {0x52654973, "reiserfs"}, {0x3434, "nilfs2"},       {0x01021994, "tmpfs"},
    {0x858458F6, "ramfs"},    {0x794C7630, "overlay"},  {0x73717368, "squashfs"},
    {0xE0F5E1E2, "erofs"},    {0x4D44, "vfat"},         {0x2011BAB0, "exfat"},
    {0x5346544E, "ntfs"},     {0x7366746E, "ntfs3"},    {0x482B, "hfsplus"},
    {0x9660, "iso9660"},      {0x15013346, "udf"},      {0x6969, "nfs"},
    {0x517B, "smbfs"},        {0xFF534D42, "cifs"},     {0xFE534D42, "smb3"},
    {0x01021997, "9p"},       {0x00C36400, "ceph"},     {0x5346414F, "afs"},
    {0x6B414653, "afs"},      {0x73757245, "coda"},     {0x65735546, "fuse"},
    {0x9FA0, "proc"},         {0x62656572, "sysfs"},    {0x1CD1, "devpts"},
};

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& list, std::string_view type) noexcept {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Only ASCII a-z are changed. Digits, '.', ':' and bytes outside ASCII pass through as they are,
// so the result never depends on the locale.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

} // namespace

bool FileSystemName::isNetworkType(std::string_view type) noexcept {
    return isOneOf(NetworkTypes, type);
}

bool FileSystemName::isPseudoType(std::string_view type) noexcept {
    return isOneOf(PseudoTypes, type);
}

std::string FileSystemName::fromMountType(std::string_view type) {
    // This check comes before the network check, and neither type is in NetworkTypes, so a CD name
    // never gets the "NET:" prefix.
    if (type == "iso9660" || type == "udf") {
        return "CDFS";
    }
    if (isNetworkType(type)) {
        return "NET:" + upper(type);
    }
    // An empty type reaches this line and gives "".
    return upper(type);
}

std::string FileSystemName::fromMagic(std::uint32_t magic) {
    for (const MagicType& known : MagicTypes) {
        if (known.magic == magic) {
            return fromMountType(known.type);
        }
    }
    // An unknown number gives the same "" as an empty mount type, so callers cannot tell the two
    // apart.
    return {};
}

bool FileSystemName::isCdRom(std::string_view name) noexcept {
    return name == "CDFS";
}

bool FileSystemName::isNetwork(std::string_view name) noexcept {
    // This is a substring match anywhere in the name. It is not limited to the "NET:" prefix that
    // fromMountType writes, so any name holding either group of letters counts.
    return name.find("NET") != std::string_view::npos || name.find("LAN") != std::string_view::npos;
}

} // namespace quarry::posix
