#include "platform/posix/ReadableFile.h"

#include "platform/posix/Directory.h"
#include "tests/platform/posix/AsNobody.h"
#include "tests/platform/posix/TempTree.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

using testing::TempTree;

std::string readWhole(ReadableFile& file, std::size_t blockSize) {
    std::string out;
    std::string block(blockSize, '\0');
    std::size_t got = 0;
    while (file.read(block.data(), block.size(), got) == 0 && got > 0) {
        out.append(block, 0, got);
    }
    return out;
}

TEST(ReadableFileTest, ReadsAFileAndALinkToOneInBlocks) {
    TempTree tree;
    const std::string content = "first line\nsecond line\n";
    tree.file("f", content);
    tree.symlink("f", "link");
    Directory dir;
    ASSERT_EQ(dir.open(tree.path()), 0);

    for (const char* name : {"f", "link"}) {
        ReadableFile file;
        ASSERT_EQ(file.openAt(dir.fd(), name), 0) << name;
        EXPECT_EQ(file.size(), static_cast<std::int64_t>(content.size()));
        EXPECT_EQ(readWhole(file, 5), content) << name;
    }
}

TEST(ReadableFileTest, NeverWaitsOnOrReadsWhatIsNoRegularFile) {
    TempTree tree;
    tree.fifo("fifo"); // no writer: a blocking open would hang here
    tree.socket("socket");
    tree.directory("dir");
    tree.symlink("nowhere", "dangling");
    Directory dir;
    ASSERT_EQ(dir.open(tree.path()), 0);
    Directory dev;
    ASSERT_EQ(dev.open("/dev"), 0);

    struct Case {
        int dirFd;
        const char* name;
        int expected;
    };
    const Case cases[] = {
        {dir.fd(), "fifo", EINVAL},     {dir.fd(), "socket", ENXIO},   {dir.fd(), "dir", EISDIR},
        {dir.fd(), "dangling", ENOENT}, {dir.fd(), "missing", ENOENT}, {dev.fd(), "null", EINVAL},
    };
    for (const Case& c : cases) {
        ReadableFile file;
        EXPECT_EQ(file.openAt(c.dirFd, c.name), c.expected) << c.name;
        EXPECT_FALSE(file.isOpen()) << c.name;
    }
}

TEST(ReadableFileTest, UnreadableFileGivesEacces) {
    TempTree tree;
    ASSERT_EQ(chmod(tree.path().c_str(), 0755), 0);
    tree.file("open", "x");
    const std::string closed = tree.file("closed", "secret");
    ASSERT_EQ(chmod(closed.c_str(), 0), 0);
    const int result = testing::runAsNobody([&] {
        Directory dir;
        ReadableFile file;
        if (dir.open(tree.path()) != 0 || file.openAt(dir.fd(), "open") != 0) {
            return 1;
        }
        return file.openAt(dir.fd(), "closed");
    });
    EXPECT_EQ(result, EACCES);
}

TEST(ReadableFileTest, ReadingAClosedFileFails) {
    ReadableFile file;
    char buffer[4];
    std::size_t got = 99;
    EXPECT_EQ(file.read(buffer, sizeof buffer, got), EBADF);
    EXPECT_EQ(got, 0U);
}

} // namespace
} // namespace quarry::posix
