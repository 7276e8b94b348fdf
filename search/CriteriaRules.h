#pragma once

#include "engine/SearchCriteria.h"

namespace quarry {

/// The tests of a search request, each switched on and off by a check box of its own.
enum class CriteriaTest { Name, Date, Time, Size, Attributes, Text, Ea };

/// What a rule asks the page to tell the user after it ran.
enum class RuleNotice {
    None,
    /// The EA-name test asks for files with EAs, whatever the user chose for them.
    EaNameImpliesEas,
};

/// Returns whether `test` is on in `request`.
bool isOn(const SearchCriteria& request, CriteriaTest test);

/// The enabling rule: switches `test` on or off in `request`. A text test switched off
/// forgets its text; one switched on keeps what the request holds until the page puts
/// in the text as typed. Never fails.
void switchTest(SearchCriteria& request, CriteriaTest test, bool on);

/// The EA-name rule: switches the EA-name test. A file with a named EA has EAs, so
/// switching it on asks for files with EAs too, and turns the attribute test on (the
/// other attributes "don't care") when it was off. Returns EaNameImpliesEas when that
/// changed what the attribute test asked for, else None.
[[nodiscard]] RuleNotice switchEaName(SearchCriteria& request, bool on);

/// The EA-attribute rule: the user chose `chosen` for "has EAs". While the EA-name test
/// is on, the choice is refused: files with EAs stay asked for, and the result is
/// EaNameImpliesEas. Otherwise the choice is taken and the result is None.
[[nodiscard]] RuleNotice chooseHasEas(SearchCriteria& request, TriState chosen);

} // namespace quarry
