#pragma once

#include "platform/base/ErrnoOr.h"
#include "platform/profile/ProfileText.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct stat;

namespace quarry {

/// Which of the entries given to a write reach the file.
enum class WriteMode {
    /// Every entry takes its bytes, whatever the file holds.
    Replace,
    /// Only what this store's owner changed: see ProfileStore::writeEntries.
    OwnChanges,
};

/// The per-user profile: one INI file with a [section] per application name, every
/// value an exact byte string. The values asked for are read in one pass over the file
/// (see prefetch()) and kept; a read only checks (by its inode, size and times) that
/// the file is still the one they came from, and reads again when another program
/// replaced it. A write is one more pass, copying the file into its replacement; the
/// file is never held whole in memory. A write holds a lock on a file
/// beside the profile from reading to replacing it, so several windows (or two
/// running copies of the program) never undo each other's entries. One store serves
/// one window (one running copy): it remembers, per entry, what the file held when it
/// last read or wrote it and what its owner holds, so that a write of the owner's
/// changes leaves alone what another window wrote meanwhile.
///
/// A profile that someone else could have written is never used: when its folder, a
/// folder above it or the file belongs to another user (root aside), or another user
/// can write to the folder or the file, the store is refused (see refusal()). It then
/// reads as empty and writes nothing.
///
/// Values are written as `Key=hex:0a0b...`; QSettings' `@ByteArray(...)` and plain
/// text values are read as well. A missing, unreadable or corrupt file reads as an
/// empty profile; a line that cannot be understood is skipped when reading and kept
/// untouched when writing, as are unknown sections, keys and comments.
class ProfileStore {
public:
    /// Returned by a write when the store is refused.
    static constexpr int Refused = EPERM;

    /// A store over the profile file at `file` (a relative one taken from the current
    /// folder); nothing is read until asked for. An empty path stands for a user
    /// without a home folder: the store is refused.
    explicit ProfileStore(std::filesystem::path file);
    ~ProfileStore();
    ProfileStore(ProfileStore&&) noexcept;
    ProfileStore& operator=(ProfileStore&&) noexcept;

    /// Returns the user's profile path, found as the desktop finds its configuration:
    /// $XDG_CONFIG_HOME/quarry/profile.ini when XDG_CONFIG_HOME is absolute, else
    /// ~/.config/quarry/profile.ini with $HOME when it is absolute, else the home
    /// folder of the password database. Relative values are ignored. Empty when no
    /// home folder is known.
    static std::filesystem::path userProfilePath();

    /// Returns the file this store reads and writes.
    const std::filesystem::path& path() const { return file_; }

    /// Returns why the profile is not used, in words ("the folder /tmp/quarry can be
    /// written by other users"), or nothing when it is. Reads the profile if needed.
    std::optional<std::string> refusal() const;

    /// Returns why a write that returned `error` failed, in words: the refusal, or the
    /// system's text of the errno.
    std::string describe(int error) const;

    /// Returns the size in bytes of the entry `key` of section `application`, or
    /// nothing when the entry is missing or unreadable.
    std::optional<std::size_t> querySize(std::string_view application, std::string_view key) const;

    /// Returns the exact bytes of the entry (those staged for it, if any), or nothing
    /// when it is missing or its value cannot be decoded. The store remembers the
    /// answer as what the file held and what its owner holds for the entry, until
    /// hold() says otherwise.
    std::optional<std::string> read(std::string_view application, std::string_view key) const;

    /// Notes that the owner holds `bytes` for the entry since it read it: the value it
    /// made of what read() returned (a default in place of a missing or unusable
    /// entry, say). A write of OwnChanges counts the entry as changed only when its
    /// bytes differ from these.
    void hold(std::string_view application, std::string_view key, std::string_view bytes);

    /// Learns the entries `keys` of section `application` in one pass over the file, so
    /// that reading them costs no more passes: a program reads what it knows it will
    /// need at once.
    void prefetch(std::string_view application, std::span<const std::string_view> keys) const;

    /// Keeps `bytes` for the entry until the next write, which stores them as one of
    /// the owner's changes (WriteMode::OwnChanges) in the same replacement of the file:
    /// changes made one by one (window positions as each window goes) then cost one
    /// write.
    void stage(std::string_view application, std::string_view key, std::string_view bytes);

    /// Sets the entry to `bytes`; see writeEntries().
    [[nodiscard]] int write(std::string_view application, std::string_view key,
                            std::string_view bytes, WriteMode mode = WriteMode::Replace);

    /// Sets the entries of `entries` in section `application`, and the staged ones,
    /// and saves the file once, atomically (a temporary file in the same folder,
    /// flushed to disk, then renamed over the profile), keeping the profile's
    /// permission bits (a new profile is private to the user, its new folders too).
    /// With Replace every entry is set. With OwnChanges an entry is set when the store
    /// never read it, or when its bytes differ from what the owner holds (it changed
    /// it), or when the owner holds other bytes than the file held and the file still
    /// holds those (a missing or unusable entry that no one wrote meanwhile); any other
    /// entry keeps what the file holds, perhaps another window's value. Nothing to set
    /// writes nothing. Returns 0, EINVAL for a name that cannot be stored (then nothing
    /// is written), Refused when the store is refused and there was something to set,
    /// or the errno of the failed step; on failure the file on disk is unchanged and
    /// the staged entries stay staged. An existing profile that cannot be read is not
    /// replaced.
    [[nodiscard]] int writeEntries(std::string_view application,
                                   std::span<const ProfileEntry> entries,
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
    /// Tells one version of a file from another: a replacement has another inode, a
    /// change in place other times or size.
    struct FileIdentity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    /// The entries of one section that one write sets.
    struct ChangeSet {
        std::string application;
        std::vector<ProfileEntry> entries;
        WriteMode mode = WriteMode::Replace;
    };

    static FileIdentity identityOf(const struct stat& info);
    /// The identity of the file at the profile's path now; nothing when it cannot be known.
    std::optional<FileIdentity> identityNow() const;
    /// Forgets the values known of another version of the file, and judges the folders
    /// again, when the file is no longer the one they came from.
    void followFile() const;
    /// Opens the profile `file` for reading when it may be used: the descriptor, -1 for a
    /// missing file, or the errno of the failed open; a file that must not be used sets
    /// refusal_ and gives Refused.
    ErrnoOr<int> openFile(const std::filesystem::path& file) const;
    /// Learns the values of those `keys` of section `application` that are not known yet,
    /// in one pass over the file. Returns 0 or the errno of the failure.
    int learnValues(std::string_view application, const std::set<std::string, std::less<>>& keys,
                    int fd) const;
    /// Why the folders of the profile (and of a linked profile's target) disqualify it.
    std::optional<std::string> folderRefusal() const;
    bool isOwnChange(const BasisKey& entry, std::string_view bytes,
                     const std::optional<std::string>& onDiskNow) const;
    std::vector<ChangeSet> changeSets(std::string_view application,
                                      std::span<const ProfileEntry> entries, WriteMode mode) const;
    int refusedWrite(const std::vector<ChangeSet>& sets);
    int writeChangeSets(const std::vector<ChangeSet>& sets);

    std::filesystem::path file_;
    /// Filled by reads, which are const: it is memory of the file, not its content.
    mutable std::map<BasisKey, std::optional<std::string>> values_; ///< of the file read
    mutable std::optional<FileIdentity> identity_; ///< of the file values_ come from
    mutable std::optional<std::string> refusal_;
    mutable std::map<BasisKey, Basis> bases_;
    std::map<BasisKey, std::string> staged_;
};

} // namespace quarry
