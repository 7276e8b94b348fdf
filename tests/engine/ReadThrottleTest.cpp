#include "engine/ReadThrottle.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

/// Runs one look's worth of pieces, `slept` of them slept in, one helper at a
/// time, and returns the limit after it.
unsigned afterALook(ReadThrottle& throttle, unsigned slept) {
    for (unsigned i = 0; i < ReadThrottle::PiecesPerLook; ++i) {
        EXPECT_TRUE(throttle.mayStartPiece());
        throttle.pieceStarted();
        (void)throttle.pieceEnded(i < slept);
    }
    return throttle.limit();
}

// Every helper works while one piece in eight or more waits for the disk;
// fewer, the warm limit holds. Off, every helper always works.
TEST(ReadThrottleTest, TheLimitFollowsTheShareOfPiecesThatWaited) {
    struct Look {
        unsigned slept;
        unsigned limit;
    };
    const Look looks[] = {{0, 2}, {3, 2}, {4, 8}, {32, 8}, {1, 2}};
    ReadThrottle throttle(8, 2, ReadThrottle::Mode::Measure);
    EXPECT_EQ(throttle.limit(), 8U); // until the first look
    for (const Look& look : looks)
        EXPECT_EQ(afterALook(throttle, look.slept), look.limit) << look.slept << " slept";

    ReadThrottle off(8, 2, ReadThrottle::Mode::Off);
    EXPECT_EQ(afterALook(off, 0), 8U);
}

TEST(ReadThrottleTest, HelpersBeyondTheLimitWaitAndARiseLetsThemIn) {
    ReadThrottle throttle(4, 1, ReadThrottle::Mode::Measure);
    ASSERT_EQ(afterALook(throttle, 0), 1U);
    throttle.pieceStarted();
    EXPECT_FALSE(throttle.mayStartPiece());
    bool rose = false;
    for (unsigned i = 0; i < ReadThrottle::PiecesPerLook; ++i) {
        rose = throttle.pieceEnded(true);
        throttle.pieceStarted();
    }
    EXPECT_TRUE(rose);
    EXPECT_TRUE(throttle.mayStartPiece());
}

} // namespace
} // namespace quarry
