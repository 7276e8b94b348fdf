#pragma once

#include "platform/base/ErrnoOr.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

/// One entry to store: its key and its exact bytes.
struct ProfileEntry {
    std::string_view key;
    std::string_view bytes;
};

/// The entries one write sets in one section.
struct ProfileSection {
    std::string application;
    std::vector<ProfileEntry> entries;
};

/// Entry values by key: the exact bytes, or nothing for a missing or undecodable entry.
using ProfileValues = std::map<std::string, std::optional<std::string>, std::less<>>;

// A profile file is read and written a buffer at a time, never held whole: a file of
// many megabytes costs one pass over it, not its size in fresh memory.

/// Reads the open profile `fd` from where it stands and returns, for each of `keys`,
/// the bytes of its first line in a section named `application` (any [header] of that
/// name) whose value can be decoded; nothing for the others. Fails with the errno of
/// a failed read.
ErrnoOr<ProfileValues> findProfileValues(int fd, std::string_view application,
                                         const std::set<std::string, std::less<>>& keys);

/// Writes to `out` the profile `in` (read from where it stands; -1 for none) with the
/// entries of `changes` set, each as `Key=hex:...`: the first line holding a key
/// takes its bytes and later ones are dropped; a new key goes after the last non-blank
/// line of its section's first [header], a new section to the end of the file after a
/// blank line. Every other line keeps its bytes; each line ends in "\n". A key given
/// twice takes its last bytes. Returns 0 or the errno of the failed read or write.
int copyProfileWithEntries(int in, int out, std::span<const ProfileSection> changes);

/// Whether `name` can be a section name (forbidden "[]\n\r") or a key (forbidden "=\n\r")
/// of a profile line that reads back as itself.
bool isStorableProfileName(std::string_view name, std::string_view forbidden);

} // namespace quarry
