/*
 * Checks SortOrder's comparison rule for each column, its starting state and its command-to-column
 * mapping, then the row order SortKeys produces. Each comparison case runs on a fresh SortOrder in
 * three ways: as given, swapped, which must negate the result, and after toggleAscending, which
 * must negate it too. sign reduces compare's results to -1, 0 or 1. The sorted helper adds records
 * to SortKeys in list order, so the rows it returns are indexes into that list, which shows
 * whether equal keys keep their order.
 */
#include "results/SortOrder.h"

#include "resources/ControlIds.h"
#include "results/SortKeys.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quarry {
namespace {

// 2^30 = 1,073,741,824. 3 GiB exceeds the signed 32-bit maximum and 4 GiB + 1 needs bit 32, which
// the size cases rely on.
constexpr std::uint64_t GiB = 1024ULL * 1024 * 1024;

/// A record of `name` in a folder named `folder`, with the other keys given.
ResultRecord record(const std::string& name, std::uint64_t size = 0,
                    std::optional<std::uint64_t> eaSize = 0, RecordDate date = {2024, 1, 1},
                    RecordTime time = {12, 0, 0}, const std::string& folder = "/data/") {
    // The path is the folder followed by the name, and only the keys given here are set. An eaSize
    // of nullopt is the N/A case.
    ResultRecord made(folder + name);
    made.size = size;
    made.eaSize = eaSize;
    made.date = date;
    made.time = time;
    return made;
}

int sign(int value) {
    // Subtracting the two comparisons gives -1, 0 or 1: for -7 it is 0 - 1 = -1, for 12 it is 1 -
    // 0 = 1.
    return (value > 0) - (value < 0);
}

struct Comparison {
    const char* what;
    ResultColumn column;
    ResultRecord first;
    ResultRecord second;
    int expected; ///< ascending: -1 first before second, 0 equal, 1 after
};

TEST(SortOrderTest, ComparesEachColumnAsItsRuleSays) {
    // The Name cases fit folding a-z to capitals. '_' (0x5F) lies after A-Z (0x41-0x5A) but before
    // a (0x61), so _x sorts after ax only under Name. Text compares raw bytes, so B (0x42)
    // precedes a (0x61). Unsigned bytes put 0xE9 after z (0x7A). Full Path folds /b/z and /A/a to
    // /B/Z and /A/A, so the first comes after.
    const Comparison cases[] = {
        {"Name folds a-z: small a before capital B", ResultColumn::Name, record("apple"),
         record("Banana"), -1},
        {"Text takes names as stored: capital B before small a", ResultColumn::Text,
         record("apple"), record("Banana"), 1},
        {"Name: letters differing in case only are equal", ResultColumn::Name, record("ReadMe"),
         record("README"), 0},
        {"Name: only a-z are folded, so '_' sorts after the letters", ResultColumn::Name,
         record("_x"), record("ax"), 1},
        {"Text: '_' before small letters", ResultColumn::Text, record("_x"), record("ax"), -1},
        {"Name: a prefix comes first", ResultColumn::Name, record("abc"), record("abcd"), -1},
        {"Name: bytes compare unsigned", ResultColumn::Name, record("\xE9t\xE9"), record("zeta"),
         1},
        {"Name ignores the folder", ResultColumn::Name, record("a", 0, 0, {}, {}, "/z/"),
         record("b", 0, 0, {}, {}, "/a/"), -1},
        {"Full Path folds like Name", ResultColumn::FullPath, record("z", 0, 0, {}, {}, "/b/"),
         record("a", 0, 0, {}, {}, "/A/"), 1},
        {"Date: year before month before day", ResultColumn::Date, record("a", 0, 0, {2024, 1, 31}),
         record("b", 0, 0, {2023, 12, 31}), 1},
        {"Date: equal dates", ResultColumn::Date, record("a", 0, 0, {2020, 2, 29}),
         record("b", 0, 0, {2020, 2, 29}), 0},
        {"Time: hours before minutes before seconds", ResultColumn::Time,
         record("a", 0, 0, {}, {9, 59, 59}), record("b", 0, 0, {}, {10, 0, 1}), -1},
        {"Size above 2 GiB is larger, not negative", ResultColumn::Size, record("a", 3 * GiB),
         record("b", 1), 1},
        {"Size above 4 GiB keeps its high bits", ResultColumn::Size, record("a", 4 * GiB + 1),
         record("b", 2), 1},
        {"Size: sizes past 32 bits compare in full", ResultColumn::Size, record("a", 5 * GiB),
         record("b", 6 * GiB), -1},
        {"EA Size: N/A counts as 0", ResultColumn::EaSize, record("a", 0, std::nullopt),
         record("b", 0, 0), 0},
        {"EA Size: N/A before 1", ResultColumn::EaSize, record("a", 0, std::nullopt),
         record("b", 0, 1), -1},
        {"EA Size: numbers, not texts (9 before 10)", ResultColumn::EaSize, record("a", 0, 9),
         record("b", 0, 10), -1},
    };
    for (const Comparison& c : cases) {
        // A fresh order starts ascending for each case, as the next test checks.
        SortOrder order;
        order.setColumn(c.column);
        EXPECT_EQ(sign(order.compare(c.first, c.second)), c.expected) << c.what;
        EXPECT_EQ(sign(order.compare(c.second, c.first)), -c.expected) << c.what << " (swapped)";
        order.toggleAscending();
        // Descending must reverse the result, and equal cases stay equal.
        EXPECT_EQ(sign(order.compare(c.first, c.second)), -c.expected) << c.what << " (descending)";
    }
}

TEST(SortOrderTest, StartsWithNameAscendingAndMapsTheSortCommands) {
    const SortOrder order;
    EXPECT_EQ(order.column(), ResultColumn::Name);
    EXPECT_TRUE(order.ascending());
    EXPECT_EQ(SortOrder::columnOfCommand(ids::menu::SortByName), ResultColumn::Name);
    EXPECT_EQ(SortOrder::columnOfCommand(ids::menu::SortByEaSize), ResultColumn::EaSize);
    EXPECT_EQ(SortOrder::columnOfCommand(ids::menu::SortByText), ResultColumn::Text);
    // SortAscending is a sort command but names no column, so it maps to nullopt.
    EXPECT_EQ(SortOrder::columnOfCommand(ids::menu::SortAscending), std::nullopt);
}

/// Sorted rows of `records` by `column`.
std::vector<std::uint32_t> sorted(const std::vector<ResultRecord>& records, ResultColumn column,
                                  bool ascending) {
    // Rows are numbered in the order add is called, starting at 0.
    SortKeys keys(column);
    for (const ResultRecord& each : records) {
        keys.add(each);
    }
    return keys.sortedRows(ascending);
}

TEST(SortOrderTest, EqualKeysKeepTheirOrderInBothDirections) {
    // Rows 0, 2 and 3 share a size; long names share their first eight bytes.
    const std::vector<ResultRecord> records = {record("same-prefix-b", 7), record("x", 1),
                                               record("SAME-PREFIX-A", 7),
                                               record("same-prefix-a", 7)};
    using Rows = std::vector<std::uint32_t>;
    // Rows 0, 2 and 3 tie on size 7 and keep the order 0, 2, 3 in both directions; only row 1
    // moves.
    EXPECT_EQ(sorted(records, ResultColumn::Size, true), (Rows{1, 0, 2, 3}));
    EXPECT_EQ(sorted(records, ResultColumn::Size, false), (Rows{0, 2, 3, 1}));
    // Folded, rows 2 and 3 have equal names and keep their order. The comparison must reach past
    // the shared first eight bytes to put them before same-prefix-b. Descending puts x first but
    // keeps 2 before 3.
    EXPECT_EQ(sorted(records, ResultColumn::Name, true), (Rows{2, 3, 0, 1}));
    EXPECT_EQ(sorted(records, ResultColumn::Name, false), (Rows{1, 0, 2, 3}));
    // Unfolded, capital S (0x53) precedes small s (0x73), so row 2 comes before row 3 by its key,
    // not as a tie.
    EXPECT_EQ(sorted(records, ResultColumn::Text, true), (Rows{2, 3, 0, 1}));
    EXPECT_EQ(sorted({}, ResultColumn::Name, true), Rows{});
}

} // namespace
} // namespace quarry
