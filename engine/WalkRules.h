#pragma once

#include "engine/SearchCriteria.h"
#include "engine/WildcardPattern.h"

#include <cstdint>

namespace quarry {

/// What one search asks of the walk. Set by the walk's thread before the
/// search starts, while no piece runs; read by every thread during it.
struct WalkRules {
    /// Entries in one piece of a directory's files: small where each file
    /// costs a read of its contents, so that a large directory is shared out.
    static constexpr std::uint32_t EntriesPerPieceWithText = 16;
    static constexpr std::uint32_t EntriesPerPiece = 256;

    explicit WalkRules(const SearchCriteria& criteria)
        : entriesPerPiece(criteria.text.enabled && !criteria.text.text.empty()
                              ? EntriesPerPieceWithText
                              : EntriesPerPiece) {}

    WildcardPattern pattern{""};
    bool includeSubdirectories = true;
    /// A directory of no more entries is listed and tested in one piece.
    std::uint32_t entriesPerPiece;
};

} // namespace quarry
