#include "platform/posix/FileEntry.h"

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

} // namespace
} // namespace quarry::posix
