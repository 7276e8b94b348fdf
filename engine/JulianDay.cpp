#include "engine/JulianDay.h"

#include <tuple>

namespace quarry {

namespace {

constexpr int MonthsPerYear = 12;

// Counting years from March makes February the last month, so its length never
// enters the month term; 4800 keeps the arithmetic positive for year 0.
std::int64_t firstOfMonthJulian(std::int64_t year, std::int64_t month, bool gregorian) {
    const std::int64_t a = (14 - month) / MonthsPerYear;
    const std::int64_t y = year + 4800 - a;
    const std::int64_t m = month + MonthsPerYear * a - 3;
    const std::int64_t common = 1 + (153 * m + 2) / 5 + 365 * y + y / 4;
    return gregorian ? common - y / 100 + y / 400 - 32045 : common - 32083;
}

} // namespace

std::int64_t julianDayNumber(int year, int month, int day) noexcept {
    // Bring the month into 1..12 first, carrying whole years.
    std::int64_t y = year;
    std::int64_t m = month - 1;
    y += m / MonthsPerYear;
    m %= MonthsPerYear;
    if (m < 0) {
        m += MonthsPerYear;
        --y;
    }
    ++m;
    const bool gregorian = std::tuple(y, m, std::int64_t{day}) >= std::tuple(1752, 9, 3);
    return firstOfMonthJulian(y, m, gregorian) + day - 1;
}

} // namespace quarry
