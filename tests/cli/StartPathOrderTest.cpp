/*
 * Checks how start paths are prepared before a run. absoluteStartPath turns a path into an
 * absolute one by text alone, joining it to the given working directory and dropping empty and "."
 * parts. orderStartPaths sorts the marked paths and removes repeated ones.
 */
#include "cli/StartPathOrder.h"

#include <gtest/gtest.h>

namespace quarry::cli {
namespace {

TEST(StartPathOrderTest, MakesPathsAbsoluteByText) {
    struct Case {
        std::string_view path, cwd, expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {".", "/home/u", "/home/u"},
             {"src/", "/home/u", "/home/u/src"},
             {"./a//b/.", "/home/u", "/home/u/a/b"},
             {"../x", "/home/u", "/home/u/../x"}, // ".." is left to the kernel
             {"/usr/", "/home/u", "/usr"},
             {"//srv//share", "/home/u", "/srv/share"},
             {"/", "/home/u", "/"},
             {"/.", "/", "/"},
             {"a", "/", "/a"},
         }) {
        EXPECT_EQ(absoluteStartPath(c.path, c.cwd), c.expected) << c.path;
    }
}

TEST(StartPathOrderTest, SubtreesFirstThenSingleDirectoriesEachSortedByPath) {
    // "/Z" sorts before "/a" and "/z", so the order is by byte value. Every true-marked path comes
    // before every false one, even though "/a+plus" is smaller by text than "/a" would be.
    const std::vector<StartPath> given = {
        {false, "/b"}, {true, "/z"}, {false, "/a+plus"}, {true, "/Z"}, {true, "/a"}};
    const std::vector<StartPath> expected = {
        {true, "/Z"}, {true, "/a"}, {true, "/z"}, {false, "/a+plus"}, {false, "/b"}};
    EXPECT_EQ(orderStartPaths(given), expected);
}

// "/a" comes first marked false, so its later true mark is dropped. The second "/b" is removed,
// but "/b/c" stays although it lies under "/b".
TEST(StartPathOrderTest, APathGivenTwiceKeepsItsFirstMark) {
    const std::vector<StartPath> given = {
        {false, "/a"}, {true, "/a"}, {true, "/b"}, {true, "/b"}, {true, "/b/c"}};
    const std::vector<StartPath> expected = {{true, "/b"}, {true, "/b/c"}, {false, "/a"}};
    EXPECT_EQ(orderStartPaths(given), expected);
}

} // namespace
} // namespace quarry::cli
