/*
 * Checks how EditorCommand::compose turns an EditorSetup and a list of paths into commands, and
 * how those commands come out as argument strings and as argument vectors. compose gives one
 * command per path unless multiFile is set, in which case it gives one command for all paths.
 * argumentString joins the prefix, the paths and the suffix with blanks. argumentVector splits the
 * prefix and suffix into words with splitWords but keeps each path as a single word. An unmatched
 * double quote makes splitWords, and therefore argumentVector, return EINVAL.
 */
#include "results/EditorCommand.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace quarry {
namespace {

using Words = std::vector<std::string>;

// Collects each command's argumentString in command order, so that a whole compose result can be
// compared with one vector.
std::vector<std::string> argumentStrings(const std::vector<EditorCommand>& commands) {
    std::vector<std::string> strings;
    for (const EditorCommand& command : commands) {
        strings.push_back(command.argumentString());
    }
    return strings;
}

// The second path holds a blank, which shows that paths are never split in the argument strings.
const std::string_view TwoPaths[] = {"/a/x.txt", "/b/y z.txt"};

// The five ways the switches combine, as the user sees the argument strings.
TEST(EditorCommand, FiveModesComposeTheirArgumentStrings) {
    struct Case {
        bool multi, prefixPerFile, suffixPerFile;
        std::vector<std::string> expected;
    };
    // Row four traced: multi with suffixPerFile gives the prefix and a blank, then each path
    // followed by blank, suffix, blank, so "-p" + " " + "/a/x.txt" + " -s " + "/b/y z.txt" + " -s
    // " ends in a blank.
    const Case cases[] = {
        {false, true, true, {"-p /a/x.txt -s", "-p /b/y z.txt -s"}},
        {true, false, false, {"-p /a/x.txt /b/y z.txt -s"}},
        {true, true, false, {"-p /a/x.txt -p /b/y z.txt -s"}},
        {true, false, true, {"-p /a/x.txt -s /b/y z.txt -s "}},
        {true, true, true, {"-p /a/x.txt -s -p /b/y z.txt -s "}},
    };
    for (const Case& c : cases) {
        const EditorSetup setup{.program = "ed",
                                .prefix = "-p",
                                .suffix = "-s",
                                .multiFile = c.multi,
                                .prefixPerFile = c.prefixPerFile,
                                .suffixPerFile = c.suffixPerFile};
        const auto commands = EditorCommand::compose(setup, TwoPaths);
        // The three flags are streamed so that a failure names the case it came from.
        EXPECT_EQ(argumentStrings(commands), c.expected)
            << c.multi << c.prefixPerFile << c.suffixPerFile;
        for (const EditorCommand& command : commands) {
            EXPECT_EQ(command.program(), "ed");
        }
    }
}

TEST(EditorCommand, EmptyPrefixAndSuffixStillTakeTheirBlanks) {
    const std::string_view path[] = {"/a/x.txt"};
    // With an empty prefix and suffix, the one-file form is still prefix, blank, path, blank,
    // suffix, which is why blanks surround the path.
    EXPECT_EQ(argumentStrings(EditorCommand::compose({.program = "ed"}, path)),
              Words{" /a/x.txt "});
    EXPECT_EQ(argumentStrings(EditorCommand::compose(
                  {.program = "ed", .multiFile = true, .suffixPerFile = true}, TwoPaths)),
              Words{" /a/x.txt  /b/y z.txt  "});
    // No paths gives no command at all, even in multi-file mode.
    EXPECT_TRUE(EditorCommand::compose({.program = "ed", .multiFile = true}, {}).empty());
}

// Each path is one word whatever it holds; the prefix and suffix are split, but empty
// ones add no word.
TEST(EditorCommand, PathsStayOneWordEachWhilePrefixAndSuffixAreSplit) {
    const std::string_view paths[] = {"/tmp/two words.txt", "-rf", "/x/\"quoted\" 'q'",
                                      "/x/caf\xe9\n.txt"};
    const auto one = EditorCommand::compose(
        {.program = "/usr/bin/ed", .prefix = "-n \"+set ft=c\"", .multiFile = true}, paths);
    // multiFile with neither per-file switch yields a single command for all four paths.
    ASSERT_EQ(one.size(), 1U);
    const auto argv = one[0].argumentVector();
    ASSERT_TRUE(argv.ok());
    // The quoted part of the prefix becomes one word without its quotes. The paths, even one
    // starting with a dash and one holding a newline and a byte that is not UTF-8 on its own, pass
    // through unsplit and unquoted.
    EXPECT_EQ(argv.value(), (Words{"/usr/bin/ed", "-n", "+set ft=c", "/tmp/two words.txt", "-rf",
                                   "/x/\"quoted\" 'q'", "/x/caf\xe9\n.txt"}));

    const auto perFile = EditorCommand::compose({.program = "ed"}, paths);
    ASSERT_EQ(perFile.size(), 4U);
    // Without multiFile, each of the four paths gets its own command holding only the program and
    // that path, since the prefix and suffix are empty.
    EXPECT_EQ(perFile[0].argumentVector().value(), (Words{"ed", "/tmp/two words.txt"}));
}

TEST(EditorCommand, WordsSplitAtBlanksWithDoubleQuotesGrouping) {
    // Blanks and tabs only separate words, so blanks alone give none. Double quotes group and may
    // sit inside a word, so "--opt=\"a b\"c" is one word. An empty quoted pair still makes one
    // empty word, and a single quote has no grouping meaning and stays in its word.
    const std::pair<std::string_view, Words> cases[] = {
        {"", {}},
        {"   ", {}},
        {"-a  -b\t-c", {"-a", "-b", "-c"}},
        {"\"two words\" x", {"two words", "x"}},
        {"--opt=\"a b\"c", {"--opt=a bc"}},
        {"\"\"", {""}},
        {"it's", {"it's"}},
    };
    for (const auto& [text, words] : cases) {
        const auto split = EditorCommand::splitWords(text);
        ASSERT_TRUE(split.ok()) << text;
        EXPECT_EQ(split.value(), words) << text;
    }
}

TEST(EditorCommand, AnUnmatchedQuoteIsRefused) {
    EXPECT_EQ(EditorCommand::splitWords("-c \"unclosed").error(), EINVAL);
    const std::string_view path[] = {"/a/x.txt"};
    const auto commands =
        EditorCommand::compose({.program = "ed", .suffix = "\"", .multiFile = true}, path);
    EXPECT_EQ(commands.at(0).argumentVector().error(), EINVAL);
}

} // namespace
} // namespace quarry
