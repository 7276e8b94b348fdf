#pragma once

#include "engine/FileFacts.h"
#include "engine/SearchCriteria.h"

namespace quarry {

// The per-file tests that look at nothing but the facts already read. Each
// returns whether the file passes; a disabled group, or one whose operator is
// none of '=', '<', '>', lets every file pass.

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
