#include "ChildProcess.h"
#include "generated/ProjectInfo.h"
#include "tests/support/AsNobody.h"
#include "tests/support/StallingFuseMount.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace quarry::cli::test {
namespace {

using quarry::testing::TempTree;

ChildResult quarryFind(std::vector<std::string> args, const std::string& stdoutPath = {}) {
    args.insert(args.begin(), QUARRY_FIND_BINARY);
    return runChild(args, stdoutPath);
}

std::vector<std::string> split(const std::string& text, char end) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t pos = text.find(end); pos != std::string::npos; pos = text.find(end, start)) {
        pieces.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    EXPECT_EQ(start, text.size()) << "the last piece is not ended";
    return pieces;
}

// As grep: 1 only when everything was searched and nothing found; a start
// path left out is 2 even when the others gave matches. Nothing but trouble
// goes to stderr.
TEST(QuarryFindTest, ExitStatusAndMessages) {
    const TempTree tree;
    tree.file("a.txt", "hello");
    tree.file("b.dat", "world");
    tree.file("head.dat", std::string(256, 'q'));
    const std::string& root = tree.root();
    const std::string found = root + "/a.txt\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    };
    const std::vector<Case> cases = {
        {{"--name", "*.TXT", root}, 0, found, ""},
        {{"--name", "*.none", root}, 1, "", ""},
        {{"--name=*.txt", root + "/missing", root},
         2,
         found,
         "quarry-find: " + root + "/missing: No such file or directory\n"},
        {{root + "/a.txt"}, 2, "", "quarry-find: " + root + "/a.txt: Not a directory\n"},
        // The whole text counts: the file holds only its first 256 bytes.
        {{"--text", std::string(300, 'q'), root}, 1, "", ""},
        {{"--text", std::string(256, 'q'), root}, 0, root + "/head.dat\n", ""},
        {{"--regex", "--text", "^W.R", "--ignore-case", root}, 0, root + "/b.dat\n", ""},
        {{"--regex", "--text", "^W.R", root}, 1, "", ""},
        {{"--regex", "--text", "x**", root},
         2,
         "",
         "quarry-find: invalid regular expression 'x**' at character 2: bad repetition "
         "operator: **\n"},
        {{"--size", "12k", root},
         2,
         "",
         "quarry-find: bad --size value '12k': expected [=<>]BYTES, a whole number up to "
         "2^63-1\n"},
        {{"--date", "2024-02-30x", root},
         2,
         "",
         "quarry-find: bad --date value '2024-02-30x': expected [=<>]YYYY-MM-DD\n"},
        {{"--nmae", "x", root}, 2, "", "quarry-find: unknown option '--nmae'\n"},
        {{"--name", "*.txt"}, 2, "", "quarry-find: no start path given (try --help)\n"},
        {{"--version"}, 0, std::string(project::ProgramTitle) + "\n", ""},
    };
    for (const Case& c : cases) {
        const ChildResult result = quarryFind(c.args);
        EXPECT_EQ(result.status, c.status) << c.args[0];
        EXPECT_EQ(result.out, c.out) << c.args[0];
        EXPECT_EQ(result.err, c.err) << c.args[0];
    }
    const ChildResult help = quarryFind({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: quarry-find [OPTIONS] PATH...\n"));
}

// Root reads everything, so the program runs as nobody, from a copy that
// nobody can reach wherever the build is. A file whose text could not be read
// was never checked: it is named on stderr, never written as a match in any
// format, and makes the run a troubled one, as grep's read errors do.
TEST(QuarryFindTest, UnreadableStartPathAndFileAreNamedOnStderrAndNeverMatch) {
    TempTree tree;
    ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
    const std::string program = tree.path("quarry-find");
    std::filesystem::copy_file(QUARRY_FIND_BINARY, program);
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    const std::string open = tree.dir("open");
    const std::string closed = tree.dir("closed");
    const std::string onlyLocked = tree.dir("onlyLocked");
    tree.file("open/hit.txt", "needle");
    tree.file("open/locked.txt", "needle");
    tree.file("closed/hit.txt", "needle");
    tree.file("onlyLocked/locked.txt", "needle");
    for (const std::string& dir : {open, onlyLocked}) {
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    }
    ASSERT_EQ(::chmod(tree.path("open/hit.txt").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(tree.path("open/locked.txt").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(tree.path("onlyLocked/locked.txt").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(closed.c_str(), 0700), 0);

    struct Case {
        std::string name;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"paths", {"--text", "needle", closed, open}},
        {"tsv", {"--format", "tsv", "--text", "needle", closed, open}},
        {"json", {"--format", "json", "--text", "needle", closed, open}},
        {"nothingElse", {"--text", "needle", onlyLocked}},
    };
    // What the child saw comes back through files it may write.
    const std::string report = tree.dir("report");
    ASSERT_EQ(::chmod(report.c_str(), 0777), 0);
    const int asNobody = quarry::testing::runAsNobody([&] {
        for (const Case& c : cases) {
            std::vector<std::string> argv = c.args;
            argv.insert(argv.begin(), program);
            const ChildResult r = runChild(argv);
            tree.file("report/" + c.name + ".out", r.out);
            tree.file("report/" + c.name + ".err", r.err);
            tree.file("report/" + c.name + ".status", std::to_string(r.status));
        }
        return 0;
    });
    ASSERT_EQ(asNobody, 0);
    const auto reported = [&](const std::string& file) {
        return runChild({"cat", report + "/" + file}).out;
    };
    const std::string closedRefused = "quarry-find: " + closed + ": Permission denied\n";
    const std::string lockedNamed = "/locked.txt: Permission denied\n";
    for (const Case& c : cases) {
        EXPECT_EQ(reported(c.name + ".status"), "2") << c.name;
        const std::string out = reported(c.name + ".out");
        EXPECT_EQ(out.find("locked.txt"), std::string::npos) << c.name << ": " << out;
    }
    EXPECT_EQ(reported("paths.out"), open + "/hit.txt\n");
    EXPECT_EQ(reported("paths.err"), closedRefused + "quarry-find: " + open + lockedNamed);
    EXPECT_EQ(split(reported("tsv.out"), '\n').size(), 2U); // the header and hit.txt
    EXPECT_NE(reported("json.out").find("\"fullPath\":\"" + open + "/hit.txt\""),
              std::string::npos);
    EXPECT_EQ(reported("nothingElse.out"), "");
    EXPECT_EQ(reported("nothingElse.err"), "quarry-find: " + onlyLocked + lockedNamed);
}

TEST(QuarryFindTest, StartPathsRunInTheOrderOfTheSortedList) {
    const TempTree tree;
    for (const char* file : {"a/f1", "a/sub/f2", "b/f3", "c/f4", "c/sub/f5"}) {
        tree.file(file, "x");
    }
    const ChildResult result = quarryFind(
        {"--only", tree.path("c"), tree.path("b"), tree.path("a") + "/", tree.path("b")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(split(result.out, '\n'),
              (std::vector<std::string>{tree.path("a/f1"), tree.path("a/sub/f2"), tree.path("b/f3"),
                                        tree.path("c/f4")}));
}

TEST(QuarryFindTest, FormatsKeepAwkwardNamesIntact) {
    const TempTree tree;
    const std::string newline = "new\nline.txt";
    const std::string latin1 = "caf\xe9.txt";
    tree.file(newline, "nothing");
    tree.file(latin1, "first line\nthe needle\tis here\r\n");

    const ChildResult nul = quarryFind({"-0", tree.root()});
    std::vector<std::string> paths = split(nul.out, '\0');
    std::ranges::sort(paths);
    EXPECT_EQ(paths, (std::vector<std::string>{tree.path(latin1), tree.path(newline)}));

    const ChildResult tsv = quarryFind({"--format", "tsv", "--text", "needle", tree.root()});
    EXPECT_EQ(tsv.status, 0);
    const std::vector<std::string> lines = split(tsv.out, '\n');
    ASSERT_EQ(lines.size(), 2U) << tsv.out;
    EXPECT_EQ(lines[0], "Name\tDate\tTime\tAttributes\tSize\tEA Size\tEAs\tFull Path\tText");
    const std::vector<std::string> columns = split(lines[1] + '\t', '\t');
    ASSERT_EQ(columns.size(), 9U) << lines[1];
    EXPECT_EQ(columns[0], latin1);
    EXPECT_EQ(columns[4], "31");
    EXPECT_EQ(columns[7], tree.path(latin1));
    EXPECT_EQ(columns[8], "needle\\tis here");

    const ChildResult json = quarryFind({"--format=json", "--name", "new*", tree.root()});
    const std::vector<std::string> objects = split(json.out, '\n');
    ASSERT_EQ(objects.size(), 1U) << json.out;
    EXPECT_TRUE(objects[0].starts_with(R"({"name":"new\nline.txt","date":")")) << objects[0];
    const ChildResult jsonLatin1 = quarryFind({"--format=json", "--name", "caf*", tree.root()});
    EXPECT_NE(jsonLatin1.out.find(R"("name":"caf\udce9.txt")"), std::string::npos)
        << jsonLatin1.out;
}

TEST(QuarryFindTest, ProgressGoesToStderrOneLineEachWhenNotATerminal) {
    const TempTree tree;
    tree.file("one.txt", "1");
    tree.file("sub/two.txt", "2");
    const ChildResult result = quarryFind({"--progress", tree.root()});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "Files found : 1 - Current Path : " + tree.root() +
                              "/\n"
                              "Files found : 1 - Current Path : " +
                              tree.root() +
                              "/\n"
                              "Files found : 2 - Current Path : " +
                              tree.path("sub/") + "\n");
}

TEST(QuarryFindTest, AFailedWriteOfTheResultsIsAFailedRun) {
    const TempTree tree;
    tree.file("a.txt", "a");
    const ChildResult result = quarryFind({tree.root()}, "/dev/full");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("quarry-find: writing the results failed: No space left on device"),
              std::string::npos)
        << result.err;
}

// With progress on a pipe the test does not read, the search blocks once the
// pipe is full, so the signal always arrives while the run is going on.
TEST(QuarryFindTest, InterruptStopsTheRunAndKeepsWhatWasFound) {
    const TempTree tree;
    constexpr int fileCount = 3000;
    for (int i = 0; i < fileCount; ++i) {
        tree.file("many/file-" + std::to_string(i) + ".txt", "");
    }
    for (const int signal : {SIGINT, SIGTERM}) {
        const std::string outPath = tree.path("out.txt");
        ChildWithStderrPipe child({QUARRY_FIND_BINARY, "--progress", tree.path("many")}, outPath);
        const std::string firstLine = child.readErrLine();
        EXPECT_TRUE(firstLine.starts_with("Files found : 1 - ")) << firstLine;
        child.sendSignal(signal);
        const std::string err = firstLine + child.readErrToEnd();
        EXPECT_EQ(child.wait(), 128 + signal);

        // The last line says how many files were written: exactly those in the output.
        const std::string stopped = "quarry-find: stopped; ";
        const std::size_t countAt = err.rfind(stopped);
        ASSERT_NE(countAt, std::string::npos)
            << err.substr(err.size() - std::min<std::size_t>(200, err.size()));
        const int reported = std::stoi(err.substr(countAt + stopped.size()));
        EXPECT_EQ(err.substr(countAt), stopped + std::to_string(reported) +
                                           (reported == 1 ? " file" : " files") + " written\n");
        const ChildResult printed = runChild({"cat", outPath});
        EXPECT_EQ(static_cast<int>(split(printed.out, '\n').size()), reported);
        EXPECT_LT(reported, fileCount);
    }
}

/// Whether process `pid` has its own handler for `signal` by now.
bool catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigCgt:")) {
            return ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1U) != 0;
        }
    }
    return false;
}

// A read that waits on a mount whose server stopped answering holds neither
// the output nor the stop: the first signal writes what was found and the
// stopped line at once, saying where the read waits, and closes the output. A
// second signal changes nothing; the program ends once the mount goes. The
// mount is met in the walk, or as the start path itself before the walk.
TEST(QuarryFindTest, AStopWhileAReadWaitsOnADeadMountWritesAllAtOnce) {
    using namespace std::chrono_literals;
    struct Case {
        bool mountInTree;
        int signal;
        int written;
    };
    for (const Case c : {Case{true, SIGINT, 5}, Case{false, SIGTERM, 0}}) {
        const TempTree tree;
        for (int i = 0; i < 5; ++i) {
            tree.file("a" + std::to_string(i) + ".txt");
        }
        tree.dir("mnt");
        auto fuse = std::make_unique<testing::StallingFuseMount>(tree.path("mnt"), "quarrytest");
        if (!fuse->mounted()) {
            GTEST_SKIP() << fuse->whyUnavailable();
        }
        ASSERT_TRUE(fuse->stall());
        const TempTree output;
        const std::string outPath = output.path("out.txt");
        const std::string start = c.mountInTree ? tree.root() : fuse->root();
        ChildWithStderrPipe child({QUARRY_FIND_BINARY, "--progress", start}, outPath);
        std::string err;
        // A slow start (sanitizers, a busy machine) must not meet the signal first.
        for (int i = 0; i < 1000 && !catches(child.pid(), c.signal); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        if (c.mountInTree) {
            // Every file of the tree's top is found before the walk goes into mnt.
            for (std::string line = child.readErrLine();
                 !line.empty() && !line.starts_with("Files found : 5 - ");
                 line = child.readErrLine()) {
                err += line;
            }
        }
        std::this_thread::sleep_for(300ms); // well into the wait

        const auto signalled = std::chrono::steady_clock::now();
        child.sendSignal(c.signal);
        err += child.readErrToEnd();
        const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - signalled)
                                .count();
        std::printf("stop answered in %lld ms\n", static_cast<long long>(tookMs));
        EXPECT_LT(tookMs, 1000);
        const ChildResult before = runChild({"cat", outPath});
        child.sendSignal(SIGINT);
        const std::string waitingIn = c.mountInTree ? tree.path("mnt/") : fuse->root();
        fuse.reset(); // the read fails at last, and the program can end
        EXPECT_EQ(child.wait(), 128 + c.signal);

        EXPECT_TRUE(err.ends_with("quarry-find: stopped; " + std::to_string(c.written) +
                                  (c.written == 1 ? " file" : " files") +
                                  " written; a read still waits in " + waitingIn + "\n"))
            << err;
        const ChildResult after = runChild({"cat", outPath});
        EXPECT_EQ(after.out, before.out);
        EXPECT_EQ(static_cast<int>(split(after.out, '\n').size()), c.written);
    }
}

ChildResult quarryFindIn(const std::string& language, std::vector<std::string> args) {
    // C.UTF-8 is on every system; gettext takes LANGUAGE beside it, without the
    // language's own locale being installed.
    args.insert(args.begin(),
                {"env", "LC_ALL=C.UTF-8", "LANGUAGE=" + language, QUARRY_FIND_BINARY});
    return runChild(args);
}

// Messages and help follow the user's language; the records written, the exit
// status and the "C" locale's texts stay what they are.
TEST(QuarryFindTest, SpeaksTheUsersLanguageButWritesTheSameRecords) {
    const TempTree tree;
    tree.file("a.txt", "hello");
    const std::string& root = tree.root();
    struct Case {
        std::string language;
        std::string helpStart;
        std::string unknownOption;
    };
    const Case cases[] = {
        {"de", "Aufruf: quarry-find [OPTIONEN] PFAD...\n",
         "quarry-find: unbekannte Option \u201e--nmae\u201c\n"},
        {"fr", "Usage : quarry-find [OPTIONS] CHEMIN...\n",
         "quarry-find: option inconnue \u00ab --nmae \u00bb\n"},
        {"en", "Usage: quarry-find [OPTIONS] PATH...\n", "quarry-find: unknown option '--nmae'\n"},
    };
    const ChildResult english = runChild({"env", "LC_ALL=C", "LANGUAGE=de", QUARRY_FIND_BINARY,
                                          "--format", "tsv", "--name", "*.txt", root});
    for (const Case& c : cases) {
        const ChildResult help = quarryFindIn(c.language, {"--help"});
        EXPECT_EQ(help.status, 0) << c.language;
        EXPECT_TRUE(help.out.starts_with(c.helpStart)) << c.language << ": " << help.out;
        const ChildResult wrong = quarryFindIn(c.language, {"--nmae", "x", root});
        EXPECT_EQ(wrong.status, 2) << c.language;
        EXPECT_EQ(wrong.err, c.unknownOption) << c.language;
        const ChildResult records =
            quarryFindIn(c.language, {"--format", "tsv", "--name", "*.txt", root});
        EXPECT_EQ(records.status, english.status) << c.language;
        EXPECT_EQ(records.out, english.out) << c.language;
    }
    const ChildResult cHelp =
        runChild({"env", "LC_ALL=C", "LANGUAGE=de", QUARRY_FIND_BINARY, "--help"});
    EXPECT_TRUE(cHelp.out.starts_with("Usage: quarry-find [OPTIONS] PATH...\n"))
        << "LANGUAGE counts only past the C locale";
}

} // namespace
} // namespace quarry::cli::test
