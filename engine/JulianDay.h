#pragma once

#include <cstdint>

namespace quarry {

/// Returns the Julian Day Number of a calendar date. Dates before 3 September
/// 1752 count in the Julian calendar, later ones in the Gregorian. Values out
/// of range roll over instead of failing: month 13 is January of the next year,
/// month 0 December of the year before, day 31 of a 30-day month the first of
/// the next, day 0 the last of the month before.
std::int64_t julianDayNumber(int year, int month, int day) noexcept;

} // namespace quarry
