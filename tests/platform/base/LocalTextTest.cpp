/*
 * Tests filledIn, which puts values in for numbered markers, and localText, which answers through
 * the look-up function set with setTextLookup and otherwise returns the English text unchanged.
 */
#include "platform/base/LocalText.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

TEST(FilledIn, ReplacesEachNumberOnceAndLeavesTheRestAsWritten) {
    struct Case {
        std::string_view pattern;
        std::initializer_list<std::string_view> values;
        std::string_view expected;
    };
    // Each marker is replaced once, in whatever order the pattern names them. Text that came in
    // with a value is not scanned again. A '%' with no number after it stays as written, and so
    // does a marker past the last value, as %3 with one value.
    const Case cases[] = {
        {"the folder %1 cannot be found", {"/home/a"}, "the folder /home/a cannot be found"},
        // A translation may put the values in another order.
        {"%2 : %1", {"a", "b"}, "b : a"},
        // A path that holds a marker is not read again.
        {"%1 and %2", {"/tmp/%2", "x"}, "/tmp/%2 and x"},
        {"100% sure, %1", {"yes"}, "100% sure, yes"},
        {"%1%", {"50"}, "50%"},
        {"%3 has no value", {"a"}, "%3 has no value"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filledIn(c.pattern, c.values), c.expected) << '"' << c.pattern << '"';
    }
}

// A look-up that answers only the context "Profile". The translation is static, so the view it
// returns stays valid after the call.
std::string_view shouted(const char* context, std::string_view english) {
    static const std::string profile = "DER ORDNER %1";
    return std::string_view(context) == "Profile" ? profile : english;
}

// The look-up is reset to nullptr at the end, so later localText calls answer in English again.
TEST(LocalText, AnswersThroughTheLookUpSetAndInEnglishWithout) {
    EXPECT_EQ(localText("Profile", "the folder %1"), "the folder %1");
    setTextLookup(&shouted);
    EXPECT_EQ(localText("Profile", "the folder %1"), "DER ORDNER %1");
    EXPECT_EQ(localText("Other", "the folder %1"), "the folder %1");
    setTextLookup(nullptr);
    EXPECT_EQ(localText("Profile", "the folder %1"), "the folder %1");
}

} // namespace
} // namespace quarry
