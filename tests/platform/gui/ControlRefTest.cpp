/*
 * Exercises ControlRef, a handle bound by id and class to one control of a loaded WindowObject. It
 * reads and writes the control's state either through named methods or through the generic get and
 * set keyed by Property. SetUp loads the Search and Preferences pages. Each test then drives the
 * widgets directly by clicks, keys and focus, or through ControlRef, and checks both the
 * ControlRef view and the underlying Qt widget. Each page reports to its own RecordingProcedure as
 * strings such as "control N Clicked", and MessageCapture collects the message boxes a test
 * raises.
 */
#include "platform/gui/ControlRef.h"

#include "platform/gui/AnimatedPicture.h"
#include "platform/gui/ContainerView.h"
#include "platform/gui/SpinField.h"
#include "resources/ControlIds.h"
#include "tests/platform/gui/KitTestSupport.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

namespace sid = ids::search;
namespace pid = ids::preferences;
namespace rid = ids::results;

using test::MessageCapture;
using test::RecordingProcedure;

/// The Search and Preferences pages hold a control of every kind but the notebook.
class ControlRefTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp makes gtest skip the test body, so no test runs against a
        // page that failed to load.
        ASSERT_TRUE(search.loadAsPage());
        ASSERT_TRUE(preferences.loadAsPage());
    }
    // Clicks through the Qt button itself, so the page's own signal handling reports the event.
    // The cast assumes the id names a button.
    void click(WindowObject& window, int id) {
        static_cast<QAbstractButton*>(window.controlWidget(id))->click();
    }

    // Separate recorders keep the event counts of one page apart from the other's.
    RecordingProcedure searchEvents;
    RecordingProcedure preferencesEvents;
    // Members are built in declaration order, so the recorders exist before the windows that are
    // handed them.
    WindowObject search{sid::Dialog, WindowKind::Dialog, searchEvents};
    WindowObject preferences{pid::Dialog, WindowKind::Dialog, preferencesEvents};
};

// The tilde is kept as the mnemonic mark in what text() returns. The Qt widget receives it as '&',
// with a literal '&' doubled: "~Pick & choose..." arrives as "&Pick && choose...".
TEST_F(ControlRefTest, TextsKeepTheirMnemonicMarkAndReachTheWidget) {
    ControlRef label(preferences, pid::EditorLabel, StaticClass);
    EXPECT_EQ(label.text(), "My favourite ~Editor:");
    ControlRef browse(preferences, pid::BrowseButton, ButtonClass);
    ASSERT_TRUE(browse.setText("~Pick & choose..."));
    EXPECT_EQ(browse.text(), "~Pick & choose...");
    EXPECT_EQ(static_cast<QAbstractButton*>(browse.widget())->text(), "&Pick && choose...");

    ControlRef editor(preferences, pid::EditorField, EntryFieldClass);
    // Property::Text through set and getText is the same text as setText and text. A tilde inside
    // an entry field's content stays as typed.
    EXPECT_TRUE(editor.set(Property::Text, "/usr/bin/gedit ~x"));
    EXPECT_EQ(editor.getText(Property::Text), "/usr/bin/gedit ~x");
    // The field takes at most its template's 255 characters.
    editor.setText(std::string(300, 'e'));
    EXPECT_EQ(editor.text().size(), 255U);
}

TEST_F(ControlRefTest, VisibleAndEnabledAreTheControlsOwnFlags) {
    ControlRef go(search, 1, ButtonClass);
    // The page itself is not shown, yet the button counts as visible and enabled.
    EXPECT_EQ(go.get(Property::Visible), 1);
    EXPECT_EQ(go.get(Property::Enabled), 1);
    // set takes the same integers, and 0 clears the flags that isVisible and isEnabled then
    // report.
    EXPECT_TRUE(go.set(Property::Visible, 0));
    EXPECT_TRUE(go.set(Property::Enabled, 0));
    EXPECT_FALSE(go.isVisible());
    EXPECT_FALSE(go.isEnabled());
    // Disabled in the template.
    EXPECT_FALSE(ControlRef(search, sid::CaseBox, ButtonClass).isEnabled());
}

