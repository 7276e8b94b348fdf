#include "engine/XattrPrefetch.h"

#include "platform/posix/Directory.h"
#include "tests/support/TempTree.h"

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace quarry {
namespace {

using testing::TempTree;

// Files "f0" to "f<count - 1>": every fifth keeps the system bit in
// user.DOSATTRIB, every seventh has an EA; plus a directory and a name the
// pattern "f*" misses.
class XattrPrefetchTest : public ::testing::Test {
protected:
    void makeFiles(int count) {
        tree.dir("f-dir");
        tree.file("other");
        for (int i = 0; i < count; ++i) {
            const std::string name = "f" + std::to_string(i);
            tree.file(name);
            if (i % 5 == 0 && testing::setXattr(tree.path(name), "user.DOSATTRIB", "0x4") != 0)
                GTEST_SKIP() << "no user xattrs here";
            if (i % 7 == 0) {
                ASSERT_EQ(testing::setXattr(tree.path(name), "user.x", "1"), 0);
            }
        }
        ASSERT_EQ(dir.open(tree.root()), 0);
        ASSERT_EQ(dir.read(listing), 0);
    }

    XattrPrefetch::Batch batch() const {
        return {dir.fd(), false, tree.root() + "/", &listing, &pattern};
    }

    /// Takes every entry, from the last when backwards, and checks what the
    /// thread read; returns how many it had read.
    int takeAll(XattrPrefetch& prefetch, bool backwards) {
        int read = 0;
        const std::size_t size = listing.size();
        for (std::size_t n = 0; n < size; ++n) {
            const std::size_t i = backwards ? size - 1 - n : n;
            const std::string_view name = listing.name(listing.entries()[i]);
            const PrefetchedXattrs* facts = prefetch.take(i);
            if (facts == nullptr)
                continue;
            ++read;
            EXPECT_TRUE(name.starts_with("f") && name != "f-dir") << name;
            const int number = std::stoi(std::string(name.substr(1)));
            if (number % 7 == 0) {
                EXPECT_EQ(facts->kind, PrefetchedXattrs::Kind::AskAgain) << name;
            } else {
                EXPECT_EQ(facts->kind, PrefetchedXattrs::Kind::Ready) << name;
                EXPECT_EQ(facts->listError, 0) << name;
                EXPECT_EQ(facts->storedBits, number % 5 == 0 ? 4U : 0U) << name;
            }
        }
        return read;
    }

    TempTree tree;
    posix::Directory dir;
    posix::DirectoryListing listing;
    const WildcardPattern pattern{"f*"};
};

// Each candidate is read once, by whichever side comes to it first; the
// thread never reads what the caller took, nor what is no candidate.
TEST_F(XattrPrefetchTest, EachCandidateIsReadByTheThreadOrLeftToTheCaller) {
    ASSERT_NO_FATAL_FAILURE(makeFiles(400));
    if (IsSkipped())
        return;
    XattrPrefetch prefetch;
    ASSERT_TRUE(prefetch.start(batch()));
    takeAll(prefetch, false);
    prefetch.finish();

    // Given time, the thread reads them all; the caller then meets it from the
    // other end.
    ASSERT_TRUE(prefetch.start(batch()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_GT(takeAll(prefetch, true), 0);
    prefetch.finish();
    EXPECT_FALSE(prefetch.active());
}

// A stop leaves a batch half read: finish makes the thread let go at once,
// the next batch is read whole, and a batch still running when the object
// goes is given up too.
TEST_F(XattrPrefetchTest, FinishGivesUpAHalfReadBatch) {
    ASSERT_NO_FATAL_FAILURE(makeFiles(3000));
    if (IsSkipped())
        return;
    XattrPrefetch prefetch;
    ASSERT_TRUE(prefetch.start(batch()));
    prefetch.finish();
    ASSERT_TRUE(prefetch.start(batch()));
    takeAll(prefetch, false);
    prefetch.finish();
    ASSERT_TRUE(prefetch.start(batch()));
}

// Directories of a few files each, with pauses long enough for the thread to
// fall asleep between them: every hand-over must wake the other side, or the
// walk waits for ever.
TEST_F(XattrPrefetchTest, ShortBatchesAndPausesNeverLoseAWakeUp) {
    ASSERT_NO_FATAL_FAILURE(makeFiles(1));
    if (IsSkipped())
        return;
    XattrPrefetch prefetch;
    for (int round = 0; round < 3000; ++round) {
        ASSERT_TRUE(prefetch.start(batch()));
        if (round % 2 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(round % 5 * 100));
        takeAll(prefetch, round % 3 == 0);
        prefetch.finish();
    }
}

} // namespace
} // namespace quarry
