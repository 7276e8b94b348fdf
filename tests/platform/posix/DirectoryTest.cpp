/*
 * Lists temporary trees through Directory and DirectoryListing and checks entry types and raw byte
 * names. It also checks that one listing and one descriptor can be reused across reads, that a
 * read can be cancelled, that openAt refuses symlinks, and which errno each failure gives. Each
 * method returns 0 or an errno value. A listing is filled by read and then walked through
 * entries(), with name or cName giving each entry's name.
 */
#include "platform/posix/Directory.h"

#include "tests/support/AsNobody.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

using testing::TempTree;

// Reads a whole directory into a name-to-type map. It checks that cName and name agree for each
// entry, and compares the map size with the listing size to show that no name repeats.
std::map<std::string, EntryType> readAll(const std::string& path) {
    Directory dir;
    EXPECT_EQ(dir.open(path), 0);
    DirectoryListing listing;
    EXPECT_EQ(dir.read(listing), 0);
    std::map<std::string, EntryType> out;
    for (const DirectoryEntry& e : listing.entries()) {
        EXPECT_EQ(std::string(listing.cName(e)), listing.name(e));
        out.emplace(listing.name(e), e.type);
    }
    EXPECT_EQ(out.size(), listing.size()) << "a name came twice";
    return out;
}

TEST(DirectoryTest, ListsEveryKindOfEntryWithItsTypeAndRawName) {
    TempTree tree;
    tree.file("plain", "x");
    tree.file(".hidden");
    tree.dir("sub");
    tree.symlink("plain", "link");
    tree.fifo("pipe");
    tree.socket("sock");
    // Names holding bytes that are not valid UTF-8, or holding a newline, must come back byte for
    // byte.
    tree.file("bad\xff\xfe-name");
    tree.file("new\nline");

    const auto entries = readAll(tree.root());
    // getdents64 may say DT_UNKNOWN on some file systems; where it knows, it
    // must be right.
    const auto typeOf = [&](const std::string& name) {
        const auto it = entries.find(name);
        return it == entries.end() ? std::optional<EntryType>{} : std::optional{it->second};
    };
    const std::map<std::string, EntryType> expected = {{"plain", EntryType::RegularFile},
                                                       {".hidden", EntryType::RegularFile},
                                                       {"sub", EntryType::Directory},
                                                       {"link", EntryType::Symlink},
                                                       {"pipe", EntryType::Other},
                                                       {"sock", EntryType::Other},
                                                       {"bad\xff\xfe-name", EntryType::RegularFile},
                                                       {"new\nline", EntryType::RegularFile}};
    // Eight names were made, so any extra entry would mean "." or ".." slipped in.
    EXPECT_EQ(entries.size(), expected.size()); // no "." or ".."
    for (const auto& [name, type] : expected) {
        const auto got = typeOf(name);
        ASSERT_TRUE(got.has_value()) << name;
        if (*got != EntryType::Unknown) {
            EXPECT_EQ(*got, type) << name;
        }
    }
}

TEST(DirectoryTest, ReadsALargeDirectoryInOnePassAndReusesTheListing) {
    TempTree tree;
    const std::string big = tree.dir("big");
    // 3000 names of about 203 bytes each come to roughly 600 KB of names, so one read must loop
    // over many buffers.
    const std::string longTail(200, 'n'); // a few hundred names fill one read buffer
    for (int i = 0; i < 3000; ++i) {
        tree.file("big/" + std::to_string(i) + longTail);
    }
    tree.dir("small");
    tree.file("small/only");

    Directory dir;
    DirectoryListing listing;
    ASSERT_EQ(dir.open(big), 0);
    ASSERT_EQ(dir.read(listing), 0);
    std::set<std::string> names;
    for (const DirectoryEntry& e : listing.entries()) {
        names.emplace(listing.name(e));
    }
    EXPECT_EQ(names.size(), 3000U);
    EXPECT_TRUE(names.contains("0" + longTail));
    EXPECT_TRUE(names.contains("2999" + longTail));

    // Reading again from the same descriptor starts from the beginning.
    ASSERT_EQ(dir.read(listing), 0);
    // The count is 3000 again rather than 6000, so the listing was refilled, not appended to.
    EXPECT_EQ(listing.size(), 3000U);
    // A stop gives a listing up between two buffers, keeping what was read.
    const std::atomic<bool> stop{true};
    EXPECT_EQ(dir.read(listing, &stop), ECANCELED);
    EXPECT_LT(listing.size(), 3000U);

    // Opening another path on the same Directory and reading into the same listing must leave only
    // the one new entry and none of the 3000 old ones.
    ASSERT_EQ(dir.open(tree.path("small")), 0);
    ASSERT_EQ(dir.read(listing), 0);
    ASSERT_EQ(listing.size(), 1U);
    EXPECT_EQ(listing.name(listing.entries()[0]), "only");
}

TEST(DirectoryTest, OpenAtEntersDirectoriesButNeverALinkToOne) {
    TempTree tree;
    tree.dir("real");
    tree.symlink("real", "link");
    tree.file("file");

    Directory parent;
    ASSERT_EQ(parent.open(tree.root()), 0);
    Directory child;
    EXPECT_EQ(child.openAt(parent, "real"), 0);
    struct stat st {};
    ASSERT_EQ(stat(tree.path("real").c_str(), &st), 0);
    // The child's device must match what stat reports for the same path, and its mount id must be
    // set.
    EXPECT_EQ(child.device(), st.st_dev);
    EXPECT_NE(child.mountId(), 0U);

    // Either errno counts as refusing the link, and after the failed call the child is closed even
    // though "real" had been opened in it.
    const int linkError = child.openAt(parent, "link");
    EXPECT_TRUE(linkError == ELOOP || linkError == ENOTDIR) << linkError;
    EXPECT_FALSE(child.isOpen());
    EXPECT_EQ(child.openAt(parent, "file"), ENOTDIR);
    EXPECT_EQ(child.openAt(parent, "missing"), ENOENT);
    DirectoryListing listing;
    // A closed Directory reports EBADF on read instead of listing anything.
    EXPECT_EQ(child.read(listing), EBADF);
}

TEST(DirectoryTest, AStartPathThatIsALinkIsFollowed) {
    TempTree tree;
    tree.dir("real");
    tree.file("real/inside");
    const std::string link = tree.symlink("real", "link");
    // readAll opens the link path itself, so finding "inside" shows the start path was followed.
    EXPECT_EQ(readAll(link).count("inside"), 1U);
}

TEST(DirectoryTest, UnreadableDirectoryGivesEacces) {
    TempTree tree;
    // The root is made 0755 so that the nobody user can reach "open" and "closed" at all.
    ASSERT_EQ(chmod(tree.root().c_str(), 0755), 0);
    const std::string open = tree.dir("open");
    const std::string closed = tree.dir("closed");
    ASSERT_EQ(chmod(closed.c_str(), 0), 0);
    // Returns 1 when "open" itself cannot be entered, so only the open of the closed directory can
    // yield the EACCES expected below.
    const int result = testing::runAsNobody([&] {
        Directory dir;
        if (dir.open(open) != 0) {
            return 1; // the tree itself must be reachable
        }
        return dir.open(closed);
    });
    EXPECT_EQ(result, EACCES);
    chmod(closed.c_str(), 0755);
}

} // namespace
} // namespace quarry::posix
