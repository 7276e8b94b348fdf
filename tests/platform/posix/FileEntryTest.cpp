#include "platform/posix/FileEntry.h"

#include "platform/posix/DirectoryAnchor.h"
#include "tests/support/DeepFile.h"
#include "tests/support/TempTree.h"

#include <cerrno>
#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

using testing::TempTree;

std::string contentOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool exists(const TempTree& tree, std::string_view name) {
    return FileEntry::exists(tree.path(name).c_str());
}

using Rename = int (*)(std::string_view, std::string_view, std::string_view);

// Both ways of renaming keep every existing entry: a fixture directory holds a file,
// a second file, a subdirectory and a hard link; each case renames "file".
void expectRenamesNeverReplace(Rename rename) {
    struct Case {
        const char* newName;
        int error;
    } const cases[] = {
        {"renamed", 0},    {"FILE", 0}, // only the case differs: a new name on this file system
        {"other", EEXIST}, {"dir", EEXIST}, {"hardlink", EEXIST}, // the same inode under another
                                                                  // name is another entry
        {"", EINVAL},      {".", EINVAL},   {"..", EINVAL},       {"sub/name", EINVAL},
    };
    for (const Case& c : cases) {
        TempTree tree;
        tree.file("file", "mine");
        tree.file("other", "theirs");
        tree.dir("dir");
        ASSERT_EQ(::link(tree.path("file").c_str(), tree.path("hardlink").c_str()), 0);

        EXPECT_EQ(rename(tree.root(), "file", c.newName), c.error) << c.newName;
        if (c.error == 0) {
            EXPECT_FALSE(exists(tree, "file")) << c.newName;
            EXPECT_EQ(contentOf(tree.path(c.newName)), "mine") << c.newName;
        } else {
            EXPECT_EQ(contentOf(tree.path("file")), "mine") << c.newName;
        }
        EXPECT_EQ(contentOf(tree.path("other")), "theirs") << c.newName;
        EXPECT_TRUE(exists(tree, "hardlink")) << c.newName;
    }
}

TEST(FileEntry, RenameNoReplaceNeverReplacesAnEntry) {
    expectRenamesNeverReplace(&FileEntry::renameNoReplace);
}

TEST(FileEntry, RenameByLinkNeverReplacesAnEntry) {
    expectRenamesNeverReplace(&FileEntry::renameByLink);
}

TEST(FileEntry, RenameFailsForGoneFilesAndOverlongNames) {
    TempTree tree;
    tree.file("file");
    EXPECT_EQ(FileEntry::renameNoReplace(tree.root(), "gone", "new"), ENOENT);
    EXPECT_EQ(FileEntry::renameNoReplace(tree.path("no-dir"), "file", "new"), ENOENT);
    EXPECT_EQ(FileEntry::renameNoReplace(tree.root(), "file", std::string(NAME_MAX + 1, 'n')),
              ENAMETOOLONG);
    const std::string longest(NAME_MAX, 'n');
    EXPECT_EQ(FileEntry::renameNoReplace(tree.root(), "file", longest), 0);
    EXPECT_TRUE(exists(tree, longest));
}

TEST(FileEntry, ANameWithANulByteIsNoName) {
    TempTree tree;
    tree.file("file");
    // Cut at the NUL, this would rename the file to "ab".
    EXPECT_EQ(FileEntry::renameNoReplace(tree.root(), "file", std::string("ab\0cd", 5)), EINVAL);
    EXPECT_TRUE(exists(tree, "file"));
    EXPECT_FALSE(exists(tree, "ab"));
}

TEST(FileEntry, ExistsAndRemoveTakeTheEntryNotALinksTarget) {
    TempTree tree;
    const std::string dangling = tree.symlink("nowhere", "dangling");
    EXPECT_TRUE(FileEntry::exists(dangling.c_str()));
    EXPECT_EQ(FileEntry::remove(dangling.c_str()), 0);
    EXPECT_FALSE(FileEntry::exists(dangling.c_str()));
    EXPECT_EQ(FileEntry::remove(dangling.c_str()), ENOENT);
    EXPECT_EQ(FileEntry::remove(tree.dir("dir").c_str()), EISDIR);
}

// Past PATH_MAX the path calls refuse the file; each operation still reaches it.
TEST(FileEntry, AFileDeeperThanPathMaxIsFoundRenamedAndRemoved) {
    TempTree tree;
    const std::string deep = testing::MakeDeepFile(tree.root(), 4096, "deep", "bottom");
    ASSERT_GT(deep.size(), std::size_t{PATH_MAX});
    const std::string folder = deep.substr(0, deep.rfind('/'));

    EXPECT_TRUE(FileEntry::exists(deep));
    EXPECT_TRUE(FileEntry::mayRemove(deep));
    EXPECT_TRUE(FileEntry::isMissing(folder + "/gone"));
    EXPECT_EQ(FileEntry::renameNoReplace(folder, "deep", "renamed"), 0);
    EXPECT_TRUE(FileEntry::isMissing(deep));
    EXPECT_EQ(FileEntry::remove(folder + "/renamed"), 0);
    EXPECT_FALSE(FileEntry::exists(folder + "/renamed"));
    EXPECT_EQ(FileEntry::remove(folder + "/renamed"), ENOENT);
}

// Below the part that fits in PATH_MAX, a link where a directory was is not followed.
TEST(FileEntry, ALinkDeepInAPathPastPathMaxIsNotFollowed) {
    TempTree tree;
    const std::string deep = testing::MakeDeepFile(tree.root(), 4096, "deep");
    const std::string last = deep.substr(0, deep.rfind('/'));
    const std::string elsewhere = tree.file("elsewhere/deep");
    // The deepest directory moves away and a link to a folder holding "deep" takes its place.
    const std::string parent = last.substr(0, last.rfind('/'));
    const std::string name = last.substr(last.rfind('/') + 1);
    const DirectoryAnchor above(parent);
    ASSERT_GE(above.fd(), 0);
    ASSERT_EQ(::renameat(above.fd(), name.c_str(), above.fd(), "moved"), 0);
    ASSERT_EQ(::symlinkat((tree.root() + "/elsewhere").c_str(), above.fd(), name.c_str()), 0);

    EXPECT_TRUE(FileEntry::isMissing(deep));
    EXPECT_EQ(FileEntry::remove(deep), ENOTDIR);
    EXPECT_TRUE(FileEntry::exists(elsewhere));
}

} // namespace
} // namespace quarry::posix
