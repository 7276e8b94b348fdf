#include "platform/posix/LocalTime.h"

namespace quarry::posix {

namespace {

constexpr std::int64_t SecondsPerHour = 3600;
constexpr std::int64_t SecondsPerDay = 86400;

// Floor division: times before 1970 are negative.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) noexcept {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Proleptic Gregorian date of a day count since 1970-01-01 (H. Hinnant's
// civil_from_days), so a cached UTC offset turns into a date without libc.
void civilFromDays(std::int64_t days, DateTime& out) noexcept {
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    out.year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    out.month = static_cast<int>(month);
    out.day = static_cast<int>(day);
}

DateTime fromTm(const struct tm& tm) noexcept {
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool libcLocalTime(std::int64_t t, struct tm& tm) noexcept {
    const auto tt = static_cast<std::time_t>(t);
    return localtime_r(&tt, &tm) != nullptr;
}

DateTime withOffset(std::int64_t t, long offset) noexcept {
    const std::int64_t local = t + offset;
    const std::int64_t days = floorDiv(local, SecondsPerDay);
    const std::int64_t secondOfDay = local - days * SecondsPerDay;
    DateTime out;
    civilFromDays(days, out);
    out.hour = static_cast<int>(secondOfDay / 3600);
    out.minute = static_cast<int>(secondOfDay / 60 % 60);
    out.second = static_cast<int>(secondOfDay % 60);
    return out;
}

bool operator==(const DateTime& a, const DateTime& b) noexcept {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

// Times this far out are left to libc alone, so the hour arithmetic cannot
// overflow.
constexpr std::int64_t CacheLimit = std::int64_t{1} << 50;

} // namespace

LocalTime::LocalTime() {
    tzset();
}

DateTime LocalTime::convert(std::int64_t t) {
    struct tm tm {};
    if (t <= -CacheLimit || t >= CacheLimit) {
        return libcLocalTime(t, tm) ? fromTm(tm) : DateTime{};
    }
    const std::int64_t hour = floorDiv(t, SecondsPerHour);
    Slot& slot = slots_.at(static_cast<std::uint64_t>(hour) % SlotCount);
    if (slot.hour != hour) {
        // An hour is cached only when its offset is the same at both ends and
        // the arithmetic agrees with libc (zones that count leap seconds do
        // not); other hours go to localtime_r every time.
        const std::int64_t start = hour * SecondsPerHour;
        struct tm last {};
        if (!libcLocalTime(start, tm) || !libcLocalTime(start + SecondsPerHour - 1, last) ||
            tm.tm_gmtoff != last.tm_gmtoff || !(withOffset(start, tm.tm_gmtoff) == fromTm(tm))) {
            return libcLocalTime(t, tm) ? fromTm(tm) : DateTime{};
        }
        slot.hour = hour;
        slot.offset = tm.tm_gmtoff;
    }
    return withOffset(t, slot.offset);
}

} // namespace quarry::posix
