/*
 * Tests how the four DOS attributes map onto a POSIX file and back. Read-only lives in the mode's
 * write bits and hidden in a leading dot of the name. System and archive go into a user.DOSATTRIB
 * extended attribute, stored as text like "0x26" or as a patched binary value. The helpers read
 * the raw xattr, set it, and read attributes through FileAttributes::read. Tests needing user.*
 * xattrs skip where the temp tree has none. Tests needing root hand a file to uid 65534 and make
 * the changes inside runAsNobody.
 */
#include "platform/posix/FileAttributes.h"

#include "platform/posix/Directory.h"
#include "platform/posix/DosAttrib.h"
#include "tests/support/AsNobody.h"
#include "tests/support/DeepFile.h"
#include "tests/support/TempTree.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

using testing::TempTree;

constexpr std::uint8_t R = AttrReadOnly;
constexpr std::uint8_t H = AttrHidden;
constexpr std::uint8_t S = AttrSystem;
constexpr std::uint8_t A = AttrArchive;

std::string dosattrib(const std::string& path) {
    const ErrnoOr<std::string> value = readXattr(path.c_str(), "user.DOSATTRIB");
    return value.ok() ? value.value() : "<none>";
}

void setDosattrib(const std::string& path, const std::string& value) {
    ASSERT_EQ(testing::setXattr(path, "user.DOSATTRIB", value), 0);
}

// A failed read is recorded as a non-fatal failure tagged with the path. It then returns 0xFF, so
// the caller's equality check fails as well.
std::uint8_t attributesOf(const std::string& path) {
    const ErrnoOr<std::uint8_t> attributes = FileAttributes::read(path.c_str());
    EXPECT_EQ(attributes.error(), 0) << path;
    return attributes.ok() ? attributes.value() : 0xFF;
}

// A Samba version 4 value (empty text) with the given attribute, creation
// times after it.
std::string sambaV4(std::uint8_t attrib) {
    // The length 12 is passed explicitly because the header holds NUL bytes, at which a C-string
    // constructor would stop.
    std::string v("\0\0\4\0\4\0\0\0\x11\0\0\0", 12);
    // The attribute byte comes right after the header, followed by three zero bytes. So sambaV4(A)
    // and sambaV4(H) differ in this one byte only.
    v.push_back(static_cast<char>(attrib));
    v.append(3, '\0');
    v.append("ITIME123CRTIME45", 16);
    return v;
}

TEST(FileAttributesTest, ReadsWriteBitsDotNamesAndDosattrib) {
    TempTree tree;
    struct Case {
        const char* name;
        mode_t mode;
        std::string dosattrib; // empty: none
        std::uint8_t expected;
    };
    // 0464 keeps only a group write bit and is still not read-only: any write bit clears R. The
    // "0x30" case keeps only A, so the extra bit in the value is dropped. "zzz" does not parse and
    // gives no bits.
    const std::vector<Case> cases = {
        {"plain", 0644, "", 0},
        {"only-group-writes", 0464, "", 0},
        {"no-write-bits", 0444, "", R},
        {".dotted", 0644, "", H},
        {"text", 0644, "0x26", H | S | A},
        {"text-read-only", 0644, "0x1", R},
        {"binary", 0644, sambaV4(S | A), S | A},
        {"directory-bit-ignored", 0644, "0x30", A},
        {"garbage", 0644, "zzz", 0},
    };
    for (const Case& c : cases) {
        const std::string path = tree.file(c.name);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        if (!c.dosattrib.empty()) {
            // Only the cases that need an xattr are skipped without user.* xattrs; the mode and
            // dot-name cases still run.
            if (!tree.xattrsSupported()) {
                continue;
            }
            setDosattrib(path, c.dosattrib);
        }
        EXPECT_EQ(attributesOf(path), c.expected) << c.name;
    }
}

TEST(FileAttributesTest, DosattribIsReadOnlyWhenTheListingHasIt) {
    TempTree tree;
    if (!tree.xattrsSupported()) {
        GTEST_SKIP() << "no user.* xattrs here";
    }
    const std::string path = tree.file("f");
    setDosattrib(path, "0x4");
    XattrList noneListed; // as if listxattr had not shown DOSATTRIB
    // The xattr is set, yet an empty listing yields 0: the overload trusts the listing and does
    // not look at the file on its own.
    EXPECT_EQ(FileAttributes::read(path.c_str(), "f", 0644, noneListed, false), 0);
    XattrList listed;
    ASSERT_EQ(listed.load(path.c_str()), 0);
    // The file itself is unchanged between these calls, so S appears only because the loaded
    // listing names DOSATTRIB.
    EXPECT_EQ(FileAttributes::read(path.c_str(), "f", 0644, listed, false), S);

    Directory dir;
    ASSERT_EQ(dir.open(tree.root()), 0);
    // R here comes from the 0444 passed in, not from the file's own mode, which gave no R a few
    // lines up.
    EXPECT_EQ(FileAttributes::read(FileRef{dir.fd(), "f", path.c_str()}, 0444, listed, false),
              S | R);
}

