/*
 * Moves fixed-size byte blocks and NUL-separated string lists between caller buffers and entries
 * of the program's profile section, reducing each read and write result to 0 or -1.
 */
#include "settings/ProfileAccess.h"

#include "platform/profile/ProfileStore.h"

#include <algorithm>

namespace quarry {

int ReadFixed(const ProfileStore& profile, std::string_view key, std::span<std::byte> destination) {
    const auto bytes = profile.read(ProfileApplication, key);
    // A size mismatch is refused, so a 3-byte entry never partly fills a 2-byte destination.
    if (!bytes || bytes->size() != destination.size()) {
        return -1;
    }
    std::ranges::transform(*bytes, destination.begin(),
                           [](char c) { return static_cast<std::byte>(c); });
    return 0;
}

std::string FixedEntryBytes(std::span<const std::byte> source) {
    return {reinterpret_cast<const char*>(source.data()), source.size()};
}

std::string StringsEntryBytes(std::span<const std::string> source) {
    std::string bytes;
    for (const auto& text : source) {
        // Appending c_str() cuts each string at its first embedded NUL, so on reading it cannot
        // split into two elements.
        bytes += text.c_str();
        bytes += '\0';
    }
    return bytes;
}

int WriteFixed(ProfileStore& profile, std::string_view key, std::span<const std::byte> source) {
    return profile.write(ProfileApplication, key, FixedEntryBytes(source)) == 0 ? 0 : -1;
}

int ReadStrings(const ProfileStore& profile, std::string_view key,
                std::span<std::string> destination) {
    const auto bytes = profile.read(ProfileApplication, key);
    if (!bytes) {
        return -1;
    }
    std::string_view rest = *bytes;
    for (auto& element : destination) {
        const std::string_view text = rest.substr(0, rest.find('\0'));
        // An empty piece ends the list: for the bytes "a\0\0b\0" and three elements, only the
        // first becomes "a".
        if (text.empty()) {
            break;
        }
        element = text;
        // min keeps a last piece without a trailing NUL from stepping past the end.
        rest.remove_prefix(std::min(rest.size(), text.size() + 1));
    }
    return 0;
}

int WriteStrings(ProfileStore& profile, std::string_view key, std::span<const std::string> source) {
    return profile.write(ProfileApplication, key, StringsEntryBytes(source)) == 0 ? 0 : -1;
}

} // namespace quarry
