#include "platform/posix/FileSystemName.h"

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

TEST(FileSystemNameTest, NamesMountTypes) {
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

TEST(FileSystemNameTest, ClassifiesByNameWithCaseSignificant) {
    struct Case {
        const char* name;
        bool cdRom;
        bool network;
    };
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
