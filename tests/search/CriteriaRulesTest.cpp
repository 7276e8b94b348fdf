/*
 * Checks the rules that tie search tests together. switchTest and isOn each address only one test,
 * and the text test clears its text when switched off. The EA name test and the has-EAs attribute
 * keep each other consistent. switchEaName and chooseHasEas return EaNameImpliesEas where the
 * cases expect has-EAs forced to Present, and None in every other case.
 */
#include "search/CriteriaRules.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

using enum TriState;

/// A request whose attribute test asks for files with no attribute but `hasEas`.
SearchCriteria withAttributes(bool attributesOn, TriState hasEas) {
    // The four plain attributes are set Absent so the cases can see whether a rule changes them.
    SearchCriteria request;
    request.attributes = {.enabled = attributesOn,
                          .readOnly = Absent,
                          .system = Absent,
                          .hidden = Absent,
                          .archive = Absent,
                          .hasEas = hasEas};
    return request;
}

TEST(CriteriaRules, EachTestSwitchesItsOwnFlag) {
    constexpr CriteriaTest tests[] = {
        CriteriaTest::Name,       CriteriaTest::Date, CriteriaTest::Time, CriteriaTest::Size,
        CriteriaTest::Attributes, CriteriaTest::Text, CriteriaTest::Ea};
    for (const CriteriaTest test : tests) {
        SearchCriteria request;
        // Name is switched off first so that, once the chosen test is on, every other test reads
        // off.
        request.name.enabled = false;
        switchTest(request, test, true);
        for (const CriteriaTest other : tests) {
            EXPECT_EQ(isOn(request, other), other == test)
                << static_cast<int>(test) << " switched, " << static_cast<int>(other) << " read";
        }
        switchTest(request, test, false);
        EXPECT_FALSE(isOn(request, test)) << static_cast<int>(test);
    }
}

TEST(CriteriaRules, TheTextTestForgetsItsTextWhenSwitchedOff) {
    SearchCriteria request;
    request.text.text = " needle ";
    // Switching the test on keeps the text, spaces included, and switching it off clears it. A
    // name test switched off keeps its patterns.
    switchTest(request, CriteriaTest::Text, true);
    EXPECT_EQ(request.text.text, " needle ");
    switchTest(request, CriteriaTest::Text, false);
    EXPECT_EQ(request.text.text, "");
    request.name.patterns = "*.txt";
    switchTest(request, CriteriaTest::Name, false);
    EXPECT_EQ(request.name.patterns, "*.txt") << "only the text test forgets";
}

TEST(CriteriaRules, TheEaNameAsksForFilesWithEas) {
    struct Case {
        const char* what;
        bool attributesOn;
        TriState hasEas;
        bool eaOn;
        RuleNotice notice;
        TriState hasEasAfter;
        TriState othersAfter; ///< read-only, system, hidden and archive
    };
    // eaOn is the state switched to, and the request starts in the opposite state. With the
    // attribute test off, switching the EA name on turns the attribute test on, with has-EAs
    // Present and the other four DontCare. With it already on, only has-EAs changes. Switching off
    // leaves the attributes alone and gives no notice.
    const Case cases[] = {
        {"attribute test off: turned on, the rest don't care", false, Absent, true,
         RuleNotice::EaNameImpliesEas, Present, DontCare},
        {"attribute test on without EAs: only EAs change", true, Absent, true,
         RuleNotice::EaNameImpliesEas, Present, Absent},
        {"attribute test on, don't care for EAs", true, DontCare, true,
         RuleNotice::EaNameImpliesEas, Present, Absent},
        {"EAs already asked for: nothing to tell", true, Present, true, RuleNotice::None, Present,
         Absent},
        {"switched off: the attribute test stays as it is", false, Absent, false, RuleNotice::None,
         Absent, Absent},
    };
    for (const Case& c : cases) {
        SearchCriteria request = withAttributes(c.attributesOn, c.hasEas);
        request.ea.enabled = !c.eaOn;
        EXPECT_EQ(switchEaName(request, c.eaOn), c.notice) << c.what;
        EXPECT_EQ(request.ea.enabled, c.eaOn) << c.what;
        // The attribute test is on afterwards if it was on before or the EA name test is now on.
        EXPECT_EQ(request.attributes.enabled, c.attributesOn || c.eaOn) << c.what;
        EXPECT_EQ(request.attributes.hasEas, c.hasEasAfter) << c.what;
        const AttributeCriterion& after = request.attributes;
        for (const TriState other : {after.readOnly, after.system, after.hidden, after.archive}) {
            EXPECT_EQ(other, c.othersAfter) << c.what;
        }
    }
}

TEST(CriteriaRules, HasEasCannotBeLeftWhileAnEaNameIsAskedFor) {
    struct Case {
        bool eaOn;
        TriState chosen;
        RuleNotice notice;
        TriState hasEasAfter;
    };
    // While an EA name is asked for, Absent and DontCare are overridden to Present with a notice.
    // Without one, the choice stands.
    const Case cases[] = {
        {true, Absent, RuleNotice::EaNameImpliesEas, Present},
        {true, DontCare, RuleNotice::EaNameImpliesEas, Present},
        {false, Absent, RuleNotice::None, Absent},
        {false, DontCare, RuleNotice::None, DontCare},
    };
    for (const Case& c : cases) {
        SearchCriteria request = withAttributes(true, Present);
        request.ea.enabled = c.eaOn;
        EXPECT_EQ(chooseHasEas(request, c.chosen), c.notice);
        EXPECT_EQ(request.attributes.hasEas, c.hasEasAfter);
        EXPECT_EQ(request.ea.enabled, c.eaOn);
    }
}

} // namespace
} // namespace quarry
