#include "platform/posix/XattrList.h"

#include "platform/posix/Directory.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <sys/xattr.h>
#include <vector>

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

using testing::TempTree;

class XattrListTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tree.xattrsSupported()) {
            GTEST_SKIP() << "no temporary directory here keeps user.* xattrs";
        }
    }

    static void set(const std::string& path, const std::string& name, const std::string& value) {
        ASSERT_EQ(testing::setXattr(path, name, value), 0) << name;
    }

    static std::vector<std::string> names(const XattrList& list) {
        return {list.eaNames().begin(), list.eaNames().end()};
    }

    /// Loads the entry `name` of the tree both by path and relative to the
    /// tree's descriptor, expects the same answer, and returns it.
    XattrList loadBothWays(const std::string& name) {
        const std::string path = tree.path(name);
        XattrList byPath;
        EXPECT_EQ(byPath.load(path.c_str()), 0);
        Directory dir;
        EXPECT_EQ(dir.open(tree.root()), 0);
        XattrList relative;
        EXPECT_EQ(relative.load(FileRef{dir.fd(), name.c_str(), path.c_str()}), 0);
        EXPECT_EQ(names(relative), names(byPath));
        EXPECT_EQ(relative.hasDosAttrib(), byPath.hasDosAttrib());
        const ErrnoOr<std::int64_t> sizeByPath = byPath.listSize(path.c_str());
        const ErrnoOr<std::int64_t> sizeRelative =
            relative.listSize(FileRef{dir.fd(), name.c_str(), path.c_str()});
        EXPECT_EQ(sizeByPath.error(), 0);
        EXPECT_EQ(sizeRelative.error(), 0);
        EXPECT_EQ(sizeRelative.value(), sizeByPath.value());
        return byPath;
    }

    TempTree tree;
};

TEST_F(XattrListTest, EasAreTheUserXattrsWithoutSambaBookkeeping) {
    const std::string path = tree.file("f");
    set(path, "user..SUBJECT", "Quarterly figures");
    set(path, "user.DOSATTRIB", "0x22");
    set(path, "user.SAMBA_PAI", "x");
    set(path, "user.DosStream.Zone.Identifier:$DATA", "x");
    set(path, "user.DosEAs", "x");
    set(path, "user.DosStreams", "x");
    set(path, "user.comment", "");
    // Only root may add trusted.*; where it is added it must not count as an EA.
    static_cast<void>(setxattr(path.c_str(), "trusted.private", "x", 1, 0));

    const XattrList list = loadBothWays("f");
    EXPECT_TRUE(list.hasDosAttrib());
    EXPECT_TRUE(list.hasEas());
    // listxattr order on ext4 and tmpfs is creation order; compare as a set
    // anyway, the order is the file system's.
    auto got = names(list);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{".SUBJECT", "comment"}));

    // 4 + (4 + 8 + 1 + 17) + (4 + 7 + 1 + 0)
    const ErrnoOr<std::int64_t> size = list.listSize(path.c_str());
    ASSERT_EQ(size.error(), 0);
    EXPECT_EQ(size.value(), 4 + 30 + 12);
}

TEST_F(XattrListTest, AFileWithoutEasMeasuresFour) {
    const std::string path = tree.file("plain");
    set(path, "user.DOSATTRIB", "0x20"); // bookkeeping alone is no EA
    XattrList list;
    ASSERT_EQ(list.load(path.c_str()), 0);
    EXPECT_FALSE(list.hasEas());
    const ErrnoOr<std::int64_t> size = list.listSize(path.c_str());
    ASSERT_EQ(size.error(), 0);
    EXPECT_EQ(size.value(), 4);
}

TEST_F(XattrListTest, ALinkShowsTheEasOfItsFile) {
    const std::string path = tree.file("target");
    set(path, "user..TYPE", "Plain Text");
    tree.symlink("target", "link");
    EXPECT_EQ(names(loadBothWays("link")), std::vector<std::string>{".TYPE"});
}

TEST_F(XattrListTest, ManyLongNamesOutgrowTheFirstBuffer) {
    const std::string path = tree.file("many");
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) {
        expected.push_back(std::string(40, static_cast<char>('a' + i)));
        set(path, "user." + expected.back(), "v");
    }
    XattrList list;
    ASSERT_EQ(list.load(path.c_str()), 0);
    auto got = names(list);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    // The same object, next files: a longer list than the buffer has grown
    // to, a file without xattrs, the first one again. Nothing is left over.
    const std::string more = tree.file("more");
    for (int i = 0; i < 40; ++i)
        set(more, "user." + std::string(40, static_cast<char>('A' + i)), "v");
    ASSERT_EQ(list.load(more.c_str()), 0);
    EXPECT_EQ(list.eaNames().size(), 40U);
    ASSERT_EQ(list.load(tree.file("empty").c_str()), 0);
    EXPECT_FALSE(list.hasEas());
    ASSERT_EQ(list.load(path.c_str()), 0);
    EXPECT_EQ(list.eaNames().size(), expected.size());
}

TEST_F(XattrListTest, AMissingFileIsAFailedQuery) {
    XattrList list;
    EXPECT_EQ(list.load(tree.path("missing").c_str()), ENOENT);
    EXPECT_FALSE(list.hasEas());
    EXPECT_FALSE(list.hasDosAttrib());
}

TEST_F(XattrListTest, WriteEaAddsTheUserPrefix) {
    const std::string path = tree.file("renamed");
    ASSERT_EQ(writeEa(path.c_str(), ".LONGNAME", "A long name"), 0);
    EXPECT_EQ(readXattr(path.c_str(), "user..LONGNAME").value(), "A long name");
    EXPECT_EQ(writeEa(path.c_str(), "", "x"), EINVAL);
    EXPECT_EQ(readXattr(path.c_str(), "user.absent").error(), ENODATA);

    const std::string big(2000, 'z'); // larger than the first read buffer
    ASSERT_EQ(writeEa(path.c_str(), "big", big), 0);
    EXPECT_EQ(readXattr(path.c_str(), "user.big").value(), big);
}

} // namespace
} // namespace quarry::posix
