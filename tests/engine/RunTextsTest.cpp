#include "engine/RunTexts.h"

#include "engine/TextTranslator.h"

#include <cctype>
#include <deque>
#include <string>

#include <gtest/gtest.h>

namespace quarry {
namespace {

TEST(RunTextsTest, ProgressTitleAndErrorTexts) {
    EXPECT_EQ(progressText(12, "/usr/share/"), "Files found : 12 - Current Path : /usr/share/");
    EXPECT_EQ(titleText(12), "12  files matching search pattern");
    EXPECT_EQ(textErrorText("secret.txt", 13),
              "Error accessing file:   secret.txt ...RC = 13 (Permission denied)");
}

TEST(RunTextsTest, EndTextDependsOnOutcomeOnlyWhenSomethingWasFound) {
    struct Case {
        SearchOutcome outcome;
        std::int32_t found;
        std::string_view text;
    } const cases[] = {
        {SearchOutcome::Finished, 0, "No matching files found."},
        {SearchOutcome::Cancelled, 0, "No matching files found."},
        {SearchOutcome::Failed, 0, "No matching files found."},
        {SearchOutcome::Finished, 3, ""},
        {SearchOutcome::Cancelled, 3, "Cancelled - goto Results to see files so far."},
        {SearchOutcome::Failed, 3, "An error occurred!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(endText(c.outcome, c.found), c.text) << static_cast<int>(c.outcome) << c.found;
}

// A stopped run given up while a read still waits says where; without such a
// read it ends as any stopped run.
TEST(RunTextsTest, LetGoTextNamesTheDirectoryAReadWaitsIn) {
    EXPECT_EQ(waitingText("/mnt/share/"), "waiting for /mnt/share/");
    EXPECT_EQ(letGoText(0, ""), "No matching files found.");
    EXPECT_EQ(letGoText(2, ""), "Cancelled - goto Results to see files so far.");
    EXPECT_EQ(letGoText(0, "/mnt/share/"), "Stopped - a read still waits for /mnt/share/");
    EXPECT_EQ(letGoText(2, "/mnt/share/"),
              "Cancelled - goto Results to see files so far. A read still waits for /mnt/share/");
}

// A front end's translator: upper case stands for another language.
std::string_view shouting(std::string_view english) {
    static std::deque<std::string> kept; // keeps its elements in place
    std::string& text = kept.emplace_back(english);
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The engine's texts come from the front end's catalogue; the numbers, the names
// and the joins between the pieces stay as they are.
TEST(RunTextsTest, TextsAreInTheFrontEndsLanguageOnceItTranslates) {
    setTextTranslator(shouting);
    EXPECT_EQ(progressText(12, "/usr/share/"), "FILES FOUND : 12 - CURRENT PATH : /usr/share/");
    EXPECT_EQ(titleText(12), "12  FILES MATCHING SEARCH PATTERN");
    EXPECT_EQ(textErrorText("secret.txt", 13),
              "ERROR ACCESSING FILE:   secret.txt ...RC = 13 (Permission denied)");
    EXPECT_EQ(endText(SearchOutcome::Failed, 3), "AN ERROR OCCURRED!");
    EXPECT_EQ(localized("not an engine text"), "not an engine text");
    setTextTranslator(nullptr);
    EXPECT_EQ(endText(SearchOutcome::Failed, 3), "An error occurred!");
}

} // namespace
} // namespace quarry
