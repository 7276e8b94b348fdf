/*
 * Unit tests for the per-file filter checks. Date, time, size, attribute and EA criteria are built
 * by hand and applied to FileFacts from two small builders, so each check is tried on one field at
 * a time. The table-driven tests stream the failing case's values after each EXPECT_EQ. The EA
 * test also checks what eaMatches writes back into the facts, not only its verdict.
 */
#include "engine/FileChecks.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

// Builds facts holding only a timestamp. The time defaults to midnight, and every other field
// keeps FileFacts' default.
FileFacts writtenAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    FileFacts facts;
    facts.year = year;
    facts.month = month;
    facts.day = day;
    facts.hour = hour;
    facts.minute = minute;
    facts.second = second;
    return facts;
}

// Builds facts holding only a size, for the size table.
FileFacts ofSize(std::int64_t size) {
    FileFacts facts;
    facts.size = size;
    return facts;
}

TEST(FileChecksTest, DateComparesDayNumbersAfterRollOver) {
    // 1996 is a leap year, so February has 29 days and day 31 rolls on two days to 2 March, which
    // is the only day that equals it.
    DateCriterion feb31{true, 1996, 2, 31, OpEqual};
    EXPECT_TRUE(dateMatches(feb31, writtenAt(1996, 3, 2)));
    EXPECT_FALSE(dateMatches(feb31, writtenAt(1996, 3, 3)));

    DateCriterion before{true, 2024, 1, 1, OpLess};
    EXPECT_TRUE(dateMatches(before, writtenAt(2023, 12, 31)));
    EXPECT_FALSE(dateMatches(before, writtenAt(2024, 1, 1))); // strict
    // Greater is strict as well, so the bound day itself fails.
    DateCriterion after{true, 2024, 1, 1, OpGreater};
    EXPECT_TRUE(dateMatches(after, writtenAt(2024, 1, 2)));
    EXPECT_FALSE(dateMatches(after, writtenAt(2024, 1, 1)));
}

TEST(FileChecksTest, TimeIgnoresSecondsAndIsStrict) {
    // Minutes are compared and seconds dropped, so every second from 10:15:00 to 10:15:59 equals
    // 10:15.
    TimeCriterion at{true, 10, 15, OpEqual};
    EXPECT_TRUE(timeMatches(at, writtenAt(2000, 1, 1, 10, 15, 0)));
    EXPECT_TRUE(timeMatches(at, writtenAt(2000, 1, 1, 10, 15, 59)));
    EXPECT_FALSE(timeMatches(at, writtenAt(2000, 1, 1, 10, 16, 0)));
    TimeCriterion before{true, 10, 15, OpLess};
    EXPECT_TRUE(timeMatches(before, writtenAt(2000, 1, 1, 10, 14, 59)));
    EXPECT_FALSE(timeMatches(before, writtenAt(2000, 1, 1, 10, 15, 0)));
    TimeCriterion after{true, 10, 15, OpGreater};
    EXPECT_TRUE(timeMatches(after, writtenAt(2000, 1, 1, 23, 0, 0)));
    // 10:15:30 is not after 10:15, because its seconds are ignored.
    EXPECT_FALSE(timeMatches(after, writtenAt(2000, 1, 1, 10, 15, 30)));
}

TEST(FileChecksTest, SizeLessAndGreaterIncludeTheBoundAndUse64Bits) {
    // 5 GiB and 5 GiB minus 2^32 share their low 32 bits (both hold 2^30 there), so that pair
    // tells a 64-bit comparison from one cut to 32 bits.
    const std::int64_t fiveGiB = std::int64_t{5} << 30;
    // Unlike the date and time checks, Less and Greater hold at the bound itself: 4096 < 4096 and
    // 0 > 0 both match.
    struct Case {
        char op;
        std::int64_t bytes;
        std::int64_t size;
        bool matches;
    } const cases[] = {
        {OpLess, 4096, 4096, true},
        {OpLess, 4096, 4097, false},
        {OpGreater, 0, 0, true},
        {OpGreater, 4096, 4095, false},
        {OpEqual, 4096, 4096, true},
        {OpEqual, 4096, 4095, false},
        {OpEqual, fiveGiB, fiveGiB, true},
        {OpEqual, fiveGiB, fiveGiB - (std::int64_t{1} << 32), false},
        {OpGreater, std::int64_t{1} << 32, fiveGiB, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sizeMatches({true, c.bytes, c.op}, ofSize(c.size)), c.matches)
            << c.op << c.bytes << " size " << c.size;
    }
}

TEST(FileChecksTest, DisabledGroupsAndUnsetOperatorsPassEveryFile) {
    const FileFacts facts = writtenAt(1990, 5, 5, 5, 5);
    // Each of these operators makes an enabled criterion pass these facts, whatever its bound.
    for (char op : {OpUnset, '\0', '!'}) {
        EXPECT_TRUE(dateMatches({true, 2000, 1, 1, op}, facts));
        EXPECT_TRUE(timeMatches({true, 12, 0, op}, facts));
        EXPECT_TRUE(sizeMatches({true, 1, op}, facts));
    }
    // A disabled criterion passes even with OpEqual and a bound the facts do not meet.
    EXPECT_TRUE(dateMatches({false, 2000, 1, 1, OpEqual}, facts));
    EXPECT_TRUE(timeMatches({false, 12, 0, OpEqual}, facts));
    EXPECT_TRUE(sizeMatches({false, 1, OpEqual}, facts));
}

