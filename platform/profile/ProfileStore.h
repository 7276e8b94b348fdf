#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quarry {

/// One entry to store: its key and its exact bytes.
struct ProfileEntry {
    std::string_view key;
    std::string_view bytes;
};

/// The per-user profile: one INI file with a [section] per application name, every
/// value an exact byte string. Each call works on the file as it is on disk, and a
/// write holds a lock on a file beside the profile from reading to replacing it, so
/// several windows (or two running copies of the program) never undo each other's
/// entries.
///
/// Values are written as `Key=hex:0a0b...`; QSettings' `@ByteArray(...)` and plain
/// text values are read as well. A missing, unreadable or corrupt file reads as an
/// empty profile; a line that cannot be understood is skipped when reading and kept
/// untouched when writing, as are unknown sections, keys and comments.
class ProfileStore {
public:
    /// A store over the profile file at `file`; nothing is read until asked for.
    explicit ProfileStore(std::filesystem::path file);

    /// Returns the user's profile path: $XDG_CONFIG_HOME/quarry/profile.ini, with
    /// ~/.config standing in when XDG_CONFIG_HOME is unset, empty or relative.
    static std::filesystem::path userProfilePath();

    /// Returns the file this store reads and writes.
    const std::filesystem::path& path() const { return file_; }

    /// Returns the size in bytes of the entry `key` of section `application`, or
    /// nothing when the entry is missing or unreadable.
    std::optional<std::size_t> querySize(std::string_view application, std::string_view key) const;

    /// Returns the exact bytes of the entry, or nothing when it is missing or its
    /// value cannot be decoded.
    std::optional<std::string> read(std::string_view application, std::string_view key) const;

    /// Sets the entry to `bytes`; see writeEntries().
    int write(std::string_view application, std::string_view key, std::string_view bytes);

    /// Sets every entry of `entries` in section `application` and saves the file once,
    /// atomically (a temporary file in the same folder, flushed to disk, then renamed
    /// over the profile), keeping the profile's permission bits (a new profile is
    /// private to the user). Returns 0, EINVAL for a name that cannot be stored (then
    /// nothing is written), or the errno of the failed step; on failure the file on
    /// disk is unchanged. An existing profile that cannot be read is not replaced.
    int writeEntries(std::string_view application, std::span<const ProfileEntry> entries);

    /// The lock file beside `profile` that writers hold while they rewrite it.
    static std::filesystem::path lockPath(const std::filesystem::path& profile);

private:
    std::filesystem::path file_;
};

} // namespace quarry
