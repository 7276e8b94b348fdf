/*
 * Keeps the rules that tie the tests of a search request together: switching a test on or off, and
 * keeping "has EAs" asked for while the EA-name test is on. Each function changes the request in
 * place, and where a rule overrides the user's choice it returns a notice for the page to show.
 */
#include "search/CriteriaRules.h"

namespace quarry {

namespace {

// Returns a reference, so switchTest can write through the same lookup that isOn reads; Ea breaks
// out of the switch to the return after it, so every path yields a flag.
template <typename Request> // SearchCriteria, const or not
auto& enabledFlag(Request& request, CriteriaTest test) {
    switch (test) {
    case CriteriaTest::Name:
        return request.name.enabled;
    case CriteriaTest::Date:
        return request.date.enabled;
    case CriteriaTest::Time:
        return request.time.enabled;
    case CriteriaTest::Size:
        return request.size.enabled;
    case CriteriaTest::Attributes:
        return request.attributes.enabled;
    case CriteriaTest::Text:
        return request.text.enabled;
    case CriteriaTest::Ea:
        break;
    }
    return request.ea.enabled;
}

} // namespace

bool isOn(const SearchCriteria& request, CriteriaTest test) {
    return enabledFlag(request, test);
}

void switchTest(SearchCriteria& request, CriteriaTest test, bool on) {
    enabledFlag(request, test) = on;
    if (test == CriteriaTest::Text && !on) {
        request.text.text.clear();
    }
}

RuleNotice switchEaName(SearchCriteria& request, bool on) {
    request.ea.enabled = on;
    if (!on) {
        return RuleNotice::None;
    }
    AttributeCriterion& attributes = request.attributes;
    // Read before hasEas is overwritten: the notice is left out only when the attribute test was
    // already on and already asked for EAs.
    const bool easAskedFor = attributes.enabled && attributes.hasEas == TriState::Present;
    attributes.hasEas = TriState::Present;
    if (!attributes.enabled) {
        attributes.enabled = true;
        for (TriState* other :
             {&attributes.readOnly, &attributes.system, &attributes.hidden, &attributes.archive}) {
            *other = TriState::DontCare;
        }
    }
    return easAskedFor ? RuleNotice::None : RuleNotice::EaNameImpliesEas;
}

RuleNotice chooseHasEas(SearchCriteria& request, TriState chosen) {
    if (request.ea.enabled) {
        request.attributes.hasEas = TriState::Present;
        return RuleNotice::EaNameImpliesEas;
    }
    request.attributes.hasEas = chosen;
    return RuleNotice::None;
}

} // namespace quarry
