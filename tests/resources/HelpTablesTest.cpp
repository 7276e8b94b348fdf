/*
 * Checks the help table against the dialog templates and the help library file. Every window must
 * have one subtable with an id from 4001 to 4019 whose entries name existing controls once each,
 * and three pages must give help for each control except the listed ones. The library, read by
 * readSections as numbered sections, must hold a titled, non-empty panel for every panel id the
 * tables name or ids::help::Panels lists, and no other panel. Its text must also avoid any wording
 * of another operating system.
 */
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "tests/resources/SectionFile.h"

#include <algorithm>
#include <regex>
#include <set>

#include <gtest/gtest.h>

namespace quarry::resources {
namespace {

using textfile::readSections;
using textfile::Section;
using textfile::trimmedEnd;

// Built from QUARRY_DATA_DIR, set at build time.
const std::string kHelpLibrary = std::string(QUARRY_DATA_DIR) + "/QRY14.hlp";

// Returns every panel id the help tables name, as extended panel or for a control.
std::set<int> panelsNamedByTheTables() {
    // A set, so a panel named by several entries counts once; an extendedPanel of 0 means none and
    // is left out.
    std::set<int> panels;
    for (const HelpSubtable& subtable : findHelpTable(ids::main_window::HelpTable)->subtables) {
        if (subtable.extendedPanel != 0) {
            panels.insert(subtable.extendedPanel);
        }
        for (const HelpItem& item : subtable.items) {
            panels.insert(item.panelId);
        }
    }
    return panels;
}

TEST(HelpTablesTest, EveryEntryNamesAnExistingWindowAndControl) {
    const HelpTable* table = findHelpTable(ids::main_window::HelpTable);
    ASSERT_NE(table, nullptr);
    std::set<int> windows;
    std::set<int> subtableIds;
    for (const HelpSubtable& subtable : table->subtables) {
        // insert reporting false in .second flags a window or subtable id that appears twice.
        EXPECT_TRUE(windows.insert(subtable.windowId).second) << subtable.windowId;
        EXPECT_TRUE(subtableIds.insert(subtable.id).second) << subtable.id;
        // Subtable ids must lie between 4001 and 4019 inclusive.
        EXPECT_GE(subtable.id, 4001);
        EXPECT_LE(subtable.id, 4019);
        const DialogTemplate* dialog = findDialog(subtable.windowId);
        ASSERT_NE(dialog, nullptr) << subtable.windowId;
        std::set<int> controls;
        for (const HelpItem& item : subtable.items) {
            EXPECT_NE(findControl(*dialog, item.controlId), nullptr)
                << "window " << subtable.windowId << " has no control " << item.controlId;
            EXPECT_TRUE(controls.insert(item.controlId).second) << item.controlId;
        }
    }
    std::set<int> allWindows;
    for (const DialogTemplate& dialog : allDialogs()) {
        allWindows.insert(dialog.id);
    }
    EXPECT_EQ(windows, allWindows) << "every window has its subtable";
    // findHelpTable finds whole tables only; a subtable id gives null.
    EXPECT_EQ(findHelpTable(ids::help::MainWindowSubtable), nullptr)
        << "subtables are reached through their table";
}

TEST(HelpTablesTest, PagesGiveHelpForEveryControlBarTheirDecorations) {
    struct Case {
        int window;
        std::set<int> without; // controls the tables leave to the window's own panel
    };
    // Only the search page's column separator goes without an entry; the other two pages must list
    // every control.
    for (const Case& c : {Case{ids::search::Dialog, {ids::search::ColumnSeparator}},
                          Case{ids::preferences::Dialog, {}}, Case{ids::attributes::Dialog, {}}}) {
        const HelpSubtable* subtable =
            findHelpSubtable(*findHelpTable(ids::main_window::HelpTable), c.window);
        ASSERT_NE(subtable, nullptr) << c.window;
        for (const ControlTemplate& control : findDialog(c.window)->controls) {
            // Searches the items by their controlId projection.
            const bool named = std::ranges::find(subtable->items, control.id,
                                                 &HelpItem::controlId) != subtable->items.end();
            // Must be true exactly when the control is not excused, so an entry for an excused
            // control fails as well.
            EXPECT_EQ(named, !c.without.contains(control.id))
                << "window " << c.window << " control " << control.id;
        }
    }
}

TEST(HelpTablesTest, HelpLibraryHasAPanelWithTextForEveryHelpId) {
    const std::map<int, Section> panels = readSections(kHelpLibrary);
    // readSections returns an empty map for a file it cannot read, so empty is taken as
    // unreadable.
    ASSERT_FALSE(panels.empty()) << "cannot read " << kHelpLibrary;
    std::set<int> wanted = panelsNamedByTheTables();
    // Listed panels are added, so a panel that is listed but unused by the tables still needs
    // text.
    wanted.insert(std::begin(ids::help::Panels), std::end(ids::help::Panels));
    for (int id : wanted) {
        const auto panel = panels.find(id);
        ASSERT_NE(panel, panels.end()) << "no panel " << id;
        EXPECT_FALSE(panel->second.title.empty()) << id;
        // trimmedEnd makes a body of nothing but blank lines count as empty.
        EXPECT_FALSE(trimmedEnd(panel->second.body).empty()) << id;
    }
    // Every wanted id was found above, so equal sizes mean the file has no extra panels.
    EXPECT_EQ(panels.size(), wanted.size()) << "no panel without a name";
}

// The panels describe the program as it works here: no drive letters, backslash paths
// or programs of another system.
TEST(HelpTablesTest, HelpLibrarySpeaksOfThisSystemOnly) {
    // Matches a letter, colon and backslash, a double backslash, or the listed names, ignoring
    // case.
    const std::regex foreign(R"([A-Z]:\\|\\\\|CMD\.EXE|OS/2|\bWPS\b|Workplace|drive letter)",
                             std::regex::icase);
    for (const auto& [id, panel] : readSections(kHelpLibrary)) {
        // Joined with a newline so the end of the title and the start of the body cannot run
        // together into a match.
        EXPECT_FALSE(std::regex_search(panel.title + "\n" + panel.body, foreign)) << id;
    }
}

} // namespace
} // namespace quarry::resources
