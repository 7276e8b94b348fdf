/*
 * Tests that splitPatterns cuts a pattern list at each '|', keeping duplicates and empty pieces in
 * order.
 */
#include "engine/PatternSplit.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

using Pieces = std::vector<std::string>;

TEST(PatternSplitTest, KeepsEveryPieceInOrderEmptyOnesIncluded) {
    EXPECT_EQ(splitPatterns("*.*"), Pieces{"*.*"});
    EXPECT_EQ(splitPatterns("*.c|*.h"), (Pieces{"*.c", "*.h"}));
    EXPECT_EQ(splitPatterns("*.c|*.c"), (Pieces{"*.c", "*.c"}));
    EXPECT_EQ(splitPatterns("*.c|"), (Pieces{"*.c", ""}));
    // A leading, trailing or doubled bar yields an empty piece at that place.
    EXPECT_EQ(splitPatterns("|a||b"), (Pieces{"", "a", "", "b"}));
    // An empty input gives one empty piece, not none.
    EXPECT_EQ(splitPatterns(""), Pieces{""});
}

} // namespace
} // namespace quarry
