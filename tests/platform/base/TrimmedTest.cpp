/*
 * Tests trimmed, which cuts the given blank characters from both ends of a string_view and returns
 * a view into the same text.
 */
#include "platform/base/Trimmed.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

TEST(Trimmed, CutsOnlyTheBlanksAskedForAtBothEnds) {
    struct Case {
        std::string_view text;
        std::string_view blanks;
        std::string_view expected;
    };
    // Only the blanks passed are cut: with SpacesAndTabs a trailing '\r' or surrounding '\n'
    // stays, and " \t\r" removes the '\r'.
    const Case cases[] = {
        {"", SpacesAndTabs, ""},
        {" \t \t", SpacesAndTabs, ""},
        {"a", SpacesAndTabs, "a"},
        {"\t a b \t", SpacesAndTabs, "a b"},
        {"key = value\r", SpacesAndTabs, "key = value\r"},
        {"key = value\r", " \t\r", "key = value"},
        {"\n x \n", SpacesAndTabs, "\n x \n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimmed(c.text, c.blanks), c.expected) << '"' << c.text << '"';
    }
}

// The result points two bytes into the input, so no copy is made, and the static_assert shows
// trimmed also works at compile time.
TEST(Trimmed, TheResultLiesInTheText) {
    const std::string_view text = "  path  ";
    const std::string_view result = trimmed(text);
    EXPECT_EQ(result.data(), text.data() + 2);
    static_assert(trimmed(" x ") == "x");
}

} // namespace
} // namespace quarry
