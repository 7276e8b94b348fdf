/*
 * Checks RequestStartValues against broken-down clock readings built by hand. The date and time
 * fields must copy the reading's calendar fields with the seconds dropped, and every other part of
 * the request must keep its plain defaults.
 */
#include "app/StartValues.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

// Undoes std::tm's offsets: years count from 1900 and months from zero, so reading(2024, 12, ...)
// stores 124 and 11. All other fields stay zero, and nothing is normalised.
std::tm reading(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(StartValues, DateAndTimeComeFromOneClockReading) {
    struct Case {
        std::tm now;
        int year, month, day, hour, minute;
    };
    // The first reading sits one second before midnight and expects 23:59 on the same day. The
    // third carries 31 seconds and still expects minute 30, so seconds are cut off and never
    // rounded up into the next minute or day.
    const Case cases[] = {
        {reading(2024, 12, 24, 23, 59, 59), 2024, 12, 24, 23, 59},
        {reading(2000, 1, 1, 0, 0, 0), 2000, 1, 1, 0, 0},
        {reading(1999, 2, 28, 12, 30, 31), 1999, 2, 28, 12, 30},
    };
    for (const auto& c : cases) {
        const SearchCriteria request = RequestStartValues(c.now);
        EXPECT_EQ(request.date.year, c.year);
        EXPECT_EQ(request.date.month, c.month);
        EXPECT_EQ(request.date.day, c.day);
        EXPECT_EQ(request.time.hour, c.hour);
        EXPECT_EQ(request.time.minute, c.minute);
    }
}

TEST(StartValues, EveryOtherPartOfTheRequestStartsPlain) {
    const SearchCriteria r = RequestStartValues(reading(2024, 6, 1, 8, 5, 0));
    EXPECT_TRUE(r.name.enabled);
    EXPECT_EQ(r.name.patterns, "*.*");
    EXPECT_FALSE(r.date.enabled || r.time.enabled || r.attributes.enabled || r.ea.enabled ||
                 r.size.enabled || r.text.enabled);
    // Joins the three operator characters into one string, so a single check shows that each of
    // them is '='.
    EXPECT_EQ(std::string({r.date.op, r.time.op, r.size.op}), "===");
    for (const TriState state : {r.attributes.readOnly, r.attributes.system, r.attributes.hidden,
                                 r.attributes.archive, r.attributes.hasEas}) {
        EXPECT_EQ(state, TriState::DontCare);
    }
    EXPECT_EQ(r.size.bytes, 4096);
    EXPECT_EQ(r.ea.name, "");
    EXPECT_EQ(r.text.text, "");
    EXPECT_TRUE(r.text.caseSensitive);
}

} // namespace
} // namespace quarry
