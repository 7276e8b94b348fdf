/*
 * Checks that readEntryFacts, given a directory descriptor and an entry name, classifies each kind
 * of entry and follows symlinks for type and size. It must report the errno of entries it cannot
 * reach, and it marks only regular files and links to them as candidates. readOpenFileFacts on an
 * opened file must agree with the entry's own facts, and sizes past 4 GiB must come through whole.
 */
#include "platform/posix/EntryFacts.h"

#include "platform/posix/Directory.h"
#include "tests/support/TempTree.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

using testing::TempTree;

class EntryFactsTest : public ::testing::Test {
protected:
    // Each test reads entries by name relative to the tree root opened here.
    void SetUp() override { ASSERT_EQ(dir.open(tree.root()), 0); }

    // Reads one entry's facts and checks the return code. On failure the facts still carry a kind
    // and an error, as AVanishedEntryGivesItsErrno shows.
    EntryFacts factsOf(const char* name, int expectedResult = 0) {
        EntryFacts facts;
        EXPECT_EQ(readEntryFacts(dir.fd(), name, clock, facts), expectedResult) << name;
        return facts;
    }

    TempTree tree;
    Directory dir;
    LocalTime clock;
};

TEST_F(EntryFactsTest, TellsEachKindAndOnlyFilesAreCandidates) {
    tree.file("file", "12345");
    tree.dir("dir");
    tree.symlink("file", "link-to-file");
    tree.symlink("dir", "link-to-dir");
    tree.symlink("nowhere", "dangling");
    // The two links point at each other, so following either one fails with ELOOP.
    tree.symlink("loop-b", "loop-a");
    tree.symlink("loop-a", "loop-b");
    tree.fifo("fifo");
    tree.symlink("fifo", "link-to-fifo");
    tree.socket("socket");

    struct Case {
        const char* name;
        EntryKind kind;
        int error;
    };
    // Broken links are Missing with the errno of the failed lookup, and a link to a fifo counts as
    // Other just like the fifo itself.
    const std::vector<Case> cases = {
        {"file", EntryKind::RegularFile, 0},   {"link-to-file", EntryKind::LinkToRegularFile, 0},
        {"dir", EntryKind::Directory, 0},      {"link-to-dir", EntryKind::LinkToDirectory, 0},
        {"fifo", EntryKind::Other, 0},         {"link-to-fifo", EntryKind::Other, 0},
        {"socket", EntryKind::Other, 0},       {"dangling", EntryKind::Missing, ENOENT},
        {"loop-a", EntryKind::Missing, ELOOP},
    };
    for (const Case& c : cases) {
        const EntryFacts facts = factsOf(c.name);
        EXPECT_EQ(facts.kind, c.kind) << c.name;
        EXPECT_EQ(facts.error, c.error) << c.name;
        EXPECT_EQ(facts.isCandidate(),
                  c.kind == EntryKind::RegularFile || c.kind == EntryKind::LinkToRegularFile)
            << c.name;
    }
    // A link shows the size of the file it points at, not its own.
    EXPECT_EQ(factsOf("link-to-file").size, 5);
}

TEST_F(EntryFactsTest, AVanishedEntryGivesItsErrno) {
    const EntryFacts facts = factsOf("gone", ENOENT);
    EXPECT_EQ(facts.kind, EntryKind::Missing);
    EXPECT_EQ(facts.error, ENOENT);
}

TEST_F(EntryFactsTest, DeviceNodeIsNeverACandidate) {
    if (mknod(tree.path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "mknod not permitted here";
    }
    EXPECT_EQ(factsOf("null").kind, EntryKind::Other);
}

TEST_F(EntryFactsTest, LastWriteIsLocalTimeToTheSecond) {
    const std::string path = tree.file("dated");
    // 1700000001 mod 60 is 21, which is the second checked below directly instead of through
    // expected.tm_sec.
    const time_t when = 1700000001; // an odd second: no 2-second steps
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    struct tm expected {};
    ASSERT_NE(localtime_r(&when, &expected), nullptr);

    const DateTime got = factsOf("dated").lastWrite;
    // struct tm counts years from 1900 and months from 0, so both are shifted before comparing.
    EXPECT_EQ(got.year, expected.tm_year + 1900);
    EXPECT_EQ(got.month, expected.tm_mon + 1);
    EXPECT_EQ(got.day, expected.tm_mday);
    EXPECT_EQ(got.hour, expected.tm_hour);
    EXPECT_EQ(got.minute, expected.tm_min);
    EXPECT_EQ(got.second, 21);
}

// The text test takes a file's facts from the file it has opened: they must be
// those the entry gives.
TEST_F(EntryFactsTest, AnOpenFileHasTheFactsOfItsEntry) {
    const std::string path = tree.file("dated", "contents");
    // Mode 0444 and a set time give the two sets of facts specific values to agree on.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const timespec times[2] = {{1700000001, 0}, {1700000001, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ReadableFile file;
    ASSERT_EQ(file.openAt(dir.fd(), "dated"), 0);

    EntryFacts opened;
    readOpenFileFacts(file, clock, opened);
    const EntryFacts listed = factsOf("dated");
    EXPECT_EQ(opened.kind, EntryKind::RegularFile);
    EXPECT_EQ(opened.mode, listed.mode);
    EXPECT_EQ(opened.size, listed.size);
    EXPECT_EQ(opened.lastWrite.day, listed.lastWrite.day);
    EXPECT_EQ(opened.lastWrite.hour, listed.lastWrite.hour);
    EXPECT_EQ(opened.lastWrite.second, listed.lastWrite.second);
}

TEST_F(EntryFactsTest, SparseFileOver4GiBHasItsFullSize) {
    const std::string path = tree.file("sparse");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // 5 << 30 is 5368709120, and adding 7 gives 5368709127, which does not fit in 32 bits, so a
    // size cut to 32 bits would come back wrong.
    constexpr off_t FiveGiB = off_t{5} << 30;
    // ftruncate extends the file without writing any data.
    const int truncated = ftruncate(fd, FiveGiB + 7);
    ::close(fd);
    if (truncated != 0) {
        GTEST_SKIP() << "the file system refuses a 5 GiB file";
    }
    const EntryFacts facts = factsOf("sparse");
    EXPECT_EQ(facts.size, FiveGiB + 7);
    // The entry's device must equal the device of the directory it was read through.
    EXPECT_EQ(facts.device, dir.device());
}

} // namespace
} // namespace quarry::posix