TEST(FileAttributesTest, FatAttributesOutOfReachLeaveWhatModeAndNameSay) {
    // Outside FAT the ioctl is unknown (ENOTTY): the file keeps the attributes
    // its mode and name give, and reading them is no failure.
    TempTree tree;
    const std::string path = tree.file(".x");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const XattrList none;
    // With an empty listing, H comes from the dot name and R from the 0444 mode.
    EXPECT_EQ(FileAttributes::read(path.c_str(), ".x", 0444, none, true), H | R);
}

TEST(FileAttributesTest, ReadOnlyIsKeptInTheWriteBits) {
    TempTree tree;
    const std::string path = tree.file("f");
    ASSERT_EQ(chmod(path.c_str(), 0664), 0);

    // Writing R clears every write bit, so 0664 becomes 0444.
    ASSERT_EQ(FileAttributes::write(path.c_str(), R), 0);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444U);
    EXPECT_EQ(attributesOf(path), R);

    ASSERT_EQ(FileAttributes::write(path.c_str(), 0), 0);
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Clearing R restores only the owner's write bit: the group write bit that 0664 had does not
    // come back.
    EXPECT_EQ(st.st_mode & 0777, 0644U); // the owner's write bit only
    EXPECT_EQ(dosattrib(path), "<none>") << "nothing to keep, nothing stored";
}

TEST(FileAttributesTest, HiddenSystemArchiveGoToDosattrib) {
    TempTree tree;
    if (!tree.xattrsSupported()) {
        GTEST_SKIP() << "no user.* xattrs here";
    }
    const std::string path = tree.file("f");
    ASSERT_EQ(FileAttributes::write(path.c_str(), H | S | A), 0);
    // H, S and A are stored as text, and reading them back gives the same set.
    EXPECT_EQ(dosattrib(path), "0x26");
    EXPECT_EQ(attributesOf(path), H | S | A);

    // A read-only file still takes the change: write permission comes back
    // before the xattr is written and goes away after.
    ASSERT_EQ(FileAttributes::write(path.c_str(), R | A), 0);
    // R is not stored in the xattr, only in the mode, so the value holds archive alone.
    EXPECT_EQ(dosattrib(path), "0x20");
    EXPECT_EQ(attributesOf(path), R | A);
    // Writing S alone clears both R and A.
    ASSERT_EQ(FileAttributes::write(path.c_str(), S), 0);
    EXPECT_EQ(attributesOf(path), S);
}

