/*
 * Tests how TerminalLauncher picks a terminal and how it opens one in a folder. The fixture points
 * PATH at a private bin folder, so that only the terminals that addTerminal() copies there exist,
 * and it clears $TERMINAL. Each stub terminal is a copy of the record-argv helper, so
 * RecordedStarts shows which folder it ran in and which arguments it got.
 */
#include "platform/desktop/TerminalLauncher.h"

#include "tests/platform/desktop/RecordedStarts.h"

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

namespace quarry {
namespace {

namespace fs = std::filesystem;

/// A PATH holding only the stub terminals made by addTerminal().
class TerminalLauncherTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder name is derived from the unique starts folder, so each test gets a fresh one;
        // TearDown removes it, because RecordedStarts removes only its own folder.
        bin = starts.dir().parent_path() / (starts.dir().filename().string() + "-bin");
        fs::create_directory(bin);
        ::setenv("PATH", bin.c_str(), 1);
        ::unsetenv("TERMINAL");
        // A space and a non-UTF-8 byte check that the folder reaches the terminal unchanged.
        folder = starts.dir() / "a folder \xe9";
        fs::create_directory(folder);
    }
    void TearDown() override { fs::remove_all(bin); }
    // Copying the helper under a terminal's name makes that terminal look installed, and starting
    // it leaves a record.
    void addTerminal(const std::string& name) { fs::copy_file(QUARRY_RECORD_ARGV, bin / name); }

    test::RecordedStarts starts;
    fs::path bin;
    fs::path folder;
};

TEST_F(TerminalLauncherTest, TheUsersTerminalComesFirstThenTheSystemsThenKnownOnes) {
    // With $TERMINAL unset, the system's alternative comes first.
    EXPECT_EQ(TerminalLauncher::candidates().front(), "x-terminal-emulator");
    ::setenv("TERMINAL", "my-term", 1);
    const auto candidates = TerminalLauncher::candidates();
    ASSERT_GE(candidates.size(), 3U);
    EXPECT_EQ(candidates[0], "my-term");
    EXPECT_EQ(candidates[1], "x-terminal-emulator");
    // xterm is the last fallback.
    EXPECT_EQ(candidates.back(), "xterm");
}

// A missing $TERMINAL falls through to the next installed terminal, which opens in
// the folder with no arguments: the path is never part of a command.
TEST_F(TerminalLauncherTest, OpensTheFirstInstalledTerminalInTheFolder) {
    ::setenv("TERMINAL", "not-installed-term", 1);
    addTerminal("xterm");
    addTerminal("konsole");
    // $TERMINAL is not on PATH, so open must skip it and start one of the two stubs, and only one.
    ASSERT_TRUE(TerminalLauncher::open(folder).ok());
    const auto seen = starts.waitFor(1);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].folder, folder.string());
    // The terminal gets the folder as its working directory and no arguments.
    EXPECT_TRUE(seen[0].words.empty());
}

TEST_F(TerminalLauncherTest, TerminalNamedByPathIsUsed) {
    ::setenv("TERMINAL", QUARRY_RECORD_ARGV, 1);
    ASSERT_TRUE(TerminalLauncher::open(folder).ok());
    EXPECT_EQ(starts.waitFor(1).size(), 1U);
}

TEST_F(TerminalLauncherTest, NoTerminalOrNoFolderIsAnError) {
    // Nothing is installed yet on the private PATH, so no candidate can start.
    EXPECT_EQ(TerminalLauncher::open(folder).error(), ENOENT);
    addTerminal("xterm");
    // Both a missing path and a path to a file are rejected with ENOTDIR before any terminal
    // starts.
    EXPECT_EQ(TerminalLauncher::open((folder / "gone").string()).error(), ENOTDIR);
    EXPECT_EQ(TerminalLauncher::open(QUARRY_RECORD_ARGV).error(), ENOTDIR);
    // waitFor(0) returns after the settle delay, so any stray start from the calls above would
    // still show here.
    EXPECT_TRUE(starts.waitFor(0).empty());
}

} // namespace
} // namespace quarry
