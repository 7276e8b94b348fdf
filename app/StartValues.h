#pragma once

#include "engine/SearchCriteria.h"
#include "settings/AppSettings.h"

#include <ctime>

namespace quarry {

/// Returns the local calendar time now, read once from the system clock.
std::tm ReadLocalClock();

/// Returns the search request every program start begins with: the name test on
/// with "*.*", every other test off, all attribute states "don't care", size 4096,
/// operators "=", case-sensitive text, and the date and time of day (hour and minute,
/// seconds dropped) of the one clock reading `now`.
SearchCriteria RequestStartValues(const std::tm& now);

/// Gives `request` the text modes ("Inside documents", "Regular expression") that the
/// profile keeps in `settings`; any value but 1 is off.
void TakeStoredTextModes(const AppSettings& settings, SearchCriteria& request);

/// Puts the text modes of `request` into `settings`, to be stored with them.
void KeepTextModes(const SearchCriteria& request, AppSettings& settings);

} // namespace quarry