TEST(FileChecksTest, AttributesCompareEveryRequirementThatIsNotDontCare) {
    FileFacts readOnlyArchive;
    readOnlyArchive.readOnly = true;
    readOnlyArchive.archive = true;

    // An enabled criterion with no attribute requirement set matches the file.
    AttributeCriterion any;
    any.enabled = true;
    EXPECT_TRUE(attributesMatch(any, readOnlyArchive));

    AttributeCriterion wants = any;
    wants.readOnly = TriState::Present;
    wants.hidden = TriState::Absent;
    EXPECT_TRUE(attributesMatch(wants, readOnlyArchive));
    // One unmet requirement is enough to fail, though the others still hold.
    wants.system = TriState::Present;
    EXPECT_FALSE(attributesMatch(wants, readOnlyArchive));

    AttributeCriterion wantsEas = any;
    wantsEas.hasEas = TriState::Present;
    // Default facts do not satisfy a requirement for EAs, and disabling the group lifts it.
    EXPECT_FALSE(attributesMatch(wantsEas, readOnlyArchive));
    wantsEas.enabled = false;
    EXPECT_TRUE(attributesMatch(wantsEas, readOnlyArchive));
}

TEST(FileChecksTest, EaStepFillsTheEaFactsAndAppliesTheEaRules) {
    // Names beginning with ".jot%", in either case, are left out of the reported names.
    const std::string_view subjectAndJot[] = {".SUBJECT", ".jot%notes", ".TYPE"};
    const std::string_view onlyJot[] = {".JOT%x"};
    const EaQuery failed{false, 0, {}};
    const EaQuery none{true, 4, {}};
    const EaQuery some{true, 60, subjectAndJot};
    const EaQuery jotOnly{true, 20, onlyJot};

    SearchCriteria wantsSubject;
    wantsSubject.ea = {true, ".SUBJECT"};
    SearchCriteria wantsLowerCase;
    wantsLowerCase.ea = {true, ".subject"};
    SearchCriteria wantsEas;
    wantsEas.attributes.enabled = true;
    wantsEas.attributes.hasEas = TriState::Present;
    SearchCriteria wantsNoEas = wantsEas;
    wantsNoEas.attributes.hasEas = TriState::Absent;
    const SearchCriteria nothing;

    // The criteria and query are held by reference; the objects above outlive the table.
    struct Case {
        const char* what;
        const SearchCriteria& criteria;
        const EaQuery& query;
        bool passes;
        std::int64_t eaSize;
        bool hasEas;
        EaNames listing;
        std::vector<std::string> eaNames;
    } const cases[] = {
        {"failed query, EAs wanted", wantsEas, failed, true, -1, true, EaNames::NotListed, {}},
        {"failed query, no EAs wanted", wantsNoEas, failed, true, -1, false, EaNames::NotListed, {}},
        {"failed query, named EA", wantsSubject, failed, true, -1, false, EaNames::NotListed, {}},
        {"no EAs, named EA", wantsSubject, none, false, 0, false, EaNames::NotListed, {}},
        {"no EAs, EAs wanted", wantsEas, none, false, 0, false, EaNames::NotListed, {}},
        {"no EAs, none wanted", wantsNoEas, none, true, 0, false, EaNames::NotListed, {}},
        {"EAs, named EA there", wantsSubject, some, true, 30, true, EaNames::Listed, {".SUBJECT", ".TYPE"}},
        {"EAs, name in other case", wantsLowerCase, some, false, 30, true, EaNames::Listed, {".SUBJECT", ".TYPE"}},
        {"EAs, EAs wanted", wantsEas, some, true, 30, true, EaNames::Listed, {".SUBJECT", ".TYPE"}},
        {"EAs, no names asked for", nothing, some, true, 30, true, EaNames::NotListed, {}},
        {"only .jot% EAs, named EA", wantsSubject, jotOnly, true, 10, true, EaNames::Unavailable, {}},
    };
    // When the query fails, the check passes, eaSize is -1 and hasEas follows what the attribute
    // criterion asks for. Queries of 4, 60 and 20 report sizes 0, 30 and 10. Names are listed when
    // the criteria name an EA or require EAs. Matching is case-sensitive, and when every name is a
    // .jot% one the listing is Unavailable and a named EA passes.
    for (const Case& c : cases) {
        // Fresh facts for each case, so every field checked below comes from this call alone.
        FileFacts facts;
        EXPECT_EQ(eaMatches(c.criteria, c.query, facts), c.passes) << c.what;
        EXPECT_EQ(facts.eaSize, c.eaSize) << c.what;
        EXPECT_EQ(facts.hasEas, c.hasEas) << c.what;
        EXPECT_EQ(facts.eaListing, c.listing) << c.what;
        EXPECT_EQ(facts.eaNames, c.eaNames) << c.what;
    }
}

} // namespace
} // namespace quarry
