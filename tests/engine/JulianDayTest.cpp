#include "engine/JulianDay.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

TEST(JulianDayTest, KnownDayNumbers) {
    EXPECT_EQ(julianDayNumber(2000, 1, 1), 2451545);
    EXPECT_EQ(julianDayNumber(1970, 1, 1), 2440588);
    // The calendar changes after 2 September 1752: Julian up to it, Gregorian after.
    EXPECT_EQ(julianDayNumber(1752, 9, 2), 2361221);
    EXPECT_EQ(julianDayNumber(1752, 9, 14), 2361222);
    EXPECT_EQ(julianDayNumber(1582, 10, 15), 2299171); // Julian reckoning here
}

struct SameDay {
    int y1, m1, d1, y2, m2, d2;
};

TEST(JulianDayTest, OutOfRangeValuesRollOver) {
    const SameDay cases[] = {
        {1996, 2, 31, 1996, 3, 2},                            // leap year
        {1995, 2, 29, 1995, 3, 1}, {1900, 2, 29, 1900, 3, 1}, // Gregorian: 1900 is no leap year
        {1999, 13, 1, 2000, 1, 1}, {2000, 0, 1, 1999, 12, 1}, {2000, 3, 0, 2000, 2, 29},
        {2023, 25, 1, 2025, 1, 1}, {2023, 4, 31, 2023, 5, 1},
    };
    for (const SameDay& c : cases) {
        EXPECT_EQ(julianDayNumber(c.y1, c.m1, c.d1), julianDayNumber(c.y2, c.m2, c.d2))
            << c.y1 << "-" << c.m1 << "-" << c.d1;
    }
    // Julian: 1700 is a leap year, so 29 February exists.
    EXPECT_EQ(julianDayNumber(1700, 3, 1) - julianDayNumber(1700, 2, 29), 1);
}

} // namespace
} // namespace quarry
