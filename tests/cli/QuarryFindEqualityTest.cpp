// quarry-find answers the same questions as find and grep with the same set of
// files, on a generated tree of mixed names, sizes, dates and texts.

#include "ChildProcess.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

namespace quarry::cli::test {
namespace {

using quarry::testing::TempTree;

/// A small fixed-seed generator, so every run builds the same tree.
class Dice {
public:
    // A linear congruential step that wraps modulo 2^32. The low 8 bits are shifted away before
    // the remainder is taken, and sides must be nonzero.
    std::uint32_t roll(std::uint32_t sides) {
        state_ = state_ * 1664525U + 1013904223U;
        return (state_ >> 8U) % sides;
    }

private:
    // Each Dice starts from the same state, so every buildMixedTree call gets the same sequence of
    // rolls.
    std::uint32_t state_ = 20240917U;
};

// Returns size characters. Each one has a 1-in-50 chance of being an arbitrary byte, control bytes
// and bytes above 127 included, and is otherwise drawn from the alphabet.
std::string randomText(Dice& dice, std::size_t size) {
    // No 'n' and no 'N': every needle in a file is one the builder put there.
    static constexpr std::string_view alphabet = "abcdefghijklmopqrstuvwxyz EDL\n\t";
    std::string text(size, ' ');
    for (char& c : text) {
        c = dice.roll(50) == 0 ? static_cast<char>(dice.roll(256))
                               : alphabet[dice.roll(alphabet.size())];
        // This also covers the arbitrary bytes, so no 'n' in either case can appear unless
        // plantNeedle writes it.
        if (c == 'n' || c == 'N') {
            c = '.';
        }
    }
    return text;
}

/// Places needles in a third of the files, in varying case, some right across
/// the usual read block boundaries.
void plantNeedle(Dice& dice, std::string& text) {
    static constexpr std::array<std::string_view, 5> needles = {"needle", "NEEDLE", "NeEdLe",
                                                                "needl", "need le"};
    static constexpr std::array<std::size_t, 5> boundaries = {4096, 8096, 8192, 65536, 131072};
    // Files under 8 bytes are skipped, which keeps text.size() - needle.size() positive even for
    // the 7-byte needle; otherwise about one file in three gets a needle.
    if (text.size() < 8 || dice.roll(3) != 0) {
        return;
    }
    const std::string_view needle = needles[dice.roll(needles.size())];
    // The default start lies at most at text.size() - needle.size() - 1, so the needle always
    // fits.
    std::size_t at = dice.roll(static_cast<std::uint32_t>(text.size() - needle.size()));
    const std::size_t boundary = boundaries[dice.roll(boundaries.size())];
    if (dice.roll(2) == 0 && boundary + needle.size() < text.size()) {
        // Half the time, when the text reaches past the boundary, the needle is moved so that it
        // straddles it. For "needle" (6 bytes) at 4096, roll(5) gives 0 to 4, so at runs from 4091
        // to 4095 and the needle's last byte lands on 4096 to 4100.
        at = boundary - 1 - dice.roll(static_cast<std::uint32_t>(needle.size() - 1));
    }
    // Replacing with the same length overwrites in place, so the text keeps its size.
    text.replace(at, needle.size(), needle);
}

// Five equally likely bands: empty, 1–100, 100–5099, 900–1099 and 60000–139999 bytes. The last
// band reaches past 65536 and 131072, so even those boundaries can be used.
std::size_t randomSize(Dice& dice) {
    switch (dice.roll(5)) {
    case 0:
        return 0;
    case 1:
        return 1 + dice.roll(100);
    case 2:
        return 100 + dice.roll(5000);
    case 3:
        return 900 + dice.roll(200); // around the size limits asked below
    default:
        return 60000 + dice.roll(80000);
    }
}

void setOldDate(const std::string& path) {
    std::tm written{};
    written.tm_year = 2019 - 1900;
    // tm_mon counts from zero, so 5 is the sixth month. The stamp is noon local time, inside the
    // day the >2019-06-15 question names, so it falls outside the bound that question sets.
    written.tm_mon = 5;
    written.tm_mday = 15;
    written.tm_hour = 12;
    // -1 lets mktime decide whether daylight saving applies for the local zone.
    written.tm_isdst = -1;
    // Index 0 sets the access time and index 1 the modification time, both to the same instant. On
    // failure, the ASSERT leaves only this function, not the test.
    const timespec times[2] = {{std::mktime(&written), 0}, {std::mktime(&written), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

void buildMixedTree(const TempTree& tree) {
    static constexpr std::array<std::string_view, 7> directories = {"",
                                                                    "src/",
                                                                    "src/deep/",
                                                                    "src/deep/er/",
                                                                    "Docs/",
                                                                    "docs two/x y/",
                                                                    "mixed/\xc3\x9cn\xc3\xaf/"};
    static constexpr std::array<std::string_view, 9> stems = {"readme",
                                                              "Makefile",
                                                              "main",
                                                              "Data",
                                                              "x",
                                                              "\xc3\xbcn\xc3\xaf"
                                                              "code",
                                                              "with space",
                                                              "UPPER",
                                                              "a.b.c"};
    static constexpr std::array<std::string_view, 7> extensions = {".txt", ".TXT", ".c",  ".h",
                                                                   "",     ".Txt", ".dat"};
    Dice dice;
    // The loop index is part of each name, so all 300 paths are distinct even when the directory,
    // stem and extension repeat.
    for (int i = 0; i < 300; ++i) {
        const std::string relative = std::string(directories[dice.roll(directories.size())]) +
                                     std::string(stems[dice.roll(stems.size())]) + "-" +
                                     std::to_string(i) +
                                     std::string(extensions[dice.roll(extensions.size())]);
        std::string text = randomText(dice, randomSize(dice));
        plantNeedle(dice, text);
        tree.file(relative, text);
        // Every fourth file (0, 4, 8, …) gets the old stamp; the rest keep the time at which they
        // were written.
        if (i % 4 == 0) {
            setOldDate(tree.path(relative));
        }
    }
}

std::vector<std::string> sortedPaths(const ChildResult& result) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    // Each name ends at a NUL, and any text after the last NUL is dropped.
    for (std::size_t end = result.out.find('\0'); end != std::string::npos;
         end = result.out.find('\0', start)) {
        paths.push_back(result.out.substr(start, end - start));
        start = end + 1;
    }
    // The tools need not list files in the same order, so the lists are compared sorted.
    std::ranges::sort(paths);
    return paths;
}

// Builds the mixed tree and, for each question, runs quarry-find and a find or grep reference,
// then compares the file lists. For sizes, -1001c selects files of at most 1000 bytes and +999c
// files of at least 1000, so a 1000-byte file is in both references. The date references keep
// files not newer than midnight starting the bound's day, or newer than midnight starting the next
// day.
TEST(QuarryFindEqualityTest, SameFilesAsFindAndGrep) {
    const TempTree tree;
    buildMixedTree(tree);
    const std::string& root = tree.root();
    struct Question {
        std::vector<std::string> quarryArgs;
        std::vector<std::string> reference;
    };
    // -iname ignores case, so the "*.txt" reference also counts .TXT and .Txt files, and each '|'
    // alternative maps to an -o branch. Under LC_ALL=C, grep compares bytes and -i folds only
    // ASCII letters. The flags are -r to recurse, -l to list names, -Z to end each name with a NUL
    // and -F to match a fixed string. "-exec ... +" passes the matched files to grep in batches.
    const std::vector<Question> questions = {
        {{}, {"find", root, "-type", "f", "-print0"}},
        {{"--name", "*.txt"}, {"find", root, "-type", "f", "-iname", "*.txt", "-print0"}},
        {{"--name", "*.c|*.H|*-1?"},
         {"find", root, "-type", "f", "(", "-iname", "*.c", "-o", "-iname", "*.h", "-o", "-iname",
          "*-1?", ")", "-print0"}},
        {{"--text", "needle"}, {"env", "LC_ALL=C", "grep", "-rlZF", "needle", root}},
        {{"--text", "NeEdLe"}, {"env", "LC_ALL=C", "grep", "-rlZF", "NeEdLe", root}},
        {{"--text", "needle", "--ignore-case"},
         {"env", "LC_ALL=C", "grep", "-rliZF", "needle", root}},
        {{"--text", "need le", "--name", "*.txt"},
         {"find", root, "-type", "f", "-iname", "*.txt", "-exec", "env", "LC_ALL=C", "grep", "-lZF",
          "need le", "{}", "+"}},
        {{"--size", "<1000"}, {"find", root, "-type", "f", "-size", "-1001c", "-print0"}},
        {{"--size", ">1000"}, {"find", root, "-type", "f", "-size", "+999c", "-print0"}},
        {{"--size", "0"}, {"find", root, "-type", "f", "-size", "0c", "-print0"}},
        {{"--date", "<2020-01-01"},
         {"find", root, "-type", "f", "!", "-newermt", "2020-01-01 00:00", "-print0"}},
        {{"--date", ">2019-06-15", "--text", "needle"},
         {"find", root, "-type", "f", "-newermt", "2019-06-16 00:00", "-exec", "env", "LC_ALL=C",
          "grep", "-lZF", "needle", "{}", "+"}},
    };
    for (const Question& question : questions) {
        // -0 makes quarry-find end each path with a NUL, like -print0 and -Z, so both outputs
        // split the same way; the root comes last as the start path.
        std::vector<std::string> args = {QUARRY_FIND_BINARY, "-0"};
        args.insert(args.end(), question.quarryArgs.begin(), question.quarryArgs.end());
        args.push_back(root);
        const ChildResult quarry = runChild(args);
        const ChildResult reference = runChild(question.reference);
        const std::vector<std::string> expected = sortedPaths(reference);
        // Expects exit status 1 when the reference found nothing and 0 otherwise.
        EXPECT_EQ(quarry.status, expected.empty() ? 1 : 0) << question.reference.back();
        EXPECT_EQ(sortedPaths(quarry), expected)
            << "quarry-find "
            << (question.quarryArgs.empty()
                    ? ""
                    : question.quarryArgs[0] + " " + question.quarryArgs[1]);
        // Each question must match at least one file, so two empty answers cannot pass together.
        EXPECT_GT(expected.size(), 0U);
    }
}

// The threads that read ahead change nothing in the answer: the same bytes,
// in the same order, with every column.
TEST(QuarryFindEqualityTest, SameOutputWhateverTheThreadCount) {
    // The tree is the same one the first test builds. Raw output is compared, not sorted, so order
    // and every tsv column must be identical for 1, 2 and 8 threads.
    const TempTree tree;
    buildMixedTree(tree);
    const std::string& root = tree.root();
    const std::vector<std::vector<std::string>> questions = {
        {"--format", "tsv", "--text", "needle", "--ignore-case"},
        {"--format", "tsv"},
        {"--name", "*.txt|*.c"},
    };
    for (const auto& question : questions) {
        const auto answer = [&](const char* threads) {
            std::vector<std::string> args = {QUARRY_FIND_BINARY, "--threads", threads};
            args.insert(args.end(), question.begin(), question.end());
            args.push_back(root);
            return runChild(args);
        };
        const ChildResult alone = answer("1");
        // Requires the one-thread run to succeed; the ASSERT stops the test before the comparisons
        // run.
        ASSERT_EQ(alone.status, 0) << question[1];
        for (const char* threads : {"2", "8"}) {
            const ChildResult many = answer(threads);
            EXPECT_EQ(many.status, alone.status) << question[1] << " " << threads;
            // Only the status and stdout are compared; stderr is not.
            EXPECT_EQ(many.out, alone.out) << question[1] << " " << threads;
        }
    }
}

} // namespace
} // namespace quarry::cli::test
