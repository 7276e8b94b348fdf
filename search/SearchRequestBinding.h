#pragma once

#include "engine/SearchCriteria.h"
#include "platform/gui/ControlEvent.h"
#include "search/CriteriaRules.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quarry {

enum class DateOrder : std::int16_t;

namespace gui {
class WindowObject;
}

/// The search request in the criteria controls of the loaded Search page: shows a
/// request in them, reads it back, and takes each edit into it. It holds nothing of its
/// own, so one can be made wherever it is needed.
class SearchRequestBinding {
public:
    /// Binds the criteria controls of `window`, which must be loaded, to `request`; the
    /// date fields take day and month in `order`.
    SearchRequestBinding(gui::WindowObject& window, SearchCriteria& request, DateOrder order);

    /// What an arrow step of the size field adds or takes away, in bytes.
    static constexpr std::int64_t SizeStep = 1024;

    /// Returns the test that the check box `id` switches; nullopt for any other control.
    static std::optional<CriteriaTest> testOfBox(int id);

    /// Fills the criteria controls from the request, as the page is loaded: every test
    /// box usable and checked as its test is on, the dependents of those on enabled.
    void showRequest();
    /// Gives the first two date fields the limits, values and names of day and month in
    /// the date order, from the day and month held in the request.
    void showDate();
    /// Reads the whole request from the controls. The name and text of the previous
    /// search join their history lists; an unchecked name test searches "*.*".
    void readRequest();
    /// Takes an edit of a criteria control that is no test box into the request. Returns
    /// true when it used the event up (an arrow step of the size field).
    bool follow(int id, gui::ControlEvent event);

    /// Returns whether the check box `id` is checked.
    bool isChecked(int id) const;
    /// Returns what the three-state attribute box `id` asks for.
    TriState attributeChoice(int id) const;
    /// Checks the box of `test` as the request has it and enables or disables the
    /// controls that belong to it.
    void showTest(CriteriaTest test);
    /// Shows the five attribute requirements of the request in their boxes.
    void showAttributes();
    /// Gives the text test the text as typed, blanks and all; the trimmed one comes
    /// with the next edit.
    void readTypedText();
    /// Turns the name test on with `pattern` in its field.
    void showNamePattern(const std::string& pattern);

    /// Disables every criteria control.
    void lockTests();
    /// Enables every test box, and the controls of each test whose box is checked.
    void unlockTests();

private:
    void showName();
    void showDateTest();
    void showTime();
    void showAttributeTest();
    void showEaName();
    void showSize();
    void showText();
    void readDate();
    void recordAttribute(int box);
    void recordTextModes();
    void stepSize(int direction);
    void setDependentsEnabled(int box, bool enabled);

    gui::WindowObject& window_;
    SearchCriteria& request_;
    DateOrder order_;
};

} // namespace quarry
