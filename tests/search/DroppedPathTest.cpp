/*
 * Checks splitDroppedPath with a folder test that reads a fixed set, so no disk is touched. A path
 * the set names as a folder comes back whole with no name. Any other path is split into its parent
 * and last component, with trailing and repeated slashes dropped, and a relative name gets / as
 * its folder.
 */
#include "search/DroppedPath.h"

#include <set>

#include <gtest/gtest.h>

namespace quarry {
namespace {

TEST(DroppedPath, AFolderIsTakenWholeAnythingElseByItsFolderAndName) {
    const std::set<std::string> folders = {"/", "/home/ann", "/home/ann/My Files"};
    const auto isFolder = [&](const std::string& path) { return folders.contains(path); };
    struct Case {
        std::string dropped;
        DroppedPath expected;
    };
    const Case cases[] = {
        {"/home/ann", {"/home/ann", std::nullopt}},
        {"/home/ann///", {"/home/ann", std::nullopt}},
        {"/", {"/", std::nullopt}},
        {"//", {"/", std::nullopt}},
        {"/home/ann/My Files/a b.txt", {"/home/ann/My Files", "a b.txt"}},
        {"/home/ann/notes.txt/", {"/home/ann", "notes.txt"}},
        {"/vmlinuz", {"/", "vmlinuz"}},
        {"/home/ann/gone/file", {"/home/ann/gone", "file"}}, // missing: Add reports it
        {"relative", {"/", "relative"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitDroppedPath(c.dropped, isFolder), c.expected) << c.dropped;
    }
}

} // namespace
} // namespace quarry
