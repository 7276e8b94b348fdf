/*
 * Checks that sortStartPaths puts the checked paths before the unchecked ones, and each group in
 * byte order.
 */
#include "engine/StartPath.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

TEST(StartPathTest, SortsLikeTheStartPathList) {
    std::vector<StartPath> paths = {
        {false, "/a"},     {true, "/usr"}, {true, "/home/\xC3\xA4"},
        {true, "/home/z"}, {false, "/"},   {true, "/Home"},
    };
    sortStartPaths(paths);
    // Byte order: 'H' sorts before 'h', and bytes above 127 sort after 'z'.
    const std::vector<StartPath> expected = {
        {true, "/Home"}, {true, "/home/z"}, {true, "/home/\xC3\xA4"},
        {true, "/usr"},  {false, "/"},      {false, "/a"},
    };
    EXPECT_EQ(paths, expected);
}

} // namespace
} // namespace quarry
