/*
 * Tests MountTable, which parses mountinfo-format text into MountEntry records: ids, mount point
 * with octal escapes decoded, type and source. From those records it lists drive roots, finds the
 * mount that holds a path, and names a path's file system. The fixture writes given text into a
 * temp file and loads it. Some tests load the live table instead. One test stalls a FUSE mount to
 * show that driveRoots works from the table alone.
 */
#include "platform/posix/MountTable.h"

#include "tests/support/StallingFuseMount.h"
#include "tests/support/TempTree.h"

#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

using testing::StallingFuseMount;
using testing::TempTree;

// A desktop's mount table, trimmed: pseudo file systems, system areas, a disc,
// a share, a path with a blank, a point mounted twice.
const char* const DesktopMountinfo =
    "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
    "24 22 0:22 / /sys rw,nosuid shared:2 - sysfs sysfs rw\n"
    "25 22 0:5 / /dev rw,nosuid shared:3 - devtmpfs udev rw\n"
    "26 25 0:23 / /dev/pts rw shared:4 - devpts devpts rw\n"
    "27 22 0:24 / /run rw shared:5 - tmpfs tmpfs rw\n"
    "28 24 0:25 / /sys/fs/cgroup rw shared:6 - cgroup2 cgroup2 rw\n"
    "29 22 8:1 / /boot/efi rw shared:7 - vfat /dev/sda1 rw\n"
    "30 22 0:26 / /tmp rw shared:8 - tmpfs tmpfs rw\n"
    "31 22 8:3 / /home rw shared:9 - btrfs /dev/sda3 rw\n"
    "32 27 0:27 / /run/user/1000 rw shared:10 - tmpfs tmpfs rw\n"
    "33 32 0:28 / /run/user/1000/gvfs rw shared:11 - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "34 22 11:0 / /media/user/My\\040Disc ro shared:13 - iso9660 /dev/sr0 ro\n"
    "35 22 0:29 / /mnt/share rw shared:14 - nfs4 server:/export rw\n"
    "36 22 0:30 / /snap/core/1 ro shared:15 - squashfs /dev/loop0 ro\n"
    "37 22 0:31 / /proc/sys/fs/binfmt_misc rw - binfmt_misc binfmt_misc rw\n"
    "38 22 0:32 / /mnt/usb rw shared:16 - exfat /dev/sdb1 rw\n"
    "39 22 0:33 / /mnt/usb rw shared:17 - ext4 /dev/sdc1 rw\n"
    "40 22 0:34 / /srv/tabs\\011and\\134slash rw - xfs /dev/sdd1 rw\n"
    "41 22 0:35 / /mnt/remote rw - fuse.sshfs user@host: rw\n"
    "not a mount line\n";

class MountTableTest : public ::testing::Test {
protected:
    MountTable load(const std::string& content) {
        const std::string path = tree.file("mountinfo", content);
        MountTable table;
        // A load failure is recorded but the table is still returned, so the assertions that
        // follow report what was parsed.
        EXPECT_EQ(table.load(path), 0);
        return table;
    }

    TempTree tree;
};

TEST_F(MountTableTest, ParsesFieldsAndDecodesEscapes) {
    const MountTable table = load(DesktopMountinfo);
    // The text has 21 lines, ids 22 to 41 plus one junk line, which leaves 20 entries.
    ASSERT_EQ(table.entries().size(), 20U) << "the line that is no mount is skipped";
    // Entries keep file order, so index 12 is the line with id 34 (22 + 12).
    const MountEntry& disc = table.entries()[12];
    EXPECT_EQ(disc.mountId, 34U);
    EXPECT_EQ(disc.parentId, 22U);
    EXPECT_EQ(disc.mountPoint, "/media/user/My Disc");
    EXPECT_EQ(disc.type, "iso9660");
    EXPECT_EQ(disc.source, "/dev/sr0");
    // "\011" decodes to a tab and "\134" to a backslash, each as one character.
    EXPECT_EQ(table.entries()[18].mountPoint, "/srv/tabs\tand\\slash");
}

TEST_F(MountTableTest, DriveRootsAreTheMountsThatHoldUserFiles) {
    const MountTable table = load(DesktopMountinfo);
    // Dropped: /proc, /sys, /dev, /dev/pts, /run, the cgroup, /run/user/1000 and its gvfs mount,
    // the snap squashfs and binfmt_misc. /tmp's tmpfs stays. /mnt/usb, mounted twice, appears
    // once. Order follows the table.
    EXPECT_EQ(table.driveRoots(),
              (std::vector<std::string>{"/", "/boot/efi", "/tmp", "/home", "/media/user/My Disc",
                                        "/mnt/share", "/mnt/usb", "/srv/tabs\tand\\slash",
                                        "/mnt/remote"}));
}

