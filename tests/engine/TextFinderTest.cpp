#include "engine/TextFinder.h"

#include "engine/AsciiCase.h"
#include "engine/RunState.h"
#include "platform/posix/ReadableFile.h"
#include "tests/support/TempTree.h"

#include <cerrno>
#include <fcntl.h>
#include <random>

#include <gtest/gtest.h>

namespace quarry {
namespace {

class TextFinderTest : public ::testing::Test {
protected:
    /// Searches a file holding contents for text.
    TextFinder::Result searchIn(std::string_view contents, std::string_view text,
                                bool caseSensitive = true) {
        tree.file("f", contents);
        TextFinder finder(text, caseSensitive);
        return searchFile(finder);
    }

    TextFinder::Result searchFile(TextFinder& finder) const {
        posix::ReadableFile file;
        EXPECT_EQ(file.openAt(AT_FDCWD, tree.path("f").c_str()), 0);
        return finder.search(file, run);
    }

    testing::TempTree tree;
    RunState run;
};

using Status = TextFinder::Status;

TEST_F(TextFinderTest, FindsTextAndGivesTheLineFromThere) {
    const auto result = searchIn("first line\nthe needle here\r\nlast", "needle");
    EXPECT_EQ(result.status, Status::Found);
    EXPECT_EQ(result.excerpt, "needle here");
    EXPECT_EQ(searchIn("no such thing", "needle").status, Status::NotFound);
    EXPECT_EQ(searchIn("", "needle").status, Status::NotFound);
    EXPECT_EQ(searchIn("needl", "needle").status, Status::NotFound);
}

TEST_F(TextFinderTest, ExcerptStopsAtNulCrLfEightyBytesOrEndOfData) {
    struct Case {
        std::string contents;
        std::string excerpt;
    } const cases[] = {
        {std::string("key=a\0b", 7), "key=a"},
        {"key=a\rb", "key=a"},
        {"key=a\nb", "key=a"},
        {"xx key=tail", "key=tail"},
        {"key=" + std::string(200, 'v'), "key=" + std::string(76, 'v')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchIn(c.contents, "key=").excerpt, c.excerpt);
}

TEST_F(TextFinderTest, QuestionMarkMatchesAnyByte) {
    EXPECT_EQ(searchIn("colour color", "col?r").excerpt, "color");
    EXPECT_EQ(searchIn("a\nb", "a?b").status, Status::Found);
    // Only '?': the match is the first byte of a file long enough.
    EXPECT_EQ(searchIn("xyz\nmore", "??").excerpt, "xyz");
    EXPECT_EQ(searchIn("", "?").status, Status::NotFound);
    // A '?' near the end limits the shift: "ab?" must not skip "abX".
    EXPECT_EQ(searchIn("zzzzabXzz", "ab?").excerpt, "abXzz");
}

TEST_F(TextFinderTest, IgnoringCaseFoldsAsciiLettersOnly) {
    EXPECT_EQ(searchIn("Some NEEDLE here", "needle", false).excerpt, "NEEDLE here");
    EXPECT_EQ(searchIn("Some NEEDLE here", "needle", true).status, Status::NotFound);
    // Bytes above 127 compare exactly: a lower-case umlaut does not find the
    // upper-case one, in UTF-8 or in a single-byte code page.
    EXPECT_EQ(searchIn("GR\xC3\x9C"
                       "N",
                       "gr\xC3\xBCn", false)
                  .status,
              Status::NotFound);
    EXPECT_EQ(searchIn("GR\x9AN", "gr\x81n", false).status, Status::NotFound);
    EXPECT_EQ(searchIn("gr\xC3\xBCn", "GR\xC3\xBCN", false).status, Status::Found);
}

TEST_F(TextFinderTest, FindsTextAcrossBlockBoundaries) {
    const std::string text = "boundary-text";
    for (bool caseSensitive : {true, false}) {
        for (std::size_t before : {std::size_t{1}, text.size() - 1}) {
            std::string contents(TextFinder::BlockSize - before, 'x');
            contents += text + "\n";
            EXPECT_EQ(searchIn(contents, text, caseSensitive).excerpt, text)
                << before << " bytes in the first block";
        }
    }
    // A long text straddling the boundary after many blocks.
    std::string contents(3 * TextFinder::BlockSize - 100, 'y');
    const std::string longText(256, 'q');
    contents += longText;
    EXPECT_EQ(searchIn(contents, longText).status, Status::Found);
}

TEST_F(TextFinderTest, FirstOccurrenceWins) {
    std::string contents = "one: MARK first\n";
    contents += std::string(TextFinder::BlockSize, '.') + "MARK second";
    EXPECT_EQ(searchIn(contents, "MARK").excerpt, "MARK first");
}

// No length limit: a file that holds only the start of a long text is no match.
TEST_F(TextFinderTest, LongTextIsSearchedWhole) {
    const std::string head(256, 'h');
    const std::string text = head + std::string(44, 't');
    EXPECT_EQ(searchIn("..." + head + "zz", text).status, Status::NotFound);
    EXPECT_EQ(searchIn("..." + text + "zz", text).status, Status::Found);
    // Longer than a block: found across three reads, and not when one byte differs.
    std::string huge(TextFinder::BlockSize * 2 + 17, 'a');
    huge[TextFinder::BlockSize] = '?';
    huge.back() = 'b';
    const std::string contents = std::string(5000, 'a') + huge + "\n";
    EXPECT_EQ(searchIn(contents, huge).status, Status::Found);
    EXPECT_EQ(searchIn(contents, huge + "c").status, Status::NotFound);
    std::string unlike = huge;
    unlike[1] = 'b';
    EXPECT_EQ(searchIn(contents, unlike).status, Status::NotFound);
}

// Every place in a text, near its start, its end and the steps the search takes,
// against a plain comparison at each place: texts of few distinct bytes, so that the
// rare bytes a search looks for first recur at many distances.
TEST(TextFinderPlaces, FindsTheFirstPlaceAsAPlainComparisonDoes) {
    const auto folded = [](unsigned char c, bool caseSensitive) {
        return caseSensitive ? c : static_cast<unsigned char>(foldAscii(static_cast<char>(c)));
    };
    const auto plainFind = [&](const std::string& hay, const std::string& text,
                               bool caseSensitive) {
        for (std::size_t s = 0; s + text.size() <= hay.size(); ++s) {
            bool all = true;
            for (std::size_t i = 0; all && i < text.size(); ++i) {
                all = text[i] == '?' ||
                      folded(static_cast<unsigned char>(hay[s + i]), caseSensitive) ==
                          folded(static_cast<unsigned char>(text[i]), caseSensitive);
            }
            if (all)
                return s;
        }
        return std::string_view::npos;
    };
    std::mt19937 random(20261218);
    const std::string alphabet = "aAbBz_\n";
    const auto randomText = [&](std::size_t length, std::string_view from) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(from[random() % from.size()]);
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomText(2 + random() % 6, "aAbBz_?");
        const std::string hay = randomText(random() % 100, alphabet);
        for (const bool caseSensitive : {true, false}) {
            TextFinder finder(text, caseSensitive);
            const std::string held = hay + '\0'; // the byte after the data is read
            EXPECT_EQ(finder.find(reinterpret_cast<const unsigned char*>(held.data()), hay.size()),
                      plainFind(hay, text, caseSensitive))
                << "text " << text << " in " << hay << " case " << caseSensitive;
        }
    }
}

TEST_F(TextFinderTest, OneFinderServesManyFiles) {
    TextFinder finder("Needle", false);
    tree.file("f", std::string(TextFinder::BlockSize - 3, 'n') + "needle");
    EXPECT_EQ(searchFile(finder).excerpt, "needle");
    tree.file("f", "nothing in here");
    EXPECT_EQ(searchFile(finder).status, Status::NotFound);
    tree.file("f", "NEEDLE");
    EXPECT_EQ(searchFile(finder).excerpt, "NEEDLE");
}

TEST_F(TextFinderTest, ReadFailureGivesTheErrno) {
    // A regular file whose first read fails: page 0 of the process is never mapped.
    posix::ReadableFile file;
    ASSERT_EQ(file.openAt(AT_FDCWD, "/proc/self/mem"), 0);
    TextFinder finder("x", true);
    const auto result = finder.search(file, run);
    EXPECT_EQ(result.status, Status::ReadError);
    EXPECT_EQ(result.error, EIO);
}

// A stop is looked at before each block: the file is given up, not reported.
TEST_F(TextFinderTest, StopGivesTheFileUp) {
    run.stopRequested = true;
    EXPECT_EQ(searchIn("needle", "needle").status, Status::Stopped);
}

} // namespace
} // namespace quarry
