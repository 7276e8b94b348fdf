#include "engine/RegexFinder.h"

#include "engine/RunState.h"
#include "platform/posix/ReadableFile.h"
#include "tests/support/TempTree.h"

#include <chrono>
#include <fcntl.h>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quarry {
namespace {

/// Feeds `text` in pieces of `pieceSize` bytes; returns the excerpt or nullopt.
std::optional<std::string> findIn(std::string_view text, std::string_view pattern,
                                  bool caseSensitive = true,
                                  std::size_t pieceSize = RegexFinder::PieceSize) {
    RegexFinder finder(pattern, caseSensitive);
    EXPECT_TRUE(finder.valid()) << pattern;
    finder.start();
    while (!text.empty()) {
        const std::size_t count = std::min(pieceSize, text.size());
        if (auto found = finder.feed(text.substr(0, count))) {
            return found;
        }
        text.remove_prefix(count);
    }
    return finder.finish();
}

TEST(RegexFinderTest, MatchesLineByLineAsGrepDoes) {
    struct Case {
        std::string_view pattern;
        std::string_view text;
        std::optional<std::string> excerpt;
    } const cases[] = {
        {"ne+dle", "first\nthe needle here\r\nlast", "needle here"},
        {"^the", "bathe\nthe end", "the end"},
        {"^the", "bathe\nloathe", std::nullopt},
        {"end$", "endless\nthe end\nmore", "end"},
        {"end$", "the end", "end"}, // the last line needs no line end
        {"end$", "endless", std::nullopt},
        {"^$", "a\n\nb", ""},           // an empty line
        {"^$", "a\nb\n", std::nullopt}, // the final line end starts no line
        {"a.b", "a\nb", std::nullopt},  // no match takes in a line end
        {"a\\sb", "a\nb", std::nullopt},
        {"a[^x]b", "a\nb", std::nullopt},
        {"\\bcat\\b", "concatenate\nthe cat sat", "cat sat"},
        {"x?", "", std::nullopt}, // an empty text has no line
        {"colou?r", "my color\n", "color"},
        {"[0-9]{3}-[0-9]{4}", "call 555-1234 now", "555-1234 now"},
        {"caf\u00e9", "un caf\u00e9", "caf\u00e9"},
        {".{3}$", "\u00e9t\u00e9!", "t\u00e9!"}, // a dot is a character, not a byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findIn(c.text, c.pattern), c.excerpt) << c.pattern << " in " << c.text;
        // Fed byte by byte, every match crosses the ends of the pieces.
        EXPECT_EQ(findIn(c.text, c.pattern, true, 1), c.excerpt) << c.pattern << " by bytes";
    }
}

TEST(RegexFinderTest, CaseOptionFoldsLettersOfEveryScript) {
    struct Case {
        std::string_view pattern;
        std::string_view text;
        bool caseSensitive;
        bool found;
    } const cases[] = {
        {"needle", "A NEEDLE", true, false},
        {"needle", "A NEEDLE", false, true},
        {"NEE[d]le", "a needle", false, true},
        {"gr\u00fcn", "GR\u00dcN", true, false},
        {"gr\u00fcn", "GR\u00dcN", false, true},
        // Literals that the filter looks for first must not hide these: the Kelvin sign
        // folds to k, the long s to s.
        {"kelvin", "\u212aelvin", false, true},
        {"kelvin", "\u212aelvin", true, false},
        {"sun", "\u017fun", false, true},
        // A non-ASCII literal, upper-case in the text.
        {"\u00e9t\u00e9 long", "\u00c9T\u00c9 LONG", false, true},
        {"(?i)needle", "NEEDLE", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findIn(c.text, c.pattern, c.caseSensitive).has_value(), c.found)
            << c.pattern << " in " << c.text << " case " << c.caseSensitive;
    }
}

TEST(RegexFinderTest, LiteralsEveryMatchNeedsAreLookedForWithoutMissingOne) {
    // The filter spells "_nozzle[0-9]" out as ten literals and looks for their shared
    // start; "struct|union" needs one of two.
    const std::string filler(300000, 'x');
    EXPECT_EQ(findIn(filler + "\nwith_nozzle7 \n", "[a-z]+_nozzle[0-9]"), "with_nozzle7 ");
    EXPECT_EQ(findIn(filler + "\nwith_nozzleX\n", "[a-z]+_nozzle[0-9]"), std::nullopt);
    EXPECT_EQ(findIn("union  sockaddr_in6 a;", "(struct|union)\\s+sockaddr_in6\\b"),
              "union  sockaddr_in6 a;");
    EXPECT_EQ(findIn("union sockaddr_in6x;", "(struct|union)\\s+sockaddr_in6\\b"), std::nullopt);
    EXPECT_EQ(findIn("STRUCT Sockaddr_IN6", "(struct|union)\\s+sockaddr_in6\\b", false),
              "STRUCT Sockaddr_IN6");
}

TEST(RegexFinderTest, WithCaseTheLiteralsAreLookedForAsWrittenWhereThatIsSafe) {
    // Matched with case, a run of characters every match holds is looked for as written;
    // each pattern here holds something that looks like such a run but is not one, and
    // must still find its text (after filler, so that the literal look-up decides).
    struct Case {
        std::string_view pattern;
        std::string text;
        bool found;
    } const cases[] = {
        {"[a-z]+_nozzle[0-9]", "with_nozzle7", true},
        {"[a-z]+_nozzle[0-9]", "with_NOZZLE7", false},
        {"ab?cdefg", "acdefg", true}, // a character a quantifier may drop
        {"abc*defg", "abdefg", true},
        {"xyzq{0,1}uvw", "xyzuvw", true},
        {"abcd{1000}efg", "abc" + std::string(1000, 'd') + "efg", true}, // a count
        {"(?i)needle", "NEEDLE", true},                                  // flags
        {"needle|HAYSTACK", "HAYSTACK", true},                           // alternation
        {"(abcd|wxyz)efgh", "wxyzefgh", true},
        {"nee\\x44le", "neeDle", true}, // escapes longer than they look
        {"\\x{41}bcdef", "Abcdef", true},
        {"\\101bcdef", "Abcdef", true},
        {"\\Qab.cd\\E", "ab.cd", true},
        {"\\pLbcdef", "Xbcdef", true},
        {"[A-Z]ozzle", "Nozzle", true},
        {"\\.conf\\b", "a.conf", true},
        {"\\.conf\\b", "a_conf", false},
    };
    const std::string filler(300000, 'x');
    for (const Case& c : cases) {
        EXPECT_EQ(findIn(filler + "\n" + c.text + "\n", c.pattern).has_value(), c.found)
            << c.pattern << " in " << c.text;
    }
}

TEST(RegexFinderTest, LinesLongerThanTheHeldLengthAreStillSearched) {
    const std::string longLine(3 * RegexFinder::MaxLineLength + 12345, 'a');
    EXPECT_EQ(findIn(longLine + "needle", "needle$"), "needle");
    EXPECT_EQ(findIn(longLine + "needle" + longLine, "needle").value().substr(0, 6), "needle");
    // $ does not hold where a long line was cut, only at its real end.
    EXPECT_EQ(findIn(longLine + "b", "a$"), std::nullopt);
    EXPECT_EQ(findIn("b" + longLine, "^a"), std::nullopt);
    // A match of up to MatchOverlap bytes is found wherever the line was cut.
    const std::string bs(RegexFinder::MatchOverlap - 2, 'b');
    for (std::size_t shift = 0; shift < RegexFinder::PieceSize; shift += 20000) {
        EXPECT_EQ(findIn(longLine.substr(shift) + "<" + bs + ">", "<b+>").value().substr(0, 3),
                  "<bb")
            << shift;
    }
}

TEST(RegexFinderTest, BacktrackingPatternEndsInLinearTime) {
    const std::string run(16 * 1024 * 1024, 'a');
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(findIn(run + "b", "(a|aa)*c"), std::nullopt);
    EXPECT_EQ(findIn(run + "b\n", "(x+x+)+y|(a|aa)*c$"), std::nullopt);
    EXPECT_EQ(findIn(run.substr(0, 900000) + "c", "^(a|aa)*c").value().substr(0, 2), "aa");
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

TEST(RegexFinderTest, InvalidPatternsAreRefusedWithTheirPlace) {
    struct Case {
        std::string_view pattern;
        std::size_t position;
        std::string_view message;
    } const cases[] = {
        {"a(b", 3, "missing ): a(b"},
        {"ab)c", 2, "unexpected ): ab)c"},
        {"[)](x))", 6, "unexpected ): [)](x))"},
        {"x**", 1, "bad repetition operator: **"},
        {"ab\\q", 2, "invalid escape sequence: \\q"},
        {"a[z-a]", 2, "invalid character class range: z-a"},
        {"[abc", 0, "missing ]: [abc"},
        {"abc\\", 3, "trailing \\"},
        {"a{2,1}", 1, "invalid repetition size: {2,1}"},
    };
    for (const Case& c : cases) {
        const auto error = checkRegex(c.pattern, true);
        ASSERT_TRUE(error.has_value()) << c.pattern;
        EXPECT_EQ(error->position, c.position) << c.pattern;
        EXPECT_EQ(error->message, c.message) << c.pattern;
        EXPECT_FALSE(RegexFinder(c.pattern, true).valid());
    }
    EXPECT_EQ(checkRegex("a(b", false).value().describe(), "at character 4: missing ): a(b");
    // Too large for the memory a finder may take: refused as a whole.
    const auto tooLarge = checkRegex("\\pL{1000}", true);
    ASSERT_TRUE(tooLarge.has_value());
    EXPECT_EQ(tooLarge->position, 0U);
    for (const std::string_view valid : {"a(b)", "\\bx\\d+", "(?i)abc", "[[:alpha:]]", "\\pL"}) {
        EXPECT_EQ(checkRegex(valid, true), std::nullopt) << valid;
    }
}

TEST(RegexFinderTest, SearchesFilesAndStopsWhenAsked) {
    testing::TempTree tree;
    tree.file("f", std::string(500000, 'z') + "\nkey = value\n");
    RegexFinder finder("^key\\s*=", true);
    RunState run;
    posix::ReadableFile file;
    ASSERT_EQ(file.openAt(AT_FDCWD, tree.path("f").c_str()), 0);
    const TextFinder::Result found = finder.search(file, run);
    EXPECT_EQ(found.status, TextFinder::Status::Found);
    EXPECT_EQ(found.excerpt, "key = value");

    // The same finder serves the next file from its start.
    tree.file("g", "no key here\n");
    file.close();
    ASSERT_EQ(file.openAt(AT_FDCWD, tree.path("g").c_str()), 0);
    EXPECT_EQ(finder.search(file, run).status, TextFinder::Status::NotFound);

    run.stopRequested = true;
    file.close();
    ASSERT_EQ(file.openAt(AT_FDCWD, tree.path("f").c_str()), 0);
    EXPECT_EQ(finder.search(file, run).status, TextFinder::Status::Stopped);
}

} // namespace
} // namespace quarry
