#pragma once

namespace quarry {

struct AppSettings;
class ProfileStore;

/// Learns, in one pass over the profile, every entry the program reads at start: the
/// preferences and the window positions. Never fails (see ProfileStore::prefetch()).
void PrefetchStartEntries(const ProfileStore& profile);

/// Reads the preference entries in their fixed order over `settings`, which
/// holds the defaults: a number is taken only when stored as exactly 2 bytes, a
/// string only when its first string is not empty; anything else keeps the field.
/// The store learns the value each field now holds, so that a save can tell what
/// this window changed. Then derives the priority class. Never fails.
void LoadSettings(ProfileStore& profile, AppSettings& settings);

/// Writes the preference entries this window changed since it loaded or last saved
/// them (numbers as 2-byte little-endian, strings with their NUL), and those missing
/// or unusable in the profile that no other window wrote meanwhile; every other
/// entry keeps what the profile holds, so two windows keep each other's changes. All
/// of them, with the window positions staged in the store, in one replacement of the
/// profile, so a reader sees either none or all of them; nothing changed writes
/// nothing. Returns 0, or the errno of the failure (ProfileStore::Refused for a
/// refused profile; the store's describe() says it in words): then none is written.
[[nodiscard]] int SaveSettings(ProfileStore& profile, const AppSettings& settings);

} // namespace quarry
