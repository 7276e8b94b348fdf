/*
 * Checks that the named-id lists in the control-id header agree with the resource tables. Each
 * list must hold distinct ids, and every dialog template must hold exactly the controls its
 * window's list names. The results popup and its accelerators may use only named commands, and the
 * help table's subtables must point at named windows, controls and panels. namedControls is the
 * reference that ties each window id to its names, and menuItemIds flattens a menu tree into a set
 * of ids.
 */
#include "resources/ControlIds.h"

#include "resources/ResourceTypes.h"

#include <map>
#include <set>
#include <span>

#include <gtest/gtest.h>

namespace quarry::resources {
namespace {

// Collapsing a list into a set lets lists be compared regardless of order, and a repeated id
// shrinks the set, which the distinct-ids test counts on.
std::set<int> asSet(std::span<const int> names) {
    return {names.begin(), names.end()};
}

// Every window of the program and the names its controls have.
const std::map<int, std::span<const int>>& namedControls() {
    // Built once on first call and shared by every test here; keyed by window id, so two windows
    // with one id would leave a single entry and fail the size check in the template test.
    static const std::map<int, std::span<const int>> windows{
        {ids::main_window::Frame, ids::main_window::Controls},
        {ids::search::Dialog, ids::search::Controls},
        {ids::about::Dialog, ids::about::Controls},
        {ids::results::Dialog, ids::results::Controls},
        {ids::preferences::Dialog, ids::preferences::Controls},
        {ids::attributes::Dialog, ids::attributes::Controls},
    };
    return windows;
}

// Returns the ids of every entry of `items` and of their submenus; separators have none.
std::set<int> menuItemIds(std::span<const MenuItem> items) {
    // Repeated ids across the tree collapse here without a failure, so this only compares
    // membership; repeats are checked in the menu tests.
    std::set<int> found;
    for (const MenuItem& item : items) {
        if (item.kind != MenuItemKind::Separator) {
            found.insert(item.id);
        }
        // Submenus are walked for every entry, separators included, and their ids join the same
        // set.
        found.merge(menuItemIds(item.items));
    }
    return found;
}

TEST(ControlIdsTest, EachNameListHoldsDistinctIds) {
    const std::pair<const char*, std::span<const int>> lists[] = {
        {"main window", ids::main_window::Controls},
        {"search", ids::search::Controls},
        {"about", ids::about::Controls},
        {"results", ids::results::Controls},
        {"preferences", ids::preferences::Controls},
        {"attributes", ids::attributes::Controls},
        {"menu", ids::menu::Items},
        {"help panels", ids::help::Panels},
    };
    // Equal sizes mean no repeats: a list {5, 7, 5} gives a set of 2 against a size of 3 and fails
    // with the list's label.
    for (const auto& [list, names] : lists) {
        EXPECT_EQ(asSet(names).size(), names.size()) << list << " names one id twice";
    }
}

// A control added to a template without a name, or a name whose control left the
// template, shows here.
TEST(ControlIdsTest, EveryControlOfEveryTemplateHasANameAndEveryNameItsControl) {
    // Equal counts, together with each template finding its entry below, make templates and name
    // lists match one to one.
    ASSERT_EQ(allDialogs().size(), namedControls().size()) << "a window without names";
    for (const DialogTemplate& dialog : allDialogs()) {
        const auto named = namedControls().find(dialog.id);
        // ASSERT stops the test here, because the loop below reads named->second.
        ASSERT_NE(named, namedControls().end()) << "window " << dialog.id << " has no names";
        std::set<int> inTemplate;
        for (const ControlTemplate& control : dialog.controls) {
            inTemplate.insert(control.id);
            // A masterId of 0 means the control has no spin master; any other value must be a
            // named control of the same window.
            if (control.masterId != 0) {
                EXPECT_TRUE(asSet(named->second).contains(control.masterId))
                    << "window " << dialog.id << " spin master " << control.masterId;
            }
        }
        // Set equality catches both directions: a control without a name and a name whose control
        // is gone.
        EXPECT_EQ(inTemplate, asSet(named->second)) << "window " << dialog.id;
    }
}

TEST(ControlIdsTest, EveryMenuItemAndAcceleratorCommandHasAName) {
    const Menu* popup = findMenu(ids::menu::ResultsPopup);
    ASSERT_NE(popup, nullptr);
    // The popup's ids, submenus included, must equal the command list exactly, with nothing extra
    // on either side.
    EXPECT_EQ(menuItemIds(popup->items), asSet(ids::menu::Items));
    const AcceleratorTable* keys = findAcceleratorTable(ids::results::AcceleratorTable);
    ASSERT_NE(keys, nullptr);
    // Each accelerator only has to send a named command; which keys send which is checked in the
    // menu tests.
    for (const Accelerator& accelerator : keys->accelerators) {
        EXPECT_TRUE(asSet(ids::menu::Items).contains(accelerator.command)) << accelerator.command;
    }
}

TEST(ControlIdsTest, EveryHelpTableEntryNamesANamedWindowControlAndPanel) {
    const HelpTable* table = findHelpTable(ids::main_window::HelpTable);
    ASSERT_NE(table, nullptr);
    const std::set<int> panels = asSet(ids::help::Panels);
    // Compared with the table's own subtable ids at the end, so a missing or extra subtable fails.
    const std::set<int> subtables{
        ids::help::MainWindowSubtable,      ids::help::SearchPageSubtable,
        ids::help::AboutDialogSubtable,     ids::help::ResultsPageSubtable,
        ids::help::PreferencesPageSubtable, ids::help::AttributesDialogSubtable};
    std::set<int> tableSubtables;
    for (const HelpSubtable& subtable : table->subtables) {
        tableSubtables.insert(subtable.id);
        // The subtable's window must be named before its items can be checked against that
        // window's controls.
        const auto named = namedControls().find(subtable.windowId);
        ASSERT_NE(named, namedControls().end()) << "subtable " << subtable.id;
        // An extendedPanel of 0 means the subtable has none, so only a nonzero value must be a
        // listed panel.
        if (subtable.extendedPanel != 0) {
            EXPECT_TRUE(panels.contains(subtable.extendedPanel)) << subtable.extendedPanel;
        }
        for (const HelpItem& item : subtable.items) {
            EXPECT_TRUE(asSet(named->second).contains(item.controlId))
                << "subtable " << subtable.id << " control " << item.controlId;
            EXPECT_TRUE(panels.contains(item.panelId)) << item.panelId;
        }
    }
    EXPECT_EQ(tableSubtables, subtables);
}

} // namespace
} // namespace quarry::resources
