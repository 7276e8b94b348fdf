/*
 * Tests ProgramStart::start against the record-argv helper. The first test checks that awkward
 * arguments reach the started program byte for byte, in the requested working folder, and that the
 * caller is left with no child to reap. The second maps each kind of program that cannot start to
 * the errno that start reports. RecordedStarts sets the folder where the helper writes and waits
 * for its records, because started programs run detached.
 */
#include "platform/desktop/ProgramStart.h"

#include "tests/platform/desktop/RecordedStarts.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace quarry {
namespace {

namespace fs = std::filesystem;
using test::RecordedStart;

// Every word arrives as it was given, in the folder asked for, and the program is
// no child of ours afterwards: nothing is left to reap.
TEST(ProgramStart, WordsArriveIntactInTheFolderAndNoChildRemains) {
    const test::RecordedStarts starts;
    // A space and a lone non-UTF-8 byte in the folder name check that the path is passed on as raw
    // bytes.
    const fs::path folder = starts.dir() / "work dir \xe9";
    fs::create_directory(folder);
    // Each word would be changed by shell splitting, quoting, globbing or expansion, or by UTF-8
    // handling; the empty word checks that empty arguments are kept.
    const std::vector<std::string> argv = {QUARRY_RECORD_ARGV, "two words", "-rf", "\"q\" 'x'",
                                           "caf\xe9\x80",      "",          "*",   "$HOME;ls"};
    const ErrnoOr<pid_t> started = ProgramStart::start(argv, folder);
    ASSERT_TRUE(started.ok()) << started.error();
    EXPECT_GT(started.value(), 0);
    // waitpid(-1, WNOHANG) returns -1 with ECHILD only when this process has no children at all,
    // so start left nothing behind to reap.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    const std::vector<RecordedStart> seen = starts.waitFor(1);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].folder, folder.string());
    // The record leaves out argv[0], so it is compared with the words from index 1 on.
    EXPECT_EQ(seen[0].words, std::vector<std::string>(argv.begin() + 1, argv.end()));
}

TEST(ProgramStart, AProgramThatCannotRunIsReportedWithItsError) {
    const test::RecordedStarts starts;
    const fs::path plain = starts.dir() / "not-executable";
    std::ofstream(plain) << "#!/bin/sh\n";
    ::chmod(plain.c_str(), 0644);
    const std::string huge(200'000, 'x'); // one word past the kernel's limit for one string
    // An empty name and missing programs give ENOENT, a folder and a file without execute
    // permission give EACCES, and an oversized word gives E2BIG.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{""}, ENOENT},
        {{"quarry-no-such-program-here"}, ENOENT},
        {{"/nonexistent/editor"}, ENOENT},
        {{starts.dir().string()}, EACCES},
        {{plain.string()}, EACCES},
        {{"/bin/true", huge}, E2BIG},
    };
    for (const auto& [argv, error] : cases) {
        EXPECT_EQ(ProgramStart::start(argv).error(), error) << argv[0];
    }
    // A working folder that does not exist is reported as ENOENT, like a missing program.
    EXPECT_EQ(ProgramStart::start({"/bin/true"}, "/nonexistent/folder").error(), ENOENT);
    // An empty argv is also reported as ENOENT.
    EXPECT_EQ(ProgramStart::start({}).error(), ENOENT);
    // Failed starts must leave no child behind either.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

} // namespace
} // namespace quarry
