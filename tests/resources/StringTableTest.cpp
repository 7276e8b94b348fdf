/*
 * Checks the string table: ids strictly ascending from 1000 to 1113, each with text, and exactly
 * the ids string_id::All names. It also checks that stringText gives each entry's text and gives
 * empty for ids below, between and above the entries.
 */
#include "generated/ProjectInfo.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"

#include <set>

#include <gtest/gtest.h>

namespace quarry::resources {
namespace {

TEST(StringTableTest, IdsAreAscendingWithinTheProgramsRange) {
    // Starting at 999 forces the first id to be at least 1000; comparing with the previous id
    // makes repeats fail, as in 1000, 1001, 1001.
    int previous = 999;
    for (const StringEntry& entry : allStrings()) {
        EXPECT_GT(entry.id, previous) << "ids must be unique and sorted for the lookup";
        EXPECT_LE(entry.id, 1113);
        EXPECT_FALSE(entry.text.empty()) << entry.id;
        previous = entry.id;
    }
}

TEST(StringTableTest, EveryTextHasAName) {
    std::set<int> inTable;
    for (const StringEntry& entry : allStrings()) {
        inTable.insert(entry.id);
    }
    const std::set<int> named(std::begin(string_id::All), std::end(string_id::All));
    // Equal sizes only when All names no id twice.
    EXPECT_EQ(named.size(), std::size(string_id::All)) << "two names for one text";
    EXPECT_EQ(inTable, named);
}

TEST(StringTableTest, LookupFindsEveryEntryAndNothingBetween) {
    // Every entry must be found by its own id.
    for (const StringEntry& entry : allStrings()) {
        EXPECT_EQ(stringText(entry.id), entry.text) << entry.id;
    }
    struct Case {
        int id;
        std::string_view text;
    };
    const Case cases[] = {
        {string_id::ProgramTitle, project::ProgramTitle},
        {string_id::EaNameImpliesEas,
         "Searching for a specific EA implies searching for files that have EAs"},
        {string_id::ErrorAccessingFile,
         "Error accessing file:  "},   // the two trailing blanks are part of it
        {999, ""},                     // below the table
        {1011, ""},                    // a gap in the table
        {1113, ""},                    // the top of the range holds no text
        {ids::main_window::Frame, ""}, // a window id
        {-1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stringText(c.id), c.text) << c.id;
    }
}

} // namespace
} // namespace quarry::resources
