#include "engine/FileChecks.h"

#include "engine/JulianDay.h"

namespace quarry {

namespace {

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

bool meets(TriState wanted, bool actual) {
    return wanted == TriState::DontCare || (wanted == TriState::Present) == actual;
}

constexpr int MinutesPerHour = 60;

} // namespace

bool dateMatches(const DateCriterion& criterion, const FileFacts& facts) noexcept {
    if (!criterion.enabled)
        return true;
    return compareStrict(criterion.op, julianDayNumber(facts.year, facts.month, facts.day),
                         julianDayNumber(criterion.year, criterion.month, criterion.day));
}

bool timeMatches(const TimeCriterion& criterion, const FileFacts& facts) noexcept {
    if (!criterion.enabled)
        return true;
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
        return facts.size <= criterion.bytes;
    case OpGreater:
        return facts.size >= criterion.bytes;
    default:
        return true;
    }
}

} // namespace quarry
