/*
 * Keeps a SearchCriteria request and the criteria controls of a window in step. showRequest fills
 * the controls from the request when the page loads, readRequest copies every field back before a
 * search, and follow takes single control events into the request as they arrive. A table of test
 * boxes, each with its CriteriaTest and up to five dependent controls, drives enabling in
 * showTest, lockTests and unlockTests. Day and month trade places between the two date fields by
 * DateOrder, so showDate and readDate both pick the fields through dateFieldsFor. The binding
 * itself holds only the window, the request and the date order.
 */
#include "search/SearchRequestBinding.h"

#include "platform/base/Translatable.h"
#include "platform/base/Trimmed.h"
#include "platform/gui/WindowObject.h"
#include "resources/Translation.h"
#include "search/PageControls.h"
#include "settings/AppSettings.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <utility>

namespace quarry {

namespace {

using namespace ids::search;
using namespace page_controls;

// Each operator list gets these items in this order, and operatorOf reads back only the first
// character, so every operator must stay one character long.
constexpr std::string_view Operators[] = {"=", "<", ">"};

// showEaName inserts these names in ascending order into the extended-attribute list.
constexpr std::string_view StandardEaNames[] = {
    ".ASSOCTABLE", ".CODEPAGE", ".COMMENTS", ".HISTORY", ".ICON",
    ".KEYPHRASES", ".LONGNAME", ".SUBJECT",  ".TYPE",    ".VERSION",
};

/// Each test box, the test it switches and the controls it enables and disables.
struct TestBox {
    int box;
    CriteriaTest test;
    std::array<int, 5> dependents; ///< 0 fills unused places
};
// lockTests and unlockTests walk this table in order, and setDependentsEnabled skips the zero
// places. For example, Name lists one dependent and four zeros, while Attributes fills all five
// places.
constexpr TestBox TestBoxes[] = {
    {NameBox, CriteriaTest::Name, {NameCombo}},
    {DateBox, CriteriaTest::Date, {DateOperator, FirstDateSpin, SecondDateSpin, YearSpin}},
    {TimeBox, CriteriaTest::Time, {HourSpin, MinuteSpin, TimeOperator}},
    {SizeBox, CriteriaTest::Size, {SizeSpin, SizeOperator}},
    {AttributesBox,
     CriteriaTest::Attributes,
     {ReadOnlyBox, SystemBox, HiddenBox, ArchiveBox, HasEasBox}},
    {TextBox, CriteriaTest::Text, {TextCombo, CaseBox, DocumentsBox, RegexBox}},
    {EaBox, CriteriaTest::Ea, {EaCombo}},
};

/// The attribute boxes and the requirement of the attribute test each one shows.
constexpr std::pair<int, TriState AttributeCriterion::*> AttributeBoxes[] = {
    {ReadOnlyBox, &AttributeCriterion::readOnly}, {SystemBox, &AttributeCriterion::system},
    {HiddenBox, &AttributeCriterion::hidden},     {ArchiveBox, &AttributeCriterion::archive},
    {HasEasBox, &AttributeCriterion::hasEas},
};

// A linear search of TestBoxes; it returns 0 when no entry has the test.
int boxOf(CriteriaTest test) {
    for (const TestBox& each : TestBoxes) {
        if (each.test == test) {
            return each.box;
        }
    }
    return 0;
}

/// The date fields that hold the day and the month.
struct DateFields {
    int day;
    int month;
};

/// The date-order rule: the first date field holds the day when the day comes first,
/// else the month.
DateFields dateFieldsFor(DateOrder order) {
    // With DayFirst, FirstDateSpin holds the day (1..31) and SecondDateSpin the month (1..12);
    // with any other order the two are swapped.
    return order == DateOrder::DayFirst ? DateFields{FirstDateSpin, SecondDateSpin}
                                        : DateFields{SecondDateSpin, FirstDateSpin};
}

// DontCare, and any value outside the three named ones, falls through to Indeterminate.
gui::CheckState checkStateOf(TriState state) {
    switch (state) {
    case TriState::Absent:
        return gui::CheckState::Unchecked;
    case TriState::Present:
        return gui::CheckState::Checked;
    case TriState::DontCare:
        break;
    }
    return gui::CheckState::Indeterminate;
}

// The inverse of checkStateOf; Indeterminate, or any other state, gives DontCare.
TriState triStateOf(gui::CheckState state) {
    switch (state) {
    case gui::CheckState::Unchecked:
        return TriState::Absent;
    case gui::CheckState::Checked:
        return TriState::Present;
    case gui::CheckState::Indeterminate:
        break;
    }
    return TriState::DontCare;
}

/// The first character of an operator list's text; OpUnset for an empty text.
char operatorOf(const gui::ControlRef& list) {
    // For example, a list showing "<" gives '<'.
    const std::string text = list.text();
    return text.empty() ? OpUnset : text.front();
}

// Compares each item's whole text exactly, so "*.TXT" does not match "*.txt".
bool listHolds(const gui::ControlRef& list, std::string_view text) {
    for (int i = 0; i < list.itemCount(); ++i) {
        if (list.itemText(i) == text) {
            return true;
        }
    }
    return false;
}

/// Puts the text of the previous search into a field's history list, unless it is empty
/// or there already.
void remember(gui::ControlRef list, const std::string& text, int where = gui::InsertAtEnd) {
    // Duplicates are kept out by listHolds, so a search repeated with the same text adds nothing.
    if (!text.empty() && !listHolds(list, text)) {
        list.insertItem(text, where);
    }
}

/// Sets a test's check box from the request; the box itself is always usable.
void showTestBox(gui::WindowObject& window, int id, bool enabled) {
    auto box = button(window, id);
    box.setEnabled(true);
    box.setButtonState(gui::checkedIf(enabled));
}

// Items are appended on every call, and the first one, "=", is selected whatever operator the
// request holds.
void fillOperatorList(gui::WindowObject& window, int id, bool enabled) {
    auto list = combo(window, id);
    list.setEnabled(enabled);
    for (const auto op : Operators) {
        list.insertItem(op);
    }
    list.setSelection(0);
}

void setUpSpin(gui::WindowObject& window, int id, std::int64_t lower, std::int64_t upper,
               std::int64_t value, bool enabled) {
    auto field = spin(window, id);
    field.setEnabled(enabled);
    field.setLimits(lower, upper);
    field.setValue(value);
}

// The trimmed text is copied into a string of its own before the full expression ends.
std::string trimmedText(const gui::ControlRef& field) {
    return std::string(trimmed(field.text()));
}

} // namespace

// Only references are kept: the window and the request must outlive the binding.
SearchRequestBinding::SearchRequestBinding(gui::WindowObject& window, SearchCriteria& request,
                                           DateOrder order)
    : window_(window), request_(request), order_(order) {}

// The reverse of boxOf; for example, DateBox gives CriteriaTest::Date.
std::optional<CriteriaTest> SearchRequestBinding::testOfBox(int id) {
    for (const TestBox& each : TestBoxes) {
        if (each.box == id) {
            return each.test;
        }
    }
    return std::nullopt;
}

// ---- Showing the request ---------------------------------------------------------------

void SearchRequestBinding::showRequest() {
    // Each helper sets up one test: its box, its dependents, and any values the request holds.
    showName();
    showDateTest();
    showTime();
    showAttributeTest();
    showEaName();
    showSize();
    showText();
}

// The list is enabled while the pattern is inserted and item 0 selected, then left enabled only
// when the name test is on. Item 0 is the pattern only when the list started empty.
void SearchRequestBinding::showName() {
    showTestBox(window_, NameBox, request_.name.enabled);
    auto patterns = combo(window_, NameCombo);
    patterns.setEnabled(true);
    patterns.insertItem(request_.name.patterns);
    patterns.setSelection(0);
    patterns.setEnabled(request_.name.enabled);
}

void SearchRequestBinding::showDateTest() {
    const bool enabled = request_.date.enabled;
    showTestBox(window_, DateBox, enabled);
    fillOperatorList(window_, DateOperator, enabled);
    // The year field takes 0..9999.
    setUpSpin(window_, YearSpin, 0, 9999, request_.date.year, enabled);
    spin(window_, FirstDateSpin).setMaster(YearSpin);
    spin(window_, SecondDateSpin).setMaster(YearSpin);
    // showDate sets the limits and values of both date fields, and enabling follows for both,
    // because showDate never changes enabling.
    showDate();
    spin(window_, FirstDateSpin).setEnabled(enabled);
    spin(window_, SecondDateSpin).setEnabled(enabled);
}

// Limits are set on every call, because the fields change roles with the order: a field that held
// the month (1..12) gets 1..31 once it holds the day.
void SearchRequestBinding::showDate() {
    const DateFields fields = dateFieldsFor(order_);
    auto day = spin(window_, fields.day);
    auto month = spin(window_, fields.month);
    day.setLimits(1, 31);
    day.setValue(request_.date.day);
    month.setLimits(1, 12);
    month.setValue(request_.date.month);
    // A screen reader names the fields by what they hold now.
    day.setAccessibleName(resources::translated("SearchPage", QUARRY_TR("SearchPage", "Day")));
    month.setAccessibleName(resources::translated("SearchPage", QUARRY_TR("SearchPage", "Month")));
}

void SearchRequestBinding::showTime() {
    const bool enabled = request_.time.enabled;
    showTestBox(window_, TimeBox, enabled);
    fillOperatorList(window_, TimeOperator, enabled);
    // The hour is copied first. If setting the minute field raises ValueChanged, follow copies the
    // hour field's old value into the request, and the copy still holds the request's own hour.
    const int hour = request_.time.hour;
    setUpSpin(window_, MinuteSpin, 0, 59, request_.time.minute, enabled);
    spin(window_, HourSpin).setMaster(MinuteSpin);
    setUpSpin(window_, HourSpin, 0, 23, hour, enabled);
    // Both values are read back so the request matches what the fields show once they are set up.
    request_.time.hour = static_cast<int>(spin(window_, HourSpin).value());
    request_.time.minute = static_cast<int>(spin(window_, MinuteSpin).value());
}

// Each attribute box is enabled with the test and shows its requirement in three states: Present
// checked, Absent unchecked, DontCare indeterminate.
void SearchRequestBinding::showAttributeTest() {
    const auto& attributes = request_.attributes;
    showTestBox(window_, AttributesBox, attributes.enabled);
    for (const auto& [id, requirement] : AttributeBoxes) {
        auto box = button(window_, id);
        box.setEnabled(attributes.enabled);
        box.setButtonState(checkStateOf(attributes.*requirement));
    }
}

void SearchRequestBinding::showEaName() {
    showTestBox(window_, EaBox, request_.ea.enabled);
    auto names = combo(window_, EaCombo);
    names.setEnabled(request_.ea.enabled);
    for (const auto name : StandardEaNames) {
        names.insertItem(name, gui::InsertSortedAscending);
    }
}

void SearchRequestBinding::showSize() {
    const bool enabled = request_.size.enabled;
    showTestBox(window_, SizeBox, enabled);
    fillOperatorList(window_, SizeOperator, enabled);
    spin(window_, SizeSpin).setMaster(0);
    // A screen reader's or voice control's "increase" steps as the arrows do.
    spin(window_, SizeSpin).setStepSize(SizeStep);
    // The upper limit is the largest int64, which is why stepSize checks the room left before
    // adding a step.
    setUpSpin(window_, SizeSpin, 0, std::numeric_limits<std::int64_t>::max(), request_.size.bytes,
              enabled);
}

void SearchRequestBinding::showText() {
    const bool enabled = request_.text.enabled;
    showTestBox(window_, TextBox, enabled);
    auto text = combo(window_, TextCombo);
    text.setEnabled(enabled);
    text.setText(request_.text.text);
    const std::pair<int, bool> boxes[] = {
        {CaseBox, request_.text.caseSensitive},
        {DocumentsBox, request_.text.source == TextSource::Documents},
        {RegexBox, request_.text.syntax == TextSyntax::Regex},
    };
    for (const auto& [id, checked] : boxes) {
        auto box = button(window_, id);
        box.setEnabled(enabled);
        box.setButtonState(gui::checkedIf(checked));
    }
}

// Goes by the request, not the box. It checks or unchecks the box and enables or disables its
// dependents to match.
void SearchRequestBinding::showTest(CriteriaTest test) {
    const int box = boxOf(test);
    const bool on = isOn(request_, test);
    button(window_, box).setButtonState(gui::checkedIf(on));
    setDependentsEnabled(box, on);
}

void SearchRequestBinding::showAttributes() {
    for (const auto& [id, requirement] : AttributeBoxes) {
        button(window_, id).setButtonState(checkStateOf(request_.attributes.*requirement));
    }
}

// Sets the field and the request together, so both agree without a readRequest.
void SearchRequestBinding::showNamePattern(const std::string& pattern) {
    auto names = combo(window_, NameCombo);
    names.setEnabled(true);
    names.setText(pattern);
    request_.name.patterns = pattern;
    button(window_, NameBox).setButtonState(gui::CheckState::Checked);
    request_.name.enabled = true;
}

// A box missing from TestBoxes changes nothing.
void SearchRequestBinding::setDependentsEnabled(int box, bool enabled) {
    for (const TestBox& each : TestBoxes) {
        if (each.box != box) {
            continue;
        }
        for (const int id : each.dependents) {
            if (id != 0) {
                anyControl(window_, id).setEnabled(enabled);
            }
        }
    }
}

void SearchRequestBinding::lockTests() {
    for (const TestBox& each : TestBoxes) {
        button(window_, each.box).setEnabled(false);
        setDependentsEnabled(each.box, false);
    }
}

// Dependents follow each box's current check state on screen, not the request.
void SearchRequestBinding::unlockTests() {
    for (const TestBox& each : TestBoxes) {
        button(window_, each.box).setEnabled(true);
        setDependentsEnabled(each.box, isChecked(each.box));
    }
}

// ---- Reading the request ---------------------------------------------------------------

bool SearchRequestBinding::isChecked(int id) const {
    return button(window_, id).isChecked();
}

TriState SearchRequestBinding::attributeChoice(int id) const {
    return triStateOf(button(window_, id).buttonState());
}

void SearchRequestBinding::readTypedText() {
    request_.text.text = combo(window_, TextCombo).text();
}

// Each box chooses between two values: Documents or Bytes, Regex or Plain.
void SearchRequestBinding::recordTextModes() {
    request_.text.source = isChecked(DocumentsBox) ? TextSource::Documents : TextSource::Bytes;
    request_.text.syntax = isChecked(RegexBox) ? TextSyntax::Regex : TextSyntax::Plain;
}

// A box not in AttributeBoxes changes nothing.
void SearchRequestBinding::recordAttribute(int box) {
    for (const auto& [id, requirement] : AttributeBoxes) {
        if (id == box) {
            request_.attributes.*requirement = attributeChoice(box);
        }
    }
}

void SearchRequestBinding::readDate() {
    const DateFields fields = dateFieldsFor(order_);
    request_.date.day = static_cast<int>(spin(window_, fields.day).value());
    request_.date.month = static_cast<int>(spin(window_, fields.month).value());
    request_.date.year = static_cast<int>(spin(window_, YearSpin).value());
}

void SearchRequestBinding::readRequest() {
    auto names = combo(window_, NameCombo);
    // request_.name.patterns still holds the previous search's pattern, kept current by follow, so
    // that pattern, not the field's new text, joins the history.
    remember(names, request_.name.patterns);
    request_.name.enabled = isChecked(NameBox);
    // An unchecked name test is stored as "*.*" in both the request and the field.
    if (!request_.name.enabled) {
        request_.name.patterns = "*.*";
        names.setText("*.*");
    }

    request_.date.enabled = isChecked(DateBox);
    // The operator and date are read even when the date test is off, so they survive for the next
    // time it is switched on.
    request_.date.op = operatorOf(combo(window_, DateOperator));
    readDate();

    request_.time.enabled = isChecked(TimeBox);
    request_.time.op = operatorOf(combo(window_, TimeOperator));
    request_.time.minute = static_cast<int>(spin(window_, MinuteSpin).value());
    request_.time.hour = static_cast<int>(spin(window_, HourSpin).value());

    request_.attributes.enabled = isChecked(AttributesBox);
    for (const auto& [id, requirement] : AttributeBoxes) {
        request_.attributes.*requirement = attributeChoice(id);
    }

    request_.size.enabled = isChecked(SizeBox);
    request_.size.op = operatorOf(combo(window_, SizeOperator));
    request_.size.bytes = spin(window_, SizeSpin).value();

    // As with the name, the previous search's text joins the history before the box is read. An
    // unchecked text test empties the request's text, while the field keeps what it shows.
    remember(combo(window_, TextCombo), request_.text.text);
    request_.text.enabled = isChecked(TextBox);
    if (!request_.text.enabled) {
        request_.text.text.clear();
    }
    request_.text.caseSensitive = isChecked(CaseBox);
    recordTextModes();

    request_.ea.enabled = isChecked(EaBox);
    auto eaNames = combo(window_, EaCombo);
    // The name of the previous search joins the list now, the current one next time.
    remember(eaNames, request_.ea.name, gui::InsertSortedAscending);
    request_.ea.name = eaNames.text();
}

// ---- Following edits -------------------------------------------------------------------

bool SearchRequestBinding::follow(int id, gui::ControlEvent event) {
    using gui::ControlEvent;
    // A double click counts as a click for the case and text-mode boxes, but the attribute boxes
    // take only Clicked.
    const bool clicked = event == ControlEvent::Clicked || event == ControlEvent::DoubleClicked;
    // Both typing and opening the list take the field's trimmed text into the request.
    const bool textTaken = event == ControlEvent::TextChanged || event == ControlEvent::ListShown;
    switch (id) {
    case ReadOnlyBox:
    case SystemBox:
    case HiddenBox:
    case ArchiveBox:
        if (event == ControlEvent::Clicked) {
            recordAttribute(id);
        }
        break;
    case CaseBox:
        if (clicked) {
            request_.text.caseSensitive = isChecked(CaseBox);
        }
        break;
    case DocumentsBox:
    case RegexBox:
        if (clicked) {
            recordTextModes();
        }
        break;
    case NameCombo:
        if (textTaken) {
            request_.name.patterns = trimmedText(combo(window_, NameCombo));
        }
        break;
    case TextCombo:
        if (textTaken) {
            request_.text.text = trimmedText(combo(window_, TextCombo));
        }
        break;
    case DateOperator:
        if (event == ControlEvent::SelectionChanged) {
            request_.date.op = operatorOf(combo(window_, id));
        }
        break;
    case TimeOperator:
        if (event == ControlEvent::SelectionChanged) {
            request_.time.op = operatorOf(combo(window_, id));
        }
        break;
    case SizeOperator:
        if (event == ControlEvent::SelectionChanged) {
            request_.size.op = operatorOf(combo(window_, id));
        }
        break;
    case HourSpin:
    case MinuteSpin:
        // A change in either field rereads both, so hour and minute in the request always come
        // from the same moment.
        if (event == ControlEvent::ValueChanged) {
            request_.time.hour = static_cast<int>(spin(window_, HourSpin).value());
            request_.time.minute = static_cast<int>(spin(window_, MinuteSpin).value());
        }
        break;
    case SizeSpin:
        // The arrows step by SizeStep through stepSize rather than by the field's own step.
        // Returning true tells the caller the event is used up.
        if (event == ControlEvent::SpinUp || event == ControlEvent::SpinDown) {
            stepSize(event == ControlEvent::SpinUp ? 1 : -1);
            return true;
        }
        // ValueChanged or EndSpin means a typed or settled value, which is read as the field holds
        // it.
        if (event == ControlEvent::ValueChanged || event == ControlEvent::EndSpin) {
            request_.size.bytes = spin(window_, SizeSpin).value();
        }
        break;
    default:
        break;
    }
    return false;
}

void SearchRequestBinding::stepSize(int direction) {
    auto field = spin(window_, SizeSpin);
    const std::int64_t value = field.value();
    const std::int64_t lower = field.lowerLimit();
    // Comparing the room left with SizeStep avoids computing a sum past the limit. For example,
    // with value = max − 100, upper − value = 100 < 1024, so the step lands on max instead of
    // overflowing. Stepping down from 500 with lower 0 lands on 0.
    const std::int64_t upper = field.upperLimit();
    // A step that would pass a limit stops at it.
    const std::int64_t next = direction > 0 ? (upper - value < SizeStep ? upper : value + SizeStep)
                                            : (value - lower < SizeStep ? lower : value - SizeStep);
    field.setValue(next);
    // The request takes the value back from the field, so it holds whatever the field accepted.
    request_.size.bytes = field.value();
}

} // namespace quarry
