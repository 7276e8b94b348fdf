/*
 * Runs the per-file tests on facts already read, each returning whether the file passes. eaMatches
 * both tests and fills facts.eaSize, hasEas and eaNames from an EaQuery, and attributesMatch reads
 * hasEas, so the EA step must come first. Dates and times become single integers before comparing.
 * An unknown operator lets a file pass.
 */
#include "engine/FileChecks.h"

#include "engine/AsciiCase.h"
#include "engine/JulianDay.h"
#include "engine/SearchTexts.h"

#include <algorithm>

namespace quarry {

namespace {

// Any op other than '=', '<' or '>' passes every file, so a malformed criterion never excludes
// one.
bool compareStrict(char op, std::int64_t file, std::int64_t wanted) {
    switch (op) {
    case OpEqual:
        return file == wanted;
    case OpLess:
        return file < wanted;
    case OpGreater:
        return file > wanted;
    default:
        return true;
    }
}

// DontCare always passes; Present needs the flag set and Absent needs it clear.
bool meets(TriState wanted, bool actual) {
    return wanted == TriState::DontCare || (wanted == TriState::Present) == actual;
}

constexpr int MinutesPerHour = 60;
// The list size of a file without EAs, halved.
constexpr std::int64_t EmptyEaSize = 2;

// Names beginning with ".jot%" (in any case) are bookkeeping, not EAs to show.
bool isJotName(std::string_view name) {
    // Each name byte is upper-cased before comparing, so ".jot%x" and ".JoT%x" both count; a
    // shorter name never does.
    constexpr std::string_view Jot = ".JOT%";
    return name.size() >= Jot.size() &&
           std::equal(Jot.begin(), Jot.end(), name.begin(),
                      [](char j, char n) { return j == foldAscii(n); });
}

// Returns 1 when wanted is among the names, 0 when not, -1 when there is no
// name to list; eaNames gets each listed name.
int listEaNames(std::span<const std::string_view> names, std::string_view wanted,
                std::vector<std::string>& eaNames) {
    // Stale names from the previous file are dropped first.
    eaNames.clear();
    bool hit = false;
    for (const std::string_view name : names) {
        if (isJotName(name))
            continue;
        eaNames.emplace_back(name);
        hit = hit || name == wanted;
    }
    // Also reached when every name was bookkeeping, so the caller cannot tell "no names" from
    // "only .jot% names".
    if (eaNames.empty())
        return -1;
    return hit ? 1 : 0;
}

} // namespace

bool eaMatches(const SearchCriteria& criteria, const EaQuery& query, FileFacts& facts) {
    facts.eaNames.clear();
    facts.eaListing = EaNames::NotListed;
    // A failed query sets hasEas to whatever the attribute test asks for, so its has-EAs check
    // passes and the file stays in play.
    if (!query.known) {
        facts.eaSize = -1;
        facts.hasEas = criteria.attributes.hasEas == TriState::Present;
        return true;
    }
    // With the default listSize of 4 this gives 2, the empty size, so hasEas is false and eaSize
    // becomes 0; listSize 40 gives 20 with hasEas true.
    facts.eaSize = query.listSize / 2;
    facts.hasEas = facts.eaSize != EmptyEaSize;
    if (!facts.hasEas)
        facts.eaSize = 0;

    // No EAs fails the EA test, and the attribute test only when it requires EAs.
    if (facts.eaSize <= 0) {
        if (criteria.ea.enabled)
            return false;
        return !(criteria.attributes.enabled && criteria.attributes.hasEas == TriState::Present);
    }
    const bool wantNames = criteria.ea.enabled || (criteria.attributes.enabled &&
                                                   criteria.attributes.hasEas != TriState::Absent);
    if (!wantNames)
        return true;
    const int listed = listEaNames(query.names, criteria.ea.name, facts.eaNames);
    // Names exist but were all bookkeeping: nothing to show, and the file still passes.
    if (listed < 0) {
        facts.eaListing = EaNames::Unavailable;
        return true;
    }
    facts.eaListing = EaNames::Listed;
    // Only an EA test whose named EA is missing excludes the file here.
    return !(listed == 0 && criteria.ea.enabled);
}

bool dateMatches(const DateCriterion& criterion, const FileFacts& facts) noexcept {
    if (!criterion.enabled)
        return true;
    return compareStrict(criterion.op, julianDayNumber(facts.year, facts.month, facts.day),
                         julianDayNumber(criterion.year, criterion.month, criterion.day));
}

bool timeMatches(const TimeCriterion& criterion, const FileFacts& facts) noexcept {
    if (!criterion.enabled)
        return true;
    // 9:05 becomes 545 minutes; seconds are ignored.
    return compareStrict(criterion.op, facts.hour * MinutesPerHour + facts.minute,
                         criterion.hour * MinutesPerHour + criterion.minute);
}

bool attributesMatch(const AttributeCriterion& criterion, const FileFacts& facts) noexcept {
    if (!criterion.enabled)
        return true;
    return meets(criterion.readOnly, facts.readOnly) && meets(criterion.system, facts.system) &&
           meets(criterion.hidden, facts.hidden) && meets(criterion.archive, facts.archive) &&
           meets(criterion.hasEas, facts.hasEas);
}

bool sizeMatches(const SizeCriterion& criterion, const FileFacts& facts) noexcept {
    if (!criterion.enabled)
        return true;
    switch (criterion.op) {
    case OpEqual:
        return facts.size == criterion.bytes;
    case OpLess:
        // Inclusive: with bytes 100, a 100-byte file passes '<'.
        return facts.size <= criterion.bytes;
    case OpGreater:
        return facts.size >= criterion.bytes;
    default:
        return true;
    }
}

} // namespace quarry
