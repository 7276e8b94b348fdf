#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quarry::posix {

/// What the directory itself says an entry is (d_type). Unknown means the file
/// system does not tell; the entry's facts then decide.
enum class EntryType : std::uint8_t { Unknown, RegularFile, Directory, Symlink, Other };

/// One entry of a listing: where its name lies in the listing's name buffer.
struct DirectoryEntry {
    std::uint32_t nameOffset = 0;
    std::uint32_t nameLength = 0;
    EntryType type = EntryType::Unknown;
};

/// Whether an entry may turn out to be a regular file: what the directory
/// calls one, a symbolic link, or an entry of unknown type.
inline bool mayBeRegularFile(const DirectoryEntry& entry) noexcept {
    return entry.type != EntryType::Directory && entry.type != EntryType::Other;
}

/// Every entry of one directory, read in one pass, in the directory's own
/// order, without "." and "..". Names are kept NUL-terminated in one buffer, so
/// a listing reused from directory to directory allocates nothing once it has
/// grown to the largest directory seen.
class DirectoryListing {
public:
    /// The entries in the order the directory returned them.
    const std::vector<DirectoryEntry>& entries() const noexcept { return entries_; }
    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }

    /// The entry's name as raw bytes (Linux names need not be UTF-8).
    std::string_view name(const DirectoryEntry& entry) const noexcept {
        return {names_.data() + entry.nameOffset, entry.nameLength};
    }
    /// The same name NUL-terminated, for the *at() system calls.
    const char* cName(const DirectoryEntry& entry) const noexcept {
        return names_.data() + entry.nameOffset;
    }

    /// Forgets the entries and keeps the memory.
    void clear() noexcept;
    /// Appends one entry; "." and ".." are dropped here. Returns false, and
    /// adds nothing, when the names would pass 4 GiB.
    bool add(std::string_view name, EntryType type);

private:
    std::vector<DirectoryEntry> entries_;
    std::vector<char> names_;
};

} // namespace quarry::posix
