/*
 * Checks that LocalTime::convert, which keeps a cache, always yields the same broken-down local
 * time as localtime_r. The checks cover fixed edge instants and random ones in several zones.
 * ZoneScope sets TZ for a scope and restores it afterwards. A fresh LocalTime is built after each
 * zone is set, and zones not installed on the machine are skipped.
 */
#include "platform/posix/LocalTime.h"

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

/// Sets TZ for one test and puts the old value back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ"); old != nullptr) {
            // The old value is copied before setenv, which may invalidate the pointer getenv
            // returned.
            old_ = old;
            hadOld_ = true;
        }
        setenv("TZ", zone, 1);
        // tzset makes localtime_r use the new TZ at once, since localtime_r need not re-read the
        // environment itself.
        tzset();
    }
    ~ZoneScope() {
        if (hadOld_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::string old_;
    bool hadOld_ = false;
};

// Only installed zone files count, so a missing zone skips that zone rather than failing.
bool zoneInstalled(const std::string& zone) {
    struct stat st {};
    return stat(("/usr/share/zoneinfo/" + zone).c_str(), &st) == 0;
}

void expectSameAsLibc(LocalTime& clock, std::int64_t t, const char* zone) {
    const auto tt = static_cast<time_t>(t);
    struct tm tm {};
    ASSERT_NE(localtime_r(&tt, &tm), nullptr);
    const DateTime got = clock.convert(t);
    // struct tm counts years from 1900 and months from 0, hence the offsets before comparing.
    EXPECT_EQ(got.year, tm.tm_year + 1900) << zone << " t=" << t;
    EXPECT_EQ(got.month, tm.tm_mon + 1) << zone << " t=" << t;
    EXPECT_EQ(got.day, tm.tm_mday) << zone << " t=" << t;
    EXPECT_EQ(got.hour, tm.tm_hour) << zone << " t=" << t;
    EXPECT_EQ(got.minute, tm.tm_min) << zone << " t=" << t;
    EXPECT_EQ(got.second, tm.tm_sec) << zone << " t=" << t;
}

// The cache must never give another answer than localtime_r: around zone
// changes (whole, half and quarter hours), before 1970, past 2038, and in a
// zone that counts leap seconds.
TEST(LocalTimeTest, AgreesWithLocaltimeEverywhere) {
    const std::vector<std::int64_t> edges = {
        0,          -1,         -86401,     1711846799, 1711846800, 1711850399,  1711850400,
        1729987199, 1729987200, 1729990800, 951782400,  4102444800, -2208988800, 1700000001};
    // A fixed seed makes the random instants, and so any failure, repeat from run to run.
    std::mt19937_64 random(42);
    // The range reaches both below zero and past the 32-bit signed limit.
    std::uniform_int_distribution<std::int64_t> anyTime(-2500000000LL, 4200000000LL);
    std::uniform_int_distribution<std::int64_t> nearby(-7200, 7200);

    for (const char* zone : {"UTC", "Europe/Berlin", "America/St_Johns", "Australia/Lord_Howe",
                             "Asia/Kathmandu", "America/Sao_Paulo", "right/Europe/Berlin"}) {
        if (!zoneInstalled(zone)) {
            continue;
        }
        ZoneScope scope(zone);
        // The clock is created inside the scope, so it starts with the zone just set.
        LocalTime clock;
        for (const std::int64_t t : edges) {
            // Each edge is probed from three seconds before to three after, covering both sides of
            // a change.
            for (std::int64_t d = -3; d <= 3; ++d) {
                expectSameAsLibc(clock, t + d, zone);
            }
        }
        for (int i = 0; i < 3000; ++i) {
            const std::int64_t t = anyTime(random);
            expectSameAsLibc(clock, t, zone);
            expectSameAsLibc(clock, t + nearby(random), zone); // a cache hit, mostly
        }
    }
}

} // namespace
} // namespace quarry::posix
