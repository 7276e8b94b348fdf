#pragma once

#include "engine/FileFacts.h"
#include "engine/SearchCriteria.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace quarry {

// The per-file tests that look at nothing but the facts already read. Each
// returns whether the file passes; a disabled group, or one whose operator is
// none of '=', '<', '>', lets every file pass.

/// What the EA size query learnt about one file.
struct EaQuery {
    bool known = false;                      ///< false: the query failed
    std::int64_t listSize = 4;               ///< list size of the platform; 4 without EAs
    std::span<const std::string_view> names; ///< the EA names in the platform's order
};

/// The EA step: fills facts.eaSize, hasEas and (when the EA or attribute test
/// asks for them) eaNames from the query, and returns false when the file
/// lacks the EA named in the EA test or has none while EAs are required. A
/// failed query or unreadable names never exclude a file.
bool eaMatches(const SearchCriteria& criteria, const EaQuery& query, FileFacts& facts);

/// Date test on the Julian Day Numbers of both dates; '<' and '>' are strict.
bool dateMatches(const DateCriterion& criterion, const FileFacts& facts) noexcept;

/// Time test on hour * 60 + minute (the file's seconds do not count); '<' and
/// '>' are strict.
bool timeMatches(const TimeCriterion& criterion, const FileFacts& facts) noexcept;

/// Attribute test: every requirement other than DontCare must equal the file's
/// read-only, system, hidden, archive and has-EAs flags.
bool attributesMatch(const AttributeCriterion& criterion, const FileFacts& facts) noexcept;

/// Size test; '<' means at most and '>' at least the criterion's bytes.
bool sizeMatches(const SizeCriterion& criterion, const FileFacts& facts) noexcept;

} // namespace quarry