// A click steps a three-state box 0, 1, 2, then back to 0. Starting unchecked, four clicks record
// 1, 2, 0, 1.
TEST_F(ControlRefTest, ThreeStateBoxesCycleUncheckedCheckedIndeterminate) {
    ControlRef readOnly(search, sid::ReadOnlyBox, ButtonClass);
    ControlRef name(search, sid::NameBox, ButtonClass);
    // QAbstractButton::click does nothing on a disabled button, so the box is enabled before the
    // clicks.
    readOnly.setEnabled(true);
    std::vector<int> states;
    for (int i = 0; i < 4; ++i) {
        click(search, sid::ReadOnlyBox);
        states.push_back(readOnly.checkState());
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 0, 1}));
    // Unlike a click, set with CheckState can jump straight to the indeterminate value 2.
    EXPECT_TRUE(readOnly.set(Property::CheckState, 2));
    EXPECT_EQ(readOnly.get(Property::CheckState), 2);

    // A two-state box refuses the indeterminate state.
    MessageCapture boxes;
    // The refusal returns false and raises exactly one message box.
    EXPECT_FALSE(name.setCheckState(2));
    EXPECT_EQ(boxes.boxes.size(), 1U);
    // Exactly four Clicked records are expected, matching the four simulated clicks. The set and
    // setCheckState calls therefore must not report Clicked.
    EXPECT_EQ(searchEvents.count("control 3022 Clicked"), 4);
}

// The three priority buttons and the two date-order buttons form separate groups. Checking one
// button clears only the others in its own group.
TEST_F(ControlRefTest, RadioGroupsAreIndependentAndCanBeAllClear) {
    ControlRef idle(preferences, pid::IdleTimeButton, ButtonClass);
    ControlRef regular(preferences, pid::RegularButton, ButtonClass);
    ControlRef critical(preferences, pid::TimeCriticalButton, ButtonClass);
    ControlRef dayFirst(preferences, pid::DayFirstButton, ButtonClass);
    ControlRef monthFirst(preferences, pid::MonthFirstButton, ButtonClass);

    // dayFirst is checked in code first, so the later click on monthFirst can show it being
    // cleared.
    dayFirst.setCheckState(1);
    click(preferences, pid::RegularButton);
    EXPECT_EQ(regular.checkState(), 1);
    EXPECT_EQ(dayFirst.checkState(), 1) << "the date group is another group";
    click(preferences, pid::TimeCriticalButton);
    EXPECT_EQ(regular.checkState(), 0);
    EXPECT_EQ(critical.checkState(), 1);
    click(preferences, pid::MonthFirstButton);
    EXPECT_EQ(dayFirst.checkState(), 0);
    EXPECT_EQ(critical.checkState(), 1);

    // A stored priority no button stands for: none of the three is checked.
    critical.setCheckState(0);
    // Unchecking the checked button in code leaves the whole group clear, which no click can do. A
    // sum of 0 shows that none of the three is checked.
    EXPECT_EQ(idle.checkState() + regular.checkState() + critical.checkState(), 0);
    // A click on a cleared group still checks just that button.
    click(preferences, pid::IdleTimeButton);
    EXPECT_EQ(idle.checkState(), 1);
}

TEST_F(ControlRefTest, ListsInsertInOrderAndReportTheirSelection) {
    ControlRef eaNames(search, sid::EaCombo, ComboBoxClass);
    for (const char* name : {".TYPE", ".ASSOCTABLE", ".LONGNAME", ".CODEPAGE"}) {
        // Sorted insertion turns the order .TYPE, .ASSOCTABLE, .LONGNAME, .CODEPAGE into
        // .ASSOCTABLE, .CODEPAGE, .LONGNAME, .TYPE, which is why index 0 and index 3 are checked.
        eaNames.insertItem(name, InsertSortedAscending);
    }
    EXPECT_EQ(eaNames.get(Property::ItemCount), 4);
    EXPECT_EQ(eaNames.itemText(0), ".ASSOCTABLE");
    EXPECT_EQ(eaNames.itemText(3), ".TYPE");
    // The expected text is none of the inserted items, so it must be the text the field held
    // before the insertions.
    EXPECT_EQ(eaNames.text(), ".KEYPHRASES") << "inserting keeps the typed text";

    ControlRef op(search, sid::DateOperator, ComboBoxClass);
    for (const char* item : {"=", "<", ">"}) {
        // Without a position, insertItem appends, leaving "=", "<" and ">" at indices 0 to 2.
        op.insertItem(item);
    }
    // Selecting index 2 changes the combo's text to ">" and makes SelectionChanged the page's
    // latest recorded event.
    EXPECT_TRUE(op.set(Property::Selection, 2));
    EXPECT_EQ(op.text(), ">");
    EXPECT_EQ(searchEvents.events.back(), "control 3006 SelectionChanged");

    ControlRef paths(search, sid::StartPathList, ListBoxClass);
    // An empty list reports -1 for its selection.
    EXPECT_EQ(paths.selection(), -1);
    paths.insertItem("+ /home");
    paths.insertItem("- /tmp");
    // Index 0 inserts at the top, pushing the two earlier items down to indices 1 and 2.
    paths.insertItem("+ /srv", 0);
    EXPECT_EQ(paths.itemText(0), "+ /srv");
    // This list keeps several items selected. Selecting index 2 leaves index 1 selected, and
    // selection() returns the first selected index, 1.
    EXPECT_TRUE(paths.selectItem(1, true));
    EXPECT_TRUE(paths.selectItem(2, true));
    EXPECT_EQ(paths.selection(), 1);
    EXPECT_TRUE(paths.isItemSelected(2));
    EXPECT_TRUE(paths.deleteItem(1));
    EXPECT_EQ(paths.itemCount(), 2);
    // With two items left, index 5 is past the end, so the delete fails.
    EXPECT_FALSE(paths.deleteItem(5));
}

