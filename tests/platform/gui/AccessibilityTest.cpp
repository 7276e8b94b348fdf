// What a screen reader learns of the kit's windows, asked the way Qt's bridge to AT-SPI
// asks: through QAccessible's interfaces.
#include "generated/ProjectInfo.h"
#include "platform/gui/ContainerView.h"
#include "platform/gui/ControlFactory.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/Notebook.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "tests/platform/gui/KitTestSupport.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

namespace sid = ids::search;
namespace pid = ids::preferences;
namespace rid = ids::results;

using test::RecordingProcedure;

// Records a non-fatal failure when Qt has no accessible interface for the object and returns the
// lookup's result unchanged.
QAccessibleInterface* accessibleOf(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(interface, nullptr);
    return interface;
}

/// The windows a user meets, loaded as the program loads them.
class AccessibilityTest : public testing::Test {
protected:
    // The frame must load first, because each page loads into it. Inserting the pages into the
    // main notebook gives their widgets the parents they have in the program.
    void SetUp() override {
        ASSERT_TRUE(frame.load());
        for (WindowObject* page : {&search, &results, &preferences}) {
            ASSERT_TRUE(page->loadAsPage(&frame));
            frame.notebook(ids::main_window::Notebook)->insertPage(*page, "~Page");
        }
    }

    // Maps a resource id to one of the four windows. Any other id throws invalid_argument, which
    // fails the current test.
    WindowObject& window(int id) {
        for (WindowObject* w : {&frame, &search, &results, &preferences}) {
            if (w->resourceId() == id) {
                return *w;
            }
        }
        throw std::invalid_argument("no such window");
    }

    // Collects what the windows report as strings such as "control N Clicked"; the tests check
    // them by count or as an ordered list.
    RecordingProcedure events;
    // Members are built in declaration order, so events already exists when the windows receive
    // it.
    WindowObject frame{ids::main_window::Frame, WindowKind::Frame, events};
    WindowObject search{sid::Dialog, WindowKind::Dialog, events};
    WindowObject results{rid::Dialog, WindowKind::Dialog, events};
    WindowObject preferences{pid::Dialog, WindowKind::Dialog, events};
};

TEST_F(AccessibilityTest, EveryControlHasAName) {
    for (const int id : {sid::Dialog, rid::Dialog, pid::Dialog}) {
        const resources::DialogTemplate& dialog = *resources::findDialog(id);
        for (const resources::ControlTemplate& control : dialog.controls) {
            // Only controls that take focus, plus the animated button, need a name to be spoken.
            const bool speaks = acceptsFocus(control.controlClass) ||
                                control.controlClass == resources::ControlClass::AnimatedButton;
            if (!speaks) {
                continue;
            }
            // The control is looked up in the loaded window by the template's id, so every
            // template entry must have a widget.
            QAccessibleInterface* interface = accessibleOf(window(id).controlWidget(control.id));
            EXPECT_FALSE(interface->text(QAccessible::Name).isEmpty())
                << "window " << id << " control " << control.id;
        }
    }
}

