/*
 * Checks the dialog templates as a whole: which windows exist and their kinds, control ids unique
 * within a window, controls inside their window's bounds, and findControl searching one window
 * only. It also checks that spin servants point at a spin master of their own window, that the
 * Preferences radio buttons split into two groups and that the results columns take their titles
 * from the string table. Every test goes through allDialogs, findDialog and findControl, with
 * hasStyle reading style flags.
 */
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace quarry::resources {
namespace {

TEST(DialogsTest, EveryWindowOfTheProgramIsThereAndNothingElse) {
    EXPECT_NE(findDialog(ids::main_window::Frame), nullptr);
    // The main window is the one Frame; the loop below expects every other window to be a Dialog.
    EXPECT_EQ(findDialog(ids::main_window::Frame)->kind, WindowKind::Frame);
    for (int id : {ids::search::Dialog, ids::about::Dialog, ids::results::Dialog,
                   ids::preferences::Dialog, ids::attributes::Dialog}) {
        ASSERT_NE(findDialog(id), nullptr) << id;
        EXPECT_EQ(findDialog(id)->kind, WindowKind::Dialog) << id;
    }
    // findDialog answers for window ids only, so a control id and 0 both give null.
    EXPECT_EQ(findDialog(ids::main_window::Notebook), nullptr) << "a control id is not a window";
    EXPECT_EQ(findDialog(0), nullptr);
    // Six windows: the frame and the five dialogs, the same windows namedControls lists.
    EXPECT_EQ(allDialogs().size(), 6U);
}

TEST(DialogsTest, ControlIdsAreUniqueWithinEachWindow) {
    for (const DialogTemplate& dialog : allDialogs()) {
        std::set<int> seen;
        for (const ControlTemplate& control : dialog.controls) {
            // insert reports false in .second when the id is already there, so the second use of
            // an id fails with its window and control.
            EXPECT_TRUE(seen.insert(control.id).second)
                << "window " << dialog.id << " repeats control " << control.id;
        }
    }
}

TEST(DialogsTest, ControlsLieInsideTheirWindow) {
    for (const DialogTemplate& dialog : allDialogs()) {
        // A window must have a positive size before its controls can be held inside it.
        ASSERT_GT(dialog.cx, 0) << dialog.id;
        ASSERT_GT(dialog.cy, 0) << dialog.id;
        for (const ControlTemplate& control : dialog.controls) {
            // Attaches the window and control to each of the six checks below without repeating
            // the message.
            SCOPED_TRACE(testing::Message() << "window " << dialog.id << " control " << control.id);
            EXPECT_GT(control.cx, 0);
            EXPECT_GT(control.cy, 0);
            EXPECT_GE(control.x, 0);
            EXPECT_GE(control.y, 0);
            // The right and bottom edges may touch the window's edge: a control at x 10 with cx 40
            // fits a window 50 wide but not one 49 wide.
            EXPECT_LE(control.x + control.cx, dialog.cx);
            EXPECT_LE(control.y + control.cy, dialog.cy);
        }
    }
}

TEST(DialogsTest, FindControlAnswersByIdWithinOneWindow) {
    const DialogTemplate& attributes = *findDialog(ids::attributes::Dialog);
    // findControl searches only the window it is given, so one id can name different controls in
    // different windows.
    ASSERT_NE(findControl(attributes, ids::attributes::SystemBox), nullptr);
    EXPECT_EQ(findControl(attributes, ids::attributes::SystemBox)->controlClass,
              ControlClass::ThreeStateCheckBox);
    // The Attributes check box of the Search page has the same id in another window.
    static_assert(ids::search::AttributesBox == ids::attributes::SystemBox);
    EXPECT_EQ(
        findControl(*findDialog(ids::search::Dialog), ids::search::AttributesBox)->controlClass,
        ControlClass::CheckBox);
    // A search-page id that the attributes window does not hold is expected to give null.
    EXPECT_EQ(findControl(attributes, ids::search::NameBox), nullptr);
}

TEST(DialogsTest, SpinServantsNameAMasterSpinOfTheirWindow) {
    int servants = 0;
    for (const DialogTemplate& dialog : allDialogs()) {
        for (const ControlTemplate& control : dialog.controls) {
            // Controls without the SpinServant style must keep masterId 0; servants need a master
            // in the same window that is a SpinButton with the SpinMaster style.
            if (!hasStyle(control.styles, Style::SpinServant)) {
                EXPECT_EQ(control.masterId, 0) << control.id;
                continue;
            }
            ++servants;
            const ControlTemplate* master = findControl(dialog, control.masterId);
            ASSERT_NE(master, nullptr) << control.id;
            EXPECT_EQ(master->controlClass, ControlClass::SpinButton) << control.id;
            EXPECT_TRUE(hasStyle(master->styles, Style::SpinMaster)) << control.id;
        }
    }
    // Exactly three servants are expected across all windows.
    EXPECT_EQ(servants, 3) << "day, month and hour";
}

// A radio group runs from one group-start control to the next; the two groups of the
// Preferences page must not run into each other.
TEST(DialogsTest, PreferenceRadioButtonsFormTwoSeparateGroups) {
    std::vector<std::vector<int>> groups;
    // Starts true so the first radio button opens a group even when no GroupStart precedes it.
    bool newGroup = true;
    for (const ControlTemplate& control : findDialog(ids::preferences::Dialog)->controls) {
        // GroupStart on any control, a heading included, ends the current group; the next radio
        // button opens a new one.
        if (hasStyle(control.styles, Style::GroupStart)) {
            newGroup = true;
        }
        if (control.controlClass != ControlClass::RadioButton) {
            continue;
        }
        // For example, heading(GroupStart), three radios, heading(GroupStart), two radios gives
        // {{3 ids}, {2 ids}}; without the second GroupStart all five would fall into one group and
        // the comparison would fail.
        if (newGroup) {
            groups.emplace_back();
            newGroup = false;
        }
        groups.back().push_back(control.id);
    }
    using namespace ids::preferences;
    const std::vector<std::vector<int>> expected{
        {IdleTimeButton, RegularButton, TimeCriticalButton}, {DayFirstButton, MonthFirstButton}};
    EXPECT_EQ(groups, expected);
}

TEST(DialogsTest, ColumnTitlesComeFromTheStringTable) {
    const ControlTemplate* container =
        findControl(*findDialog(ids::results::Dialog), ids::results::Container);
    ASSERT_NE(container, nullptr);
    // Nine columns: the first eight must show the string-table text for their titleStringId.
    ASSERT_EQ(container->columns.size(), 9U);
    for (const ColumnTemplate& column : container->columns.first(8)) {
        EXPECT_EQ(stringText(column.titleStringId), column.title);
    }
    // The last column has titleStringId 0 and no vertical separator.
    EXPECT_EQ(container->columns.back().titleStringId, 0) << "Text keeps its template title";
    EXPECT_FALSE(container->columns.back().verticalSeparator);
}

} // namespace
} // namespace quarry::resources
