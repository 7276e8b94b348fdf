/*
 * Maps each persisted preference to its profile key and AppSettings field through one table, which
 * loading, saving and the start-up prefetch all walk in the same order. Numbers are kept as 2-byte
 * little-endian entries and strings as a single NUL-ended string. Loading reads each entry over
 * the defaults, then has the store hold the bytes the field now holds, as the baseline for a later
 * save. Saving builds the bytes of every entry and passes them all to the store in a single
 * writeEntries call.
 */
#include "settings/SettingsPersistence.h"

#include "platform/profile/ProfileStore.h"
#include "settings/AppSettings.h"
#include "settings/ProfileAccess.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace quarry {

namespace {

/// One preference: its key and the field it is kept in.
struct Entry {
    std::string_view key;
    // A pointer to a member picks the field, so one table serves both number and string fields.
    std::variant<std::int16_t AppSettings::*, std::string AppSettings::*> field;
};

/// The preferences in the order they are read and written.
constexpr std::array<Entry, 14> Entries{{
    {profile_key::DontAskMe, &AppSettings::DontAskMe},
    {profile_key::AllDrvsOnInit, &AppSettings::AllDrvsOnInit},
    {profile_key::SkipCDDrvs, &AppSettings::SkipCDDrvs},
    {profile_key::SkipNetDrvs, &AppSettings::SkipNetDrvs},
    {profile_key::Editor, &AppSettings::Editor},
    {profile_key::EditorPrefix, &AppSettings::EditorPrefix},
    {profile_key::EditorSuffix, &AppSettings::EditorSuffix},
    {profile_key::EditorPrefixPerFile, &AppSettings::EditorPrefixPerFile},
    {profile_key::EditorSuffixPerFile, &AppSettings::EditorSuffixPerFile},
    {profile_key::EditorMultiFile, &AppSettings::EditorMultiFile},
    {profile_key::DateStyle, &AppSettings::DateStyle},
    {profile_key::ThreadPriority, &AppSettings::ThreadPriority},
    {profile_key::TextInsideDocuments, &AppSettings::TextInsideDocuments},
    {profile_key::TextRegularExpression, &AppSettings::TextRegularExpression},
}};

void readInt16(const ProfileStore& profile, std::string_view key, std::int16_t& value) {
    std::array<std::byte, 2> bytes{};
    if (ReadFixed(profile, key, bytes) == 0) {
        const auto low = std::to_integer<unsigned>(bytes[0]);
        const auto high = std::to_integer<unsigned>(bytes[1]);
        // Example: bytes 0x2C and 0x01 give 0x2C | 0x100 = 300; a missing or wrongly sized entry
        // leaves value as it was.
        value = static_cast<std::int16_t>(low | (high << 8U));
    }
}

std::string int16Bytes(std::int16_t value) {
    // Converting to unsigned first keeps the shift well defined for negative values: -1 becomes
    // 0xFFFF and is stored as FF FF.
    const auto bits = static_cast<std::uint16_t>(value);
    const std::array<std::byte, 2> bytes{static_cast<std::byte>(bits & 0xffU),
                                         static_cast<std::byte>(bits >> 8U)};
    return FixedEntryBytes(bytes);
}

/// The bytes stored for the preference `entry` of `settings`.
std::string storedBytes(const Entry& entry, const AppSettings& settings) {
    if (const auto* number = std::get_if<std::int16_t AppSettings::*>(&entry.field)) {
        return int16Bytes(settings.**number);
    }
    const auto& text = settings.*std::get<std::string AppSettings::*>(entry.field);
    return StringsEntryBytes(std::span(&text, 1));
}

} // namespace

void PrefetchStartEntries(const ProfileStore& profile) {
    // The window position keys come first, then every preference key, so one prefetch covers all
    // the entries read at start.
    std::vector<std::string_view> keys{profile_key::DLGMain, profile_key::WNDSearch,
                                       profile_key::WNDResults, profile_key::WNDSettings};
    for (const auto& entry : Entries) {
        keys.push_back(entry.key);
    }
    profile.prefetch(ProfileApplication, keys);
}

void LoadSettings(ProfileStore& profile, AppSettings& settings) {
    PrefetchStartEntries(profile); // costs a look at the file when already learnt
    for (const auto& entry : Entries) {
        if (const auto* number = std::get_if<std::int16_t AppSettings::*>(&entry.field)) {
            readInt16(profile, entry.key, settings.**number);
        } else {
            // A missing entry leaves the default in place, as for the numbers.
            (void)ReadStrings(
                profile, entry.key,
                std::span(&(settings.*std::get<std::string AppSettings::*>(entry.field)), 1));
        }
        // Held after the read, so a field that kept its default records the default's bytes as its
        // baseline too.
        profile.hold(ProfileApplication, entry.key, storedBytes(entry, settings));
    }
    // Derived last, after ThreadPriority may have been replaced by the stored value.
    settings.priorityClass = PriorityClassFor(settings.ThreadPriority);
}

int SaveSettings(ProfileStore& profile, const AppSettings& settings) {
    std::array<std::string, Entries.size()> values;
    std::array<ProfileEntry, Entries.size()> entries;
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        values[i] = storedBytes(Entries[i], settings);
        entries[i] = {Entries[i].key, values[i]};
    }
    return profile.writeEntries(ProfileApplication, entries, WriteMode::OwnChanges);
}

} // namespace quarry