TEST_F(ControlRefTest, SpinFieldsKeepValuesWithinTheirOwnLimits) {
    ControlRef day(search, sid::FirstDateSpin, SpinButtonClass);
    ControlRef year(search, sid::YearSpin, SpinButtonClass);
    EXPECT_TRUE(day.setLimits(1, 31));
    // LowerLimit and UpperLimit set through set work like setLimits, and each field keeps its own
    // pair.
    EXPECT_TRUE(year.set(Property::LowerLimit, 0));
    EXPECT_TRUE(year.set(Property::UpperLimit, 9999));
    EXPECT_TRUE(day.setValue(24));
    EXPECT_TRUE(year.set(Property::Value, 2026));
    EXPECT_EQ(day.get(Property::Value), 24);
    EXPECT_EQ(year.value(), 2026);
    // A value above the range is clamped rather than refused: 40 becomes 31.
    day.setValue(40);
    EXPECT_EQ(day.value(), 31);
    // Narrowing the limits pulls the value in.
    day.setUpperLimit(12);
    // Lowering the upper limit to 12 drags the value down from 31 to 12.
    EXPECT_EQ(day.value(), 12);
    EXPECT_EQ(day.get(Property::UpperLimit), 12);
    ControlRef size(search, sid::SizeSpin, SpinButtonClass);
    // The full positive int range is accepted both as limit and as value.
    size.setLimits(0, 2147483647);
    EXPECT_TRUE(size.setValue(2147483647));
    EXPECT_EQ(size.value(), 2147483647);
}

// The day and month fields show no arrows of their own and share the year field's arrows. A step
// on the master goes to whichever field has focus.
TEST_F(ControlRefTest, OneArrowPairDrivesTheFieldTheUserIsIn) {
    ControlRef day(search, sid::FirstDateSpin, SpinButtonClass);
    ControlRef month(search, sid::SecondDateSpin, SpinButtonClass);
    ControlRef year(search, sid::YearSpin, SpinButtonClass);
    // The template already names the master; setting it again changes nothing.
    EXPECT_EQ(day.master(), sid::YearSpin);
    for (ControlRef* field : {&day, &month}) {
        field->setLimits(1, 31);
        field->setValue(5);
        // Setting the master to the id it already holds still returns true.
        EXPECT_TRUE(field->set(Property::Master, sid::YearSpin));
    }
    year.setLimits(0, 9999);
    year.setValue(2000);
    EXPECT_EQ(month.get(Property::Master), sid::YearSpin);
    // The master has no master itself, so master() reports 0.
    EXPECT_EQ(year.master(), 0);
    auto* dayField = static_cast<SpinField*>(day.widget());
    auto* yearField = static_cast<SpinField*>(year.widget());
    // Slave fields hide their buttons, and only the master shows arrows.
    EXPECT_EQ(dayField->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(yearField->buttonSymbols(), QAbstractSpinBox::UpDownArrows);

    // The page must be shown and active for setFocus to take effect, and the routing of the step
    // below depends on the focus.
    search.widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(search.widget()));
    dayField->setFocus();
    // The events are cleared so that the counts below cover this one step only.
    searchEvents.events.clear();
    yearField->stepBy(1); // what a click on the master's up arrow does
    // The step lands on the focused day, which goes from 5 to 6, while the year stays at 2000.
    EXPECT_EQ(day.value(), 6);
    EXPECT_EQ(year.value(), 2000);
    EXPECT_EQ(searchEvents.count("control 3007 SpinUp"), 1);
    EXPECT_EQ(searchEvents.count("control 3007 ValueChanged"), 1);

    // The master's own keys spin the master.
    yearField->setFocus();
    // With the master itself focused, Key_Down steps the year from 2000 to 1999 and leaves the day
    // alone.
    QTest::keyClick(yearField, Qt::Key_Down);
    EXPECT_EQ(year.value(), 1999);
    EXPECT_EQ(day.value(), 6);
    search.widget()->hide();
}