TEST_F(MountTableTest, DriveRootsNeverLookAtAMount) {
    // A mount whose server stopped answering, and one of a single file: the table alone
    // cannot tell the file apart, and looking would hang on the other.
    StallingFuseMount stalled;
    if (!stalled.mounted()) {
        GTEST_SKIP() << stalled.whyUnavailable();
    }
    const std::string hosts = tree.file("hosts");
    // The second line mounts a single file (root field /etc/hosts) at the temp file's path. The
    // third mounts the stalled FUSE file system.
    const MountTable table = load("1 0 8:2 / / rw - ext4 /dev/sda2 rw\n"
                                  "2 1 8:2 /etc/hosts " +
                                  hosts +
                                  " rw - ext4 /dev/sda2 rw\n"
                                  "3 1 0:40 / " +
                                  stalled.root() + " rw - " + stalled.type() + " quarry-test rw\n");
    ASSERT_TRUE(stalled.stall());
    // A thread left behind, should it hang, ends as the mount goes.
    auto answer = std::make_shared<std::promise<std::vector<std::string>>>();
    auto roots = answer->get_future();
    // The thread gets its own copy of the table and shares the promise, so if it hangs it touches
    // nothing freed when the test ends.
    std::thread([table, answer] { answer->set_value(table.driveRoots()); }).detach();
    // The one-second bound turns a hang into a failure instead of a stuck test.
    ASSERT_EQ(roots.wait_for(std::chrono::seconds(1)), std::future_status::ready);
    EXPECT_EQ(roots.get(), (std::vector<std::string>{"/", hosts, stalled.root()}));
}

TEST_F(MountTableTest, MountOfTakesTheLongestPointAndTheLatestOverMount) {
    const MountTable table = load(DesktopMountinfo);
    struct Case {
        const char* path;
        const char* type;
    };
    // "/homework" falls back to "/" because "/home" matches only up to a '/'. "/mnt/usb" has two
    // entries, and the later ext4 one (id 39) wins over exfat.
    const Case cases[] = {
        {"/", "ext4"},
        {"/usr/bin", "ext4"},
        {"/home", "btrfs"},
        {"/home/user/notes.txt", "btrfs"},
        {"/homework", "ext4"}, // a prefix only at a '/' boundary
        {"/media/user/My Disc/track", "iso9660"},
        {"/mnt/usb/photo.jpg", "ext4"}, // mounted over the exfat stick
        {"/mnt/share/x", "nfs4"},
    };
    for (const Case& c : cases) {
        const MountEntry* mount = table.mountOf(c.path);
        ASSERT_NE(mount, nullptr) << c.path;
        EXPECT_EQ(mount->type, c.type) << c.path;
    }
    // An empty table has no mount for any path.
    EXPECT_EQ(load("").mountOf("/x"), nullptr);
}

TEST_F(MountTableTest, FileSystemNameOfARealPath) {
    MountTable table;
    ASSERT_EQ(table.load(), 0);
    const std::string name = table.fileSystemName(tree.root());
    EXPECT_FALSE(name.empty());
    // Names are upper case, so no lower-case letter may appear.
    EXPECT_EQ(name.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
    tree.dir("sub");
    EXPECT_EQ(table.fileSystemName(tree.path("sub/..")), name) << "resolved before the lookup";
    // A path that does not exist gets no name.
    EXPECT_EQ(table.fileSystemName(tree.path("missing")), "");
}

TEST_F(MountTableTest, APathNoMountHoldsIsNamedByItsFileSystem) {
    // A chroot's table: only what was bound in below its root.
    const MountTable chroot = load("40 39 0:21 / /proc rw - proc proc rw\n"
                                   "41 39 0:5 / /dev rw - devtmpfs udev rw\n");
    // No entry of this table covers the temp root, yet a name still comes back, taken from the
    // file system itself.
    const std::string name = chroot.fileSystemName(tree.root());
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
    EXPECT_EQ(chroot.fileSystemName(tree.path("missing")), "");

    MountTable real;
    ASSERT_EQ(real.load(), 0);
    const std::string listed = real.fileSystemName(tree.root());
    // ext2, ext3 and ext4 share one statfs magic that names them all EXT4. So when the live table
    // says EXT2 or EXT3, the two may differ and are not compared.
    if (listed != "EXT2" && listed != "EXT3") {
        EXPECT_EQ(name, listed) << "the mount table and statfs agree";
    }
}

TEST_F(MountTableTest, AMissingMountinfoFails) {
    MountTable table;
    // The failed load reports ENOENT and leaves no entries behind.
    EXPECT_EQ(table.load(tree.path("missing")), ENOENT);
    EXPECT_TRUE(table.entries().empty());
}

} // namespace
} // namespace quarry::posix