TEST_F(AccessibilityTest, ControlsAreCalledWhatTheyAreFor) {
    struct Case {
        int window;
        int control;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {sid::Dialog, sid::NameCombo, QAccessible::ComboBox, "Name pattern"},
        {sid::Dialog, sid::DateOperator, QAccessible::ComboBox, "Date operator"},
        {sid::Dialog, sid::TimeOperator, QAccessible::ComboBox, "Time operator"},
        {sid::Dialog, sid::SizeOperator, QAccessible::ComboBox, "Size operator"},
        {sid::Dialog, sid::EaCombo, QAccessible::ComboBox, "EA name"},
        {sid::Dialog, sid::TextCombo, QAccessible::ComboBox, "Text"},
        {sid::Dialog, sid::FirstDateSpin, QAccessible::SpinBox, "Day"},
        {sid::Dialog, sid::SecondDateSpin, QAccessible::SpinBox, "Month"},
        {sid::Dialog, sid::YearSpin, QAccessible::SpinBox, "Year"},
        {sid::Dialog, sid::HourSpin, QAccessible::SpinBox, "Hour"},
        {sid::Dialog, sid::MinuteSpin, QAccessible::SpinBox, "Minute"},
        {sid::Dialog, sid::SizeSpin, QAccessible::SpinBox, "Size in bytes"},
        {sid::Dialog, sid::HasEasBox, QAccessible::CheckBox, "EA attribute"},
        {sid::Dialog, sid::EaBox, QAccessible::CheckBox, "EA name"},
        {sid::Dialog, sid::ReadOnlyBox, QAccessible::CheckBox, "R"},
        {sid::Dialog, sid::StartPathList, QAccessible::List, "Start paths"},
        {sid::Dialog, sid::PathField, QAccessible::EditableText, "Start path to add"},
        {sid::Dialog, sid::BusyPicture, QAccessible::Button, "Search running"},
        {pid::Dialog, pid::EditorField, QAccessible::EditableText,
         "My favourite Editor:"}, // its label
        {pid::Dialog, pid::IdleTimeButton, QAccessible::RadioButton, "Idle Time"},
        {pid::Dialog, pid::MonthFirstButton, QAccessible::RadioButton, "MM/DD/YY"},
        {pid::Dialog, pid::AllDrivesBox, QAccessible::CheckBox, "All Drives selected after Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* interface = accessibleOf(window(c.window).controlWidget(c.control));
        // Both the role and the exact name must match, so a control of the wrong kind fails even
        // when its name is right.
        EXPECT_EQ(interface->role(), c.role);
        EXPECT_EQ(interface->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
    // A combo box's value is what it shows, not its name.
    ControlRef(search, sid::DateOperator, ComboBoxClass).insertItem("<");
    EXPECT_EQ(accessibleOf(search.controlWidget(sid::DateOperator))->text(QAccessible::Value), "<");
    // For an editable combo box, the typed text is its value.
    ControlRef(search, sid::NameCombo, ComboBoxClass).setText("*.txt");
    EXPECT_EQ(accessibleOf(search.controlWidget(sid::NameCombo))->text(QAccessible::Value),
              "*.txt");
}

TEST_F(AccessibilityTest, ThreeStateBoxesReportEachState) {
    ControlRef box(search, sid::ReadOnlyBox, ButtonClass);
    QAccessibleInterface* interface = accessibleOf(box.widget());
    // Each check state is paired with the expected checked and mixed flags: 0 is neither, 1 is
    // checked, 2 is mixed.
    const std::pair<int, std::pair<bool, bool>> states[] = {
        {0, {false, false}}, {1, {true, false}}, {2, {false, true}}};
    for (const auto& [state, expected] : states) {
        SCOPED_TRACE(state);
        box.setCheckState(state);
        EXPECT_TRUE(interface->state().checkable);
        EXPECT_EQ(bool(interface->state().checked), expected.first);
        EXPECT_EQ(bool(interface->state().checkStateMixed), expected.second);
    }
    // Its action steps to the next state as a click does, and the page hears of it.
    box.setCheckState(1);
    // From state 1 the toggle action moves the box to 2, the same step a click takes.
    interface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(box.checkState(), 2);
    // The toggle must be reported exactly once, as a click would be.
    EXPECT_EQ(events.count("control 3022 Clicked"), 1);
}

TEST_F(AccessibilityTest, RadioButtonsStayExclusiveAndCanBeLeftAllUnchecked) {
    ControlRef idle(preferences, pid::IdleTimeButton, ButtonClass);
    ControlRef regular(preferences, pid::RegularButton, ButtonClass);
    // Checking regular after idle must clear idle, because the two are exclusive.
    idle.setCheckState(1);
    regular.setCheckState(1);
    EXPECT_EQ(idle.checkState(), 0);
    regular.setCheckState(0); // a stored priority of 7 shows no button checked
    EXPECT_EQ(regular.checkState(), 0);
    EXPECT_EQ(idle.checkState(), 0);
    EXPECT_EQ(ControlRef(preferences, pid::DayFirstButton, ButtonClass).checkState(), 0)
        << "the date-style group is a group of its own";
}

// Assistive technology toggles a check box or radio button with Qt's toggle(), which
// emits no clicked(): the window hears of the change all the same, once, as it hears of
// a click. The program's own changes are not reported, nor is the radio button that a
// choice in its group leaves.
TEST_F(AccessibilityTest, EveryStateChangeButTheProgramsReachesTheWindowOnce) {
    // Goes through the accessibility action, which toggles the button without emitting clicked().
    const auto toggle = [](QWidget* control) {
        accessibleOf(control)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> reported;
    };
    // QAbstractButton::click emits clicked(), the path a mouse click takes.
    const auto click = [this](int id) {
        qobject_cast<QAbstractButton*>(preferences.controlWidget(id))->click();
    };
    // The cases run in order and build on one another's state. "Toggle it back" undoes the first
    // case, and a second click on the chosen radio button is still reported. The button that a
    // choice unchecks is never reported.
    const std::vector<Case> cases = {
        {"toggle a check box",
         [&] { toggle(preferences.controlWidget(pid::MultipleFilesBox)); },
         {"control 3067 Clicked"}},
        {"toggle it back",
         [&] { toggle(preferences.controlWidget(pid::MultipleFilesBox)); },
         {"control 3067 Clicked"}},
        {"click a check box", [&] { click(pid::MultipleFilesBox); }, {"control 3067 Clicked"}},
        {"toggle a radio button",
         [&] { toggle(preferences.controlWidget(pid::MonthFirstButton)); },
         {"control 3080 Clicked"}},
        {"click the other one", [&] { click(pid::DayFirstButton); }, {"control 3079 Clicked"}},
        {"click the chosen one again",
         [&] { click(pid::DayFirstButton); },
         {"control 3079 Clicked"}},
        {"the program sets a box",
         [&] { ControlRef(preferences, pid::MultipleFilesBox, ButtonClass).setCheckState(0); },
         {}},
        {"the program chooses a radio button",
         [&] { ControlRef(preferences, pid::MonthFirstButton, ButtonClass).setCheckState(1); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each change, so only that change's reports are compared.
        events.events.clear();
        c.change();
        EXPECT_EQ(events.events, c.reported);
    }
    // The program's last change leaves MonthFirst checked and clears DayFirst.
    EXPECT_EQ(ControlRef(preferences, pid::MonthFirstButton, ButtonClass).checkState(), 1);
    EXPECT_EQ(ControlRef(preferences, pid::DayFirstButton, ButtonClass).checkState(), 0);
}

// A screen reader says what a spin field holds and between which limits, in 64 bits:
// a size passes 2 GiB. A value set through the interface reaches the window.
TEST_F(AccessibilityTest, SpinFieldsReportTheirValueAndLimits) {
    struct Case {
        int id;
        std::int64_t lower, upper, value;
    };
    // SizeSpin's upper limit of 1 << 40 (1099511627776) and its value (3 << 30) + 1 (3221225473)
    // are both beyond a 32-bit int.
    const Case cases[] = {
        {sid::FirstDateSpin, 1, 31, 24},
        {sid::YearSpin, 0, 9999, 2024},
        {sid::SizeSpin, 0, std::int64_t{1} << 40, (std::int64_t{3} << 30) + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ControlRef spin(search, c.id, SpinButtonClass);
        // The limits are set first, so the value lies inside them when it is set.
        ASSERT_TRUE(spin.setLimits(c.lower, c.upper));
        ASSERT_TRUE(spin.setValue(c.value));
        QAccessibleValueInterface* value = accessibleOf(spin.widget())->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->minimumValue().toLongLong(), c.lower);
        EXPECT_EQ(value->maximumValue().toLongLong(), c.upper);
        EXPECT_EQ(value->currentValue().toLongLong(), c.value);
        EXPECT_EQ(value->minimumStepSize().toLongLong(), 1);
    }
    QAccessibleValueInterface* size =
        accessibleOf(search.controlWidget(sid::SizeSpin))->valueInterface();
    events.events.clear();
    // 5 << 30 is 5368709120; it is set through the interface, as a screen reader would set it.
    size->setCurrentValue(QVariant::fromValue(std::int64_t{5} << 30));
    EXPECT_EQ(ControlRef(search, sid::SizeSpin, SpinButtonClass).value(), std::int64_t{5} << 30);
    // A value set through accessibility is reported to the window once.
    EXPECT_EQ(events.count("control 3019 ValueChanged"), 1);
}

TEST_F(AccessibilityTest, TheResultsAreANamedTableWithColumnHeadersInAFrame) {
    EXPECT_EQ(accessibleOf(frame.widget())->role(), QAccessible::Window);
    EXPECT_EQ(accessibleOf(frame.widget())->text(QAccessible::Name), project::ProgramTitle);

    ControlRef container(results, rid::Container, ContainerClass);
    // Two rows and three columns, so the counts below show that the table reflects this model.
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({"Name", "Date", "Full Path"});
    container.container()->setModel(&model);
    container.setText("2  files matching search pattern");
    QAccessibleInterface* table = accessibleOf(container.container()->detailsView());
    EXPECT_EQ(table->role(), QAccessible::Table);
    // The table takes its accessible name from the container's text.
    EXPECT_EQ(table->text(QAccessible::Name), "2  files matching search pattern");
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->columnCount(), 3);
    EXPECT_EQ(cells->rowCount(), 2);
    EXPECT_EQ(cells->columnDescription(2), "Full Path");
    // The view belongs to the fixture's window, which outlives this local model, so the model is
    // detached before it is destroyed.
    container.container()->setModel(nullptr);
}

} // namespace
} // namespace quarry::gui
