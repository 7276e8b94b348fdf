/*
 * Checks FileSystemName's mapping from Linux mount-type strings and statfs magic numbers to
 * upper-case names, and its case-sensitive CD-ROM and network tests. Network types gain a "NET:"
 * prefix, and optical types become "CDFS". An empty type or an unknown magic gives the empty
 * string.
 */
#include "platform/posix/FileSystemName.h"

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

TEST(FileSystemNameTest, NamesMountTypes) {
    // Some FUSE types get the "NET:" prefix (sshfs, rclone) and others do not (gvfsd-fuse). An
    // empty type maps to an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"ext4", "EXT4"},
        {"btrfs", "BTRFS"},
        {"vfat", "VFAT"},
        {"tmpfs", "TMPFS"},
        {"overlay", "OVERLAY"},
        {"iso9660", "CDFS"},
        {"udf", "CDFS"},
        {"nfs4", "NET:NFS4"},
        {"nfs", "NET:NFS"},
        {"cifs", "NET:CIFS"},
        {"smb3", "NET:SMB3"},
        {"9p", "NET:9P"},
        {"ceph", "NET:CEPH"},
        {"fuse.sshfs", "NET:FUSE.SSHFS"},
        {"fuse.rclone", "NET:FUSE.RCLONE"},
        {"fuse.gvfsd-fuse", "FUSE.GVFSD-FUSE"},
        {"", ""},
    };
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(FileSystemName::fromMountType(type), name) << type;
    }
}

TEST(FileSystemNameTest, NamesStatfsMagicNumbers) {
    // Distinct magics can share a name, as both pairs for CDFS do; an unlisted value and 0 give
    // "".
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0xEF53, "EXT4"}, // ext2, ext3 and ext4 alike
        {0x9123683E, "BTRFS"},    {0x58465342, "XFS"},
        {0x01021994, "TMPFS"},    {0x794C7630, "OVERLAY"},
        {0x4D44, "VFAT"},         {0x9660, "CDFS"},
        {0x15013346, "CDFS"},     {0x6969, "NET:NFS"},
        {0xFF534D42, "NET:CIFS"}, {0xFE534D42, "NET:SMB3"},
        {0x01021997, "NET:9P"},   {0x65735546, "FUSE"},
        {0x12345678, ""},         {0, ""},
    };
    for (const auto& [magic, name] : cases) {
        EXPECT_EQ(FileSystemName::fromMagic(magic), name) << std::hex << magic;
    }
}

TEST(FileSystemNameTest, ClassifiesByNameWithCaseSignificant) {
    struct Case {
        const char* name;
        bool cdRom;
        bool network;
    };
    // "CDFS" counts only as the whole name, so "CDFS2" is not a CD-ROM. "XLANX" is a network name
    // just as "LAN" is. Lower case matches neither test.
    const Case cases[] = {
        {"CDFS", true, false},  {"cdfs", false, false},     {"CDFS2", false, false},
        {"LAN", false, true},   {"NETWARE", false, true},   {"NET:NFS4", false, true},
        {"XLANX", false, true}, {"net:nfs4", false, false}, {"EXT4", false, false},
        {"", false, false},     {"FAT", false, false},      {"HPFS", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystemName::isCdRom(c.name), c.cdRom) << c.name;
        EXPECT_EQ(FileSystemName::isNetwork(c.name), c.network) << c.name;
    }
    // Every network type's name is classified as a network drive.
    EXPECT_TRUE(FileSystemName::isNetwork(FileSystemName::fromMountType("glusterfs")));
}

} // namespace
} // namespace quarry::posix
