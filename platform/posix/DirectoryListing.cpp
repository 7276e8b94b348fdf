#include "platform/posix/DirectoryListing.h"

#include <limits>

namespace quarry::posix {

void DirectoryListing::clear() noexcept {
    entries_.clear();
    names_.clear();
}

bool DirectoryListing::add(std::string_view name, EntryType type) {
    if (name == "." || name == "..") {
        return true;
    }
    // Offsets are 32 bits to keep an entry small; no directory comes near 4 GiB
    // of names, but a wrapped offset would hand out the wrong names.
    if (names_.size() + name.size() + 1 > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    DirectoryEntry entry;
    entry.nameOffset = static_cast<std::uint32_t>(names_.size());
    entry.nameLength = static_cast<std::uint32_t>(name.size());
    entry.type = type;
    names_.insert(names_.end(), name.begin(), name.end());
    names_.push_back('\0');
    entries_.push_back(entry);
    return true;
}

} // namespace quarry::posix
