#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace quarry {

/// One entry to store: its key and its exact bytes.
struct ProfileEntry {
    std::string_view key;
    std::string_view bytes;
};

/// Which of the entries given to a write reach the file.
enum class WriteMode {
    /// Every entry takes its bytes, whatever the file holds.
    Replace,
    /// Only what this store's owner changed: see ProfileStore::writeEntries.
    OwnChanges,
};

/// The per-user profile: one INI file with a [section] per application name, every
/// value an exact byte string. Each call works on the file as it is on disk, and a
/// write holds a lock on a file beside the profile from reading to replacing it, so
/// several windows (or two running copies of the program) never undo each other's
/// entries. One store serves one window (one running copy): it remembers, per entry,
/// what the file held when it last read or wrote it and what its owner holds, so that
/// a write of the owner's changes leaves alone what another window wrote meanwhile.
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
    /// value cannot be decoded. The store remembers the answer as what the file held
    /// and what its owner holds for the entry, until hold() says otherwise.
    std::optional<std::string> read(std::string_view application, std::string_view key) const;

    /// Notes that the owner holds `bytes` for the entry since it read it: the value it
    /// made of what read() returned (a default in place of a missing or unusable
    /// entry, say). A write of OwnChanges counts the entry as changed only when its
    /// bytes differ from these.
    void hold(std::string_view application, std::string_view key, std::string_view bytes);

    /// Sets the entry to `bytes`; see writeEntries().
    int write(std::string_view application, std::string_view key, std::string_view bytes,
              WriteMode mode = WriteMode::Replace);

    /// Sets the entries of `entries` in section `application` and saves the file once,
    /// atomically (a temporary file in the same folder, flushed to disk, then renamed
    /// over the profile), keeping the profile's permission bits (a new profile is
    /// private to the user). With Replace every entry is set. With OwnChanges an entry
    /// is set when the store never read it, or when its bytes differ from what the
    /// owner holds (it changed it), or when the owner holds other bytes than the file
    /// held and the file still holds those (a missing or unusable entry that no one
    /// wrote meanwhile); any other entry keeps what the file holds, perhaps another
    /// window's value. Returns 0, EINVAL for a name that cannot be stored (then
    /// nothing is written), or the errno of the failed step; on failure the file on
    /// disk is unchanged. An existing profile that cannot be read is not replaced.
    int writeEntries(std::string_view application, std::span<const ProfileEntry> entries,
                     WriteMode mode = WriteMode::Replace);

    /// The lock file beside `profile` that writers hold while they rewrite it.
    static std::filesystem::path lockPath(const std::filesystem::path& profile);

private:
    /// What the store knows of one entry.
    struct Basis {
        std::optional<std::string> onDisk; ///< what the file held when last read or written
        std::optional<std::string> held;   ///< what the owner holds since then
    };
    using BasisKey = std::pair<std::string, std::string>; ///< application and key

    bool isOwnChange(const BasisKey& entry, std::string_view bytes,
                     const std::optional<std::string>& onDiskNow) const;

    std::filesystem::path file_;
    /// Filled by reads, which are const: it is memory of the file, not its content.
    mutable std::map<BasisKey, Basis> bases_;
};

} // namespace quarry