// A handler that returns true for SpinUp replaces the default step. It adds 1024 and the field
// adds nothing more, so 4096 becomes 5120, not 5121.
TEST_F(ControlRefTest, AHandledSpinArrowDoesNotStep) {
    class BigSteps : public RecordingProcedure {
    public:
        bool control(WindowObject& window, int id, ControlEvent event) override {
            if (id == sid::SizeSpin && event == ControlEvent::SpinUp) {
                ControlRef size(window, sid::SizeSpin, SpinButtonClass);
                size.setValue(size.value() + 1024);
                return true;
            }
            // Returning false for every other event leaves those events to the kit's default
            // handling.
            return false;
        }
    } procedure;
    // This page is loaded with its own procedure, because the fixture's pages report only to plain
    // recorders.
    WindowObject page(sid::Dialog, WindowKind::Dialog, procedure);
    ASSERT_TRUE(page.loadAsPage());
    ControlRef size(page, sid::SizeSpin, SpinButtonClass);
    size.setLimits(0, 2147483647);
    size.setValue(4096);
    // stepBy(1) is what an up-arrow click does, so it raises SpinUp to the handler.
    static_cast<SpinField*>(size.widget())->stepBy(1);
    EXPECT_EQ(size.value(), 5120);
}

TEST_F(ControlRefTest, DefaultButtonMovesWithTheFocusOfTheEntryField) {
    ControlRef go(search, 1, ButtonClass);
    ControlRef add(search, sid::AddButton, ButtonClass);
    // Button 1 starts as the default. The default flag is then moved to Add and cleared on button
    // 1.
    EXPECT_EQ(go.get(Property::DefaultButton), 1);
    EXPECT_FALSE(add.isDefault());
    EXPECT_TRUE(add.set(Property::DefaultButton, 1));
    EXPECT_TRUE(go.setDefault(false));
    // The events are cleared so that the counts below reflect only the focus change and the
    // keystroke.
    searchEvents.events.clear();
    search.widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(search.widget()));
    search.controlWidget(sid::PathField)->setFocus();
    // Return in the entry field presses the current default button, which yields one command
    // record. The focus change yields one GotFocus record.
    QTest::keyClick(search.controlWidget(sid::PathField), Qt::Key_Return);
    EXPECT_EQ(searchEvents.count("command 3035"), 1);
    EXPECT_EQ(searchEvents.count("control 3034 GotFocus"), 1);
    search.widget()->hide();
}

TEST_F(ControlRefTest, ContainerViewTitleAndRecords) {
    RecordingProcedure procedure;
    WindowObject results(rid::Dialog, WindowKind::Dialog, procedure);
    ASSERT_TRUE(results.loadAsPage());
    ControlRef container(results, rid::Container, ContainerClass);
    EXPECT_EQ(container.containerView(), ContainerViewMode::Details);
    // The mode is written and read back as a raw integer, and get returns it unchanged.
    EXPECT_TRUE(container.set(Property::ContainerView, 4));
    EXPECT_EQ(container.get(Property::ContainerView), 4);
    EXPECT_TRUE(container.setText("Search Results"));
    EXPECT_EQ(container.text(), "Search Results");
    EXPECT_EQ(container.recordCount(), 0);
    EXPECT_EQ(container.firstSelected(), -1);

    // The model is a local that the view is pointed at directly. It is detached at the end because
    // the window outlives it.
    QStandardItemModel model;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        model.appendRow(new QStandardItem(name));
    }
    container.container()->setModel(&model);
    // Rows 2 and then 1 are selected. FirstSelected reports 1, the lowest selected row, not the
    // row selected first.
    container.container()->selectionModel()->select(model.index(2, 0), QItemSelectionModel::Select);
    container.container()->selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select);
    EXPECT_EQ(container.get(Property::RecordCount), 3);
    EXPECT_EQ(container.get(Property::FirstSelected), 1);
    container.container()->setModel(nullptr);
}

