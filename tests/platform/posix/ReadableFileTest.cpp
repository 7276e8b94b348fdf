/*
 * Tests ReadableFile, which opens a name relative to a directory descriptor and reports size, mode
 * and last-write time. readWhole drains it in fixed blocks until read returns 0 or fails. The
 * tests follow a symlink, read a file that grew after open, and read a /proc file that reports
 * size 0. They also refuse FIFOs, sockets, directories and devices without blocking, get EACCES as
 * nobody, and fail a read on a file never opened.
 */
#include "platform/posix/ReadableFile.h"

#include "platform/posix/Directory.h"
#include "tests/support/AsNobody.h"
#include "tests/support/TempTree.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

using testing::TempTree;

std::string readWhole(ReadableFile& file, std::size_t blockSize) {
    std::string out;
    std::string block(blockSize, '\0');
    for (;;) {
        const ErrnoOr<std::size_t> got = file.read(block.data(), block.size());
        // An error also ends the loop, so the result is whatever was read before it.
        if (!got.ok() || got.value() == 0) {
            break;
        }
        // Only the bytes read are appended. The 23-byte content in 5-byte blocks reads as four
        // full blocks and one of 3.
        out.append(block, 0, got.value());
    }
    return out;
}

TEST(ReadableFileTest, ReadsAFileAndALinkToOneInBlocks) {
    TempTree tree;
    const std::string content = "first line\nsecond line\n";
    tree.file("f", content);
    tree.symlink("f", "link");
    Directory dir;
    ASSERT_EQ(dir.open(tree.root()), 0);

    // UTIME_OMIT leaves the access time alone; the modification time becomes 1'000'000'000
    // seconds, 0 ns.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
    ASSERT_EQ(utimensat(dir.fd(), "f", times, 0), 0);

    // The link is followed, so it reports the same size, mode and time as the file.
    for (const char* name : {"f", "link"}) {
        ReadableFile file;
        ASSERT_EQ(file.openAt(dir.fd(), name), 0) << name;
        EXPECT_EQ(file.size(), static_cast<std::int64_t>(content.size()));
        EXPECT_TRUE(S_ISREG(file.mode())) << name;
        EXPECT_EQ(file.lastWrite(), 1'000'000'000) << name;
        EXPECT_EQ(readWhole(file, 5), content) << name;
    }
}

// The end is taken from the size seen at open only where that size means
// something: a file that grew is read to its new end, and a /proc file (size
// 0, served in pieces) to its last piece.
TEST(ReadableFileTest, ReadsToTheEndWhateverTheSizeAtOpenSaid) {
    TempTree tree;
    const std::string path = tree.file("grows", "abcdef");
    Directory dir;
    ASSERT_EQ(dir.open(tree.root()), 0);
    ReadableFile file;
    ASSERT_EQ(file.openAt(dir.fd(), "grows"), 0);
    // Six bytes at open plus five appended afterwards: all 11 must be read.
    std::ofstream(path, std::ios::app) << "ghijk";
    EXPECT_EQ(readWhole(file, 4), "abcdefghijk");

    std::ifstream in("/proc/self/mountinfo");
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(expected.size(), 0U);
    Directory proc;
    ASSERT_EQ(proc.open("/proc/self"), 0);
    ASSERT_EQ(file.openAt(proc.fd(), "mountinfo"), 0);
    // The size at open is 0, yet the whole /proc content is still read.
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(readWhole(file, 64 * 1024), expected);
}

TEST(ReadableFileTest, NeverWaitsOnOrReadsWhatIsNoRegularFile) {
    TempTree tree;
    tree.fifo("fifo"); // no writer: a blocking open would hang here
    tree.socket("socket");
    tree.dir("dir");
    tree.symlink("nowhere", "dangling");
    Directory dir;
    ASSERT_EQ(dir.open(tree.root()), 0);
    Directory dev;
    ASSERT_EQ(dev.open("/dev"), 0);

    struct Case {
        int dirFd;
        const char* name;
        int expected;
    };
    // The FIFO has no writer and the character device is /dev/null. Both give EINVAL at once, and
    // the socket gives ENXIO. The dangling link gives ENOENT, because the link is followed.
    const Case cases[] = {
        {dir.fd(), "fifo", EINVAL},     {dir.fd(), "socket", ENXIO},   {dir.fd(), "dir", EISDIR},
        {dir.fd(), "dangling", ENOENT}, {dir.fd(), "missing", ENOENT}, {dev.fd(), "null", EINVAL},
    };
    for (const Case& c : cases) {
        ReadableFile file;
        EXPECT_EQ(file.openAt(c.dirFd, c.name), c.expected) << c.name;
        // A failed open leaves the object closed.
        EXPECT_FALSE(file.isOpen()) << c.name;
    }
}

TEST(ReadableFileTest, UnreadableFileGivesEacces) {
    TempTree tree;
    // The root is opened to others so that nobody can reach both files; "closed" has mode 0.
    ASSERT_EQ(chmod(tree.root().c_str(), 0755), 0);
    tree.file("open", "x");
    const std::string closed = tree.file("closed", "secret");
    ASSERT_EQ(chmod(closed.c_str(), 0), 0);
    const int result = testing::runAsNobody([&] {
        Directory dir;
        ReadableFile file;
        // 1, which is not EACCES, marks a failure to open the directory or the readable file.
        if (dir.open(tree.root()) != 0 || file.openAt(dir.fd(), "open") != 0) {
            return 1;
        }
        return file.openAt(dir.fd(), "closed");
    });
    EXPECT_EQ(result, EACCES);
}

TEST(ReadableFileTest, ReadingAClosedFileFails) {
    ReadableFile file;
    char buffer[4];
    const ErrnoOr<std::size_t> got = file.read(buffer, sizeof buffer);
    // Besides EBADF, the result carries 0 as its value.
    EXPECT_EQ(got.error(), EBADF);
    EXPECT_EQ(got.value(), 0U);
}

} // namespace
} // namespace quarry::posix