TEST(FileAttributesTest, TheOwnerWithoutPrivilegeChangesAReadOnlyFile) {
    TempTree tree;
    if (!tree.xattrsSupported() || geteuid() != 0) {
        GTEST_SKIP() << "needs user.* xattrs and root to hand a file to nobody";
    }
    // The tree root is opened to others so that uid 65534 can reach the file.
    ASSERT_EQ(chmod(tree.root().c_str(), 0755), 0);
    const std::string path = tree.file("f");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // The file is read-only yet owned by 65534, so an owner without privilege must be able to add
    // A and then set R|S.
    const int result = testing::runAsNobody([&] {
        if (const int error = FileAttributes::write(path.c_str(), A); error != 0) {
            return error;
        }
        return FileAttributes::write(path.c_str(), R | S);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(attributesOf(path), R | S);
}

TEST(FileAttributesTest, AFileOfAnotherUserCannotBeChanged) {
    TempTree tree;
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to own a file nobody may not change";
    }
    ASSERT_EQ(chmod(tree.root().c_str(), 0755), 0);
    const std::string path = tree.file("f");
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    const int result = testing::runAsNobody([&] {
        // A read failure returns 100 plus its errno, so it cannot be mistaken for the EPERM
        // expected from the write.
        const int read = FileAttributes::read(path.c_str()).error();
        return read != 0 ? 100 + read : FileAttributes::write(path.c_str(), R);
    });
    EXPECT_EQ(result, EPERM);
    // After the refused write, the file still shows no attributes.
    EXPECT_EQ(attributesOf(path), 0);
}

TEST(FileAttributesTest, ABinaryValueIsPatchedNotReplaced) {
    TempTree tree;
    if (!tree.xattrsSupported()) {
        GTEST_SKIP() << "no user.* xattrs here";
    }
    const std::string path = tree.file("f");
    setDosattrib(path, sambaV4(A));
    ASSERT_EQ(FileAttributes::write(path.c_str(), H), 0);
    // Only the attribute byte changes. The header and trailing bytes survive, and the value stays
    // binary rather than turning into text.
    EXPECT_EQ(dosattrib(path), sambaV4(H));
}

TEST(FileAttributesTest, ADotNameCannotBeUnhidden) {
    TempTree tree;
    const std::string path = tree.file(".profile");
    // Hidden comes from the name, so clearing it is refused with EPERM.
    EXPECT_EQ(FileAttributes::write(path.c_str(), 0), EPERM);
    EXPECT_EQ(attributesOf(path), H);
    // Keeping it hidden while changing something else works, and stores no
    // hidden bit of its own.
    ASSERT_EQ(FileAttributes::write(path.c_str(), H | R), 0);
    EXPECT_EQ(attributesOf(path), H | R);
    // R lives in the mode and H in the name, so nothing is written to the xattr.
    EXPECT_EQ(dosattrib(path), "<none>");
}

// ramfs keeps no xattrs at all: setxattr answers ENOTSUP.
class FileAttributesWithoutXattrsTest : public ::testing::Test {
protected:
    // Mounting ramfs needs privilege; the flag makes sure TearDown unmounts only what SetUp
    // mounted.
    void SetUp() override {
        mountPoint = tree.dir("ramfs");
        if (mount("quarry-test", mountPoint.c_str(), "ramfs", 0, nullptr) != 0) {
            GTEST_SKIP() << "cannot mount a ramfs here";
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) {
            // TearDown runs before the fixture is destroyed, so the detached unmount comes before
            // TempTree removes the mount point.
            umount2(mountPoint.c_str(), MNT_DETACH);
        }
    }

    TempTree tree;
    std::string mountPoint;
    bool mounted = false;
};

TEST_F(FileAttributesWithoutXattrsTest, OnlyChangesThatNeedNoDosBitsSucceed) {
    const std::string path = mountPoint + "/f";
    ASSERT_EQ(close(open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644)), 0);
    XattrList xattrs;
    // Loading the listing still succeeds on ramfs; it is simply empty.
    EXPECT_EQ(xattrs.load(path.c_str()), 0);
    EXPECT_FALSE(xattrs.hasEas());

    // R needs only the mode, so it works without xattrs; A needs DOSATTRIB and fails with ENOTSUP.
    EXPECT_EQ(FileAttributes::write(path.c_str(), R), 0);
    EXPECT_EQ(attributesOf(path), R);
    EXPECT_EQ(FileAttributes::write(path.c_str(), A), ENOTSUP);
    EXPECT_EQ(writeEa(path.c_str(), ".LONGNAME", "x"), ENOTSUP);
}

// Past PATH_MAX, through a handle: the attributes are read and written like any file's.
TEST(FileAttributesTest, AFileDeeperThanPathMaxGetsItsAttributes) {
    TempTree tree;
    if (!tree.xattrsSupported()) {
        GTEST_SKIP() << "no user xattrs in " << tree.root();
    }
    // The path runs past PATH_MAX, so both read and write must reach the file some other way than
    // by its full path.
    const std::string deep = testing::MakeDeepFile(tree.root(), 4096, "deep");
    EXPECT_EQ(attributesOf(deep), 0);
    ASSERT_EQ(FileAttributes::write(deep.c_str(), R | S | A), 0);
    EXPECT_EQ(attributesOf(deep), R | S | A);
    ASSERT_EQ(FileAttributes::write(deep.c_str(), H), 0);
    EXPECT_EQ(attributesOf(deep), H);
}

// A file its owner may write but not read is changed through its O_PATH reference.
TEST(FileAttributesTest, AWriteOnlyFileIsChangedByItsOwner) {
    TempTree tree;
    if (geteuid() != 0 || !tree.xattrsSupported()) {
        GTEST_SKIP() << "needs root and user xattrs";
    }
    ASSERT_EQ(chmod(tree.root().c_str(), 0755), 0);
    const std::string path = tree.file("write-only");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    // 0200 lets the owner write but not read.
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    const int result = testing::runAsNobody([&] {
        if (const int error = FileAttributes::write(path.c_str(), S | A); error != 0) {
            return error;
        }
        return FileAttributes::write(path.c_str(), R | S | A);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(attributesOf(path), R | S | A);
}

TEST(FileAttributesTest, MissingFileFails) {
    TempTree tree;
    EXPECT_EQ(FileAttributes::read(tree.path("missing").c_str()).error(), ENOENT);
    EXPECT_EQ(FileAttributes::write(tree.path("missing").c_str(), A), ENOENT);
}

TEST(FileAttributesTest, BaseNameIgnoresTrailingSlashes) {
    EXPECT_EQ(baseName("/a/b/.hidden"), ".hidden");
    EXPECT_EQ(baseName("/a/b/dir/"), "dir");
    EXPECT_EQ(baseName("name"), "name");
    // A lone "/" has no base name and gives the empty string.
    EXPECT_EQ(baseName("/"), "");
}

} // namespace
} // namespace quarry::posix
