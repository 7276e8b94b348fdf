#pragma once

namespace quarry {

struct AppSettings;
class ProfileStore;

/// Reads the twelve preference entries in their fixed order over `settings`, which
/// holds the defaults: a number is taken only when stored as exactly 2 bytes, a
/// string only when its first string is not empty; anything else keeps the field.
/// Then derives the priority class. Never fails.
void LoadSettings(const ProfileStore& profile, AppSettings& settings);

/// Writes the twelve preference entries in their fixed order, whatever their values:
/// numbers as 2-byte little-endian, strings with their NUL; all of them in one
/// replacement of the profile, so a reader sees either none or all of them. Returns
/// 0, or -1 when the profile could not be written (then none is written).
int SaveSettings(ProfileStore& profile, const AppSettings& settings);

} // namespace quarry