TEST_F(ControlRefTest, PictureButtonAnimatesAndStops) {
    ControlRef picture(search, sid::BusyPicture, PictureButtonClass);
    auto* widget = static_cast<AnimatedPicture*>(picture.widget());
    EXPECT_EQ(widget->frameCount(), 8);
    EXPECT_TRUE(picture.set(Property::AnimationInterval, 10));
    // A 10 ms interval starts the animation. Waiting up to 2 s for frame 2 shows that it advances.
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture.shownFrame() >= 2; }, 2000));
    // An interval of 0 stops the animation, so the frame set next still holds after 40 ms.
    picture.setAnimationInterval(0);
    EXPECT_TRUE(picture.setShownFrame(0));
    QTest::qWait(40);
    EXPECT_EQ(picture.get(Property::ShownFrame), 0);
    MessageCapture boxes;
    // The picture has 8 frames numbered 0 to 7. Frame 8 is refused, and the error box goes to the
    // capture.
    EXPECT_FALSE(picture.setShownFrame(8));
}

TEST_F(ControlRefTest, WaitPointerCoversTheWindow) {
    ControlRef run(search, 1, ButtonClass);
    EXPECT_TRUE(run.set(Property::Pointer, static_cast<int>(SystemPointer::Wait)));
    // Setting the pointer through one button changes the cursor of the whole window. Wait reads
    // back as 1.
    EXPECT_EQ(search.widget()->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(run.get(Property::Pointer), 1);
    run.setPointer(SystemPointer::Arrow);
    EXPECT_EQ(search.widget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ControlRefTest, GeometryCountsFromTheBottomLeft) {
    ControlRef add(search, sid::AddButton, ButtonClass);
    EXPECT_TRUE(add.setGeometry(10, 20, 80, 30));
    // Y is measured up from the bottom of the client area: a 30-high control at y 20 gets the Qt
    // top clientHeight - 20 - 30.
    EXPECT_EQ(add.widget()->geometry(), QRect(10, search.clientHeight() - 50, 80, 30));
    EXPECT_EQ(add.get(Property::Y), 20);
    EXPECT_TRUE(add.set(Property::Height, 40)); // the bottom edge stays
    EXPECT_EQ(add.y(), 20);
    EXPECT_EQ(add.height(), 40);
    EXPECT_TRUE(add.set(Property::X, 15));
    // The y and height from before are kept, so the top becomes clientHeight - 20 - 40, and only
    // the left edge moves.
    EXPECT_EQ(add.widget()->geometry(), QRect(15, search.clientHeight() - 60, 80, 40));
}

// Id 4242 is unknown, NameBox is no list box, and a static control has neither Value nor Master.
// Each misuse raises a Runtime Error box, and the calls return 0, false or empty text.
TEST_F(ControlRefTest, BindingErrorsShowARuntimeErrorAndCallsReturnZero) {
    MessageCapture boxes;
    ControlRef unknown;
    EXPECT_FALSE(unknown.set(search, 4242, ButtonClass));
    EXPECT_FALSE(unknown.isBound());
    EXPECT_EQ(unknown.value(), 0);
    EXPECT_EQ(unknown.text(), "");
    EXPECT_FALSE(unknown.setEnabled(false));
    ControlRef wrongKind;
    EXPECT_FALSE(wrongKind.set(search, sid::NameBox, ListBoxClass));
    ControlRef label(search, sid::StartPathsLabel, StaticClass);
    EXPECT_EQ(label.get(Property::Value), 0);
    EXPECT_FALSE(label.set(Property::Master, sid::YearSpin));

    ASSERT_GE(boxes.boxes.size(), 4U);
    for (const MessageRequest& box : boxes.boxes) {
        EXPECT_EQ(box.caption, "Runtime Error");
    }
    // Only the first 36 characters are compared: the two code lines and the space that follows
    // them.
    EXPECT_EQ(boxes.boxes[0].text.substr(0, 36), "ErrCode: 00000201\nSubCode: 00001092 ");
}

} // namespace
} // namespace quarry::gui
