#pragma once

#include "engine/SearchCriteria.h"

#include <ctime>

namespace quarry {

/// Returns the local calendar time now, read once from the system clock.
std::tm ReadLocalClock();

/// Returns the search request every program start begins with: the name test on
/// with "*.*", every other test off, all attribute states "don't care", size 4096,
/// operators "=", case-sensitive text, and the date and time of day (hour and minute,
/// seconds dropped) of the one clock reading `now`.
SearchCriteria RequestStartValues(const std::tm& now);

} // namespace quarry
