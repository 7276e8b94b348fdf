#include "engine/ReadAheadWalk.h"

#include "RecordingObserver.h"
#include "ReferenceWalk.h"
#include "StopSoon.h"
#include "engine/SearchRun.h"
#include "tests/support/AsNobody.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quarry {
namespace {

using testing::RecordingObserver;
using testing::TempTree;
using Lines = std::vector<std::string>;

/// Everything a run reported, each record with all its columns.
Lines describe(const RecordingObserver& observer) {
    Lines lines;
    std::size_t next = 0;
    for (const std::string& event : observer.events) {
        if (!event.starts_with("record ")) {
            lines.push_back(event);
            continue;
        }
        const ResultRecord& record = observer.records[next++];
        std::string line =
            "record " + std::string(record.fullPath()) + " " + std::to_string(record.date.year) +
            "-" + std::to_string(record.date.month) + "-" + std::to_string(record.date.day) + " " +
            std::to_string(record.time.hour) + ":" + std::to_string(record.time.minute) + ":" +
            std::to_string(record.time.second) + " " + attributeText(record.attributes) + " " +
            std::to_string(record.size) + " " + eaSizeText(record) + " " + textColumnText(record);
        for (const std::string_view ea : record.eaNames())
            line.append(" ").append(ea);
        lines.push_back(std::move(line));
    }
    return lines;
}

/// A tree with something of every kind the walk treats apart: hidden and
/// system files among normal ones, EAs, links good and bad, special files,
/// unreadable files and directories, a hidden and a system directory, and
/// directories large and small at several levels.
void makeMixedTree(const TempTree& tree) {
    for (int d = 0; d < 12; ++d) {
        const std::string dir = "d" + std::to_string(d);
        tree.dir(dir);
        for (int f = 0; f < 40; ++f) {
            const std::string name =
                dir + "/" + (f % 9 == 4 ? "." : "") + "f" + std::to_string(f) + ".txt";
            tree.file(name, f % 3 == 0 ? "a needle here" : "only hay");
            if (f % 7 == 2)
                (void)testing::setXattr(tree.path(name), "user.DOSATTRIB", "0x4");
            if (f % 11 == 5)
                (void)testing::setXattr(tree.path(name), "user.DOSATTRIB", "0x22");
            if (f % 8 == 1)
                (void)testing::setXattr(tree.path(name), "user..SUBJECT", "s" + name);
            if (f % 13 == 6)
                ::chmod(tree.path(name).c_str(), 0);
        }
        tree.file(dir + "/inner/deep.txt", "needle");
        tree.file(dir + "/inner/more/still/bottom.txt", "hay");
    }
    tree.dir("d3/closed");
    tree.file("d3/closed/unseen.txt", "needle");
    ::chmod(tree.path("d3/closed").c_str(), 0);
    tree.dir(".hidden");
    tree.file(".hidden/never.txt", "needle");
    tree.dir("sysdir");
    tree.file("sysdir/never.txt", "needle");
    (void)testing::setXattr(tree.path("sysdir"), "user.DOSATTRIB", "0x4");
    tree.file("top.txt", "needle");
    tree.symlink("top.txt", "link-to-file");
    tree.symlink("d1", "link-to-dir");
    tree.symlink("nowhere", "dangling");
    tree.symlink("loop-b", "loop-a");
    tree.symlink("loop-a", "loop-b");
    tree.fifo("fifo");
    ::chmod(tree.root().c_str(), 0755);
}

/// Where two answers part: the first line that differs, or the first line
/// one of them lacks; "" when they are the same.
std::string firstDifference(const Lines& expected, const Lines& actual) {
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (expected[i] != actual[i])
            return "line " + std::to_string(i + 1) + ": expected \"" + expected[i] + "\", got \"" +
                   actual[i] + "\"";
    }
    if (expected.size() > common)
        return "line " + std::to_string(common + 1) + " missing: \"" + expected[common] + "\"";
    if (actual.size() > common)
        return "line " + std::to_string(common + 1) + " extra: \"" + actual[common] + "\"";
    return {};
}

/// What the reference walk reports for the tree under root.
Lines referenceAnswer(const SearchCriteria& criteria, RecordContent content,
                      const std::string& root) {
    RecordingObserver observer;
    RunState state;
    testing::ReferenceWalk walk(criteria, content, observer, state);
    (void)walk.run({"*.*"}, {{true, root}});
    return describe(observer);
}

Lines engineAnswer(const SearchCriteria& criteria, RecordContent content, const std::string& root,
                   unsigned threads) {
    SearchRun run(criteria, {{true, root}}, PriorityClass::NoChange, content, threads);
    RecordingObserver observer;
    (void)run.run(observer);
    return describe(observer);
}

/// "" when the engine gives the reference's answer with 1, 2 and 8 threads;
/// else the thread count and the first line that differs.
std::string differenceFromReference(const SearchCriteria& criteria, RecordContent content,
                                    const std::string& root, std::size_t fewestLines) {
    const Lines expected = referenceAnswer(criteria, content, root);
    if (expected.size() < fewestLines)
        return "the reference found only " + std::to_string(expected.size()) + " lines";
    for (const unsigned threads : {1U, 2U, 8U}) {
        const std::string difference =
            firstDifference(expected, engineAnswer(criteria, content, root, threads));
        if (!difference.empty())
            return std::to_string(threads) + " threads: " + difference;
    }
    return {};
}

/// Runs body in a child process and returns what it returned (at most 4 KiB
/// of it), or why it could not run.
std::string inChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const std::string said = body().substr(0, 4096);
        [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got = 0; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return "the child did not end normally";
    return said;
}

/// In a child process of root: drops root for the user nobody, so that
/// permissions apply. Returns whether the process now runs as nobody or never
/// was root.
bool becomeNobody() {
    constexpr uid_t Nobody = 65534;
    return ::geteuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0);
}

struct Question {
    const char* what;
    RecordContent content;
    bool text;
};

// The same tree asked several ways, by a user who cannot read all of it: any
// number of threads gives the reference walk's events, record for record and
// column for column, in the same order.
TEST(ReadAheadWalkTest, SameAnswerAsTheReferenceWhateverTheThreadCount) {
    TempTree tree;
    makeMixedTree(tree);
    const Question questions[] = {
        {"all columns", RecordContent::AllColumns, false},
        {"all columns, text", RecordContent::AllColumns, true},
        {"paths", RecordContent::PathOnly, false},
        {"paths, text", RecordContent::PathOnly, true},
    };
    for (const Question& question : questions) {
        SearchCriteria criteria;
        if (question.text)
            criteria.text = {true, "needle", true};
        const std::string difference = inChild([&] {
            if (!becomeNobody())
                return std::string("could not become nobody");
            return differenceFromReference(criteria, question.content, tree.path(""), 100);
        });
        EXPECT_EQ(difference, "") << question.what;
    }
}

/// In a child process: from now on every look-up of a name's facts (statx of
/// a name, not of an open descriptor) fails with EIO in this process, as on
/// a disk that has gone bad; opening and listing directories still work.
/// Returns false where the kernel refuses the filter.
bool failEveryLookUpOfAName() {
#if defined(__x86_64__)
    constexpr std::uint32_t Arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint32_t Arch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    // The low half of the flags argument, on a little-endian machine.
    constexpr std::uint32_t FlagsOffset = offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t);
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Arch, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_statx, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, FlagsOffset),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, AT_EMPTY_PATH, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// A file whose facts cannot be read (an I/O error, not a file gone or out of
// reach) ends the run as failed right there, whatever the thread count: what
// comes before it in the walk's order is reported, nothing after. Only the
// links need their facts read when paths alone are asked for; one among the
// others of its directory stops the walk before the directory's hidden files,
// a hidden one after them.
TEST(ReadAheadWalkTest, FactsThatCannotBeReadFailTheRunWhereTheWalkMeetsThem) {
    struct Case {
        const char* link;
        std::vector<std::string> reported;    ///< before the failure, in any order
        std::vector<std::string> notReported; ///< after it in the walk's order
    };
    const Case cases[] = {
        {"b/link", {"a/one.txt", "a/two.txt"}, {"b/.dot.txt", "c/three.txt"}},
        {"b/.link", {"a/one.txt", "a/two.txt", "b/first.txt", "b/later.txt"}, {"c/three.txt"}},
    };
    for (const Case& failing : cases) {
        TempTree tree;
        for (const char* file :
             {"a/one.txt", "a/two.txt", "b/first.txt", "b/later.txt", "b/.dot.txt", "c/three.txt"})
            tree.file(file);
        tree.symlink("first.txt", failing.link);
        // One directory at a time, so that a, b and c come in that order.
        const std::string root = tree.path("");
        const std::vector<StartPath> startPaths = {
            {true, root + "a/"}, {true, root + "b/"}, {true, root + "c/"}};
        const std::string difference = inChild([&]() -> std::string {
            if (!failEveryLookUpOfAName())
                return "no filter";
            RecordingObserver reference;
            RunState state;
            if (testing::ReferenceWalk(SearchCriteria{}, RecordContent::PathOnly, reference, state)
                    .run({"*.*"}, startPaths) != SearchOutcome::Failed)
                return "the reference did not fail";
            const Lines expected = describe(reference);
            for (const unsigned threads : {1U, 2U, 8U}) {
                SearchRun run({}, startPaths, PriorityClass::NoChange, RecordContent::PathOnly,
                              threads);
                RecordingObserver observer;
                if (run.run(observer) != SearchOutcome::Failed)
                    return std::to_string(threads) + " threads: the run did not fail";
                const std::string apart = firstDifference(expected, describe(observer));
                if (!apart.empty())
                    return std::to_string(threads) + " threads: " + apart;
            }
            // The reference itself, against the rules of the order.
            const std::string failed = "failed " + root + failing.link + " " + std::to_string(EIO);
            const auto at = std::find(expected.begin(), expected.end(), failed);
            if (at == expected.end())
                return "the reference did not fail at the link";
            for (const std::string& file : failing.reported) {
                if (std::find_if(expected.begin(), at, [&](const std::string& line) {
                        return line.starts_with("record " + root + file + " ");
                    }) == at)
                    return file + " not reported before the failure";
            }
            for (const std::string& file : failing.notReported) {
                if (std::find_if(expected.begin(), expected.end(), [&](const std::string& line) {
                        return line.starts_with("record " + root + file + " ");
                    }) != expected.end())
                    return file + " reported";
            }
            return {};
        });
        if (difference == "no filter")
            GTEST_SKIP() << "the kernel refuses a system call filter here";
        EXPECT_EQ(difference, "") << failing.link;
    }
}

// The start directory is removed while the walk is deep inside it, below the
// levels that keep their directory open: the directories it comes back to
// must be opened again by path, and are gone. The run ends as finished, with
// what was found before, and no failure.
TEST(ReadAheadWalkTest, AStartPathThatVanishesMidRunEndsTheWalkQuietly) {
    for (const unsigned threads : {1U, 2U, 8U}) {
        TempTree tree(TempTree::Place::Memory);
        std::string deep = "start";
        for (int level = 0; level < 80; ++level)
            deep += "/d";
        tree.file(deep + "/x/found.txt");
        tree.file(deep + "/y/found.txt");
        const std::string start = tree.path("start/");
        SearchRun run({}, {{true, start}}, PriorityClass::NoChange, RecordContent::AllColumns,
                      threads);
        RecordingObserver observer;
        observer.onRecord = [&](const ResultRecord&) { std::filesystem::remove_all(start); };
        const std::string where = std::to_string(threads) + " threads";
        EXPECT_EQ(run.run(observer), SearchOutcome::Finished) << where;
        EXPECT_FALSE(std::filesystem::exists(start)) << where;
        // What was read before the removal may still be reported, in its place.
        ASSERT_FALSE(observer.records.empty()) << where;
        EXPECT_EQ(observer.records[0].name(), "found.txt") << where;
        for (const std::string& event : observer.events)
            EXPECT_FALSE(event.starts_with("failed")) << where << ": " << event;
        if (threads == 1) {
            EXPECT_EQ(observer.records.size(), 1U) << where;
        }
    }
}

// After a stop nothing more is reported, though the helpers have read ahead.
TEST(ReadAheadWalkTest, StopEndsTheRunAndNothingComesAfterIt) {
    TempTree tree(TempTree::Place::Memory);
    for (int d = 0; d < 50; ++d) {
        for (int f = 0; f < 50; ++f)
            tree.file("d" + std::to_string(d) + "/f" + std::to_string(f));
    }
    SearchRun run({}, {{true, tree.path("")}}, PriorityClass::NoChange, RecordContent::AllColumns,
                  8);
    RecordingObserver observer;
    observer.onRecord = [&](const ResultRecord&) {
        if (observer.records.size() == 100)
            run.requestStop();
    };
    EXPECT_EQ(run.run(observer), SearchOutcome::Cancelled);
    EXPECT_EQ(observer.records.size(), 100U);
    EXPECT_EQ(observer.events.back(), "ended 1 100");
}

// Stop reaches a helper in the middle of a file of 20 GB (sparse: holes read
// as zeros) while the walk waits for it.
TEST(ReadAheadWalkTest, StopReachesAHelperReadingAHugeFile) {
    TempTree tree;
    for (int i = 0; i < 20; ++i)
        tree.file("small" + std::to_string(i), "hay");
    const std::string big = tree.file("big");
    ASSERT_EQ(::truncate(big.c_str(), std::int64_t{20} << 30), 0);
    SearchCriteria criteria;
    criteria.text = {true, "zzz", true};
    SearchRun run(criteria, {{true, tree.path("")}}, PriorityClass::NoChange,
                  RecordContent::AllColumns, 8);
    RecordingObserver observer;
    run.start(observer);
    using namespace std::chrono_literals;
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(testing::stopEndsSoon(run, big)) << "a helper went on reading after the stop";
    EXPECT_EQ(observer.events.back(), "ended 1 0");
}

/// What a thread of this process says of itself in /proc.
struct ThreadFacts {
    pid_t id = 0;
    std::string name;
    int policy = -1;
    int ioClass = -1;
};

std::vector<ThreadFacts> threadsOfThisProcess() {
    std::vector<ThreadFacts> threads;
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr)
        return threads;
    while (const dirent* task = ::readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        ThreadFacts facts;
        facts.id = std::stoi(task->d_name);
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::getline(comm, facts.name);
        facts.policy = ::sched_getscheduler(facts.id);
        constexpr int WhoProcess = 1; // IOPRIO_WHO_PROCESS: one thread
        constexpr int ClassShift = 13;
        const long ioPriority = ::syscall(SYS_ioprio_get, WhoProcess, facts.id);
        facts.ioClass = ioPriority < 0 ? -1 : static_cast<int>(ioPriority >> ClassShift);
        threads.push_back(std::move(facts));
    }
    ::closedir(tasks);
    return threads;
}

// Every thread a run starts names itself and puts itself into the run's
// priority class, scheduling and I/O both: what a new thread inherits differs
// between the two. With one reading thread the run starts no other.
TEST(ReadAheadWalkTest, EveryThreadOfARunIsNamedAndAtTheRunsPriority) {
    TempTree tree;
    for (int i = 0; i < 10; ++i)
        tree.file("f" + std::to_string(i));
    constexpr int IdleIoClass = 3;
    for (const unsigned threads : {1U, 2U, 8U}) {
        std::vector<pid_t> before;
        for (const ThreadFacts& facts : threadsOfThisProcess())
            before.push_back(facts.id);
        // A sanitizer's runtime may start a thread of its own, which keeps
        // the process's name; none of the run's does by its first record.
        std::string processName;
        std::getline(std::ifstream("/proc/self/comm"), processName);
        const auto startedByTheRun = [&] {
            std::vector<ThreadFacts> started;
            for (ThreadFacts& facts : threadsOfThisProcess()) {
                if (std::find(before.begin(), before.end(), facts.id) == before.end() &&
                    facts.name != processName)
                    started.push_back(std::move(facts));
            }
            return started;
        };
        const auto named = [](const std::vector<ThreadFacts>& started, const char* name) {
            return std::count_if(started.begin(), started.end(),
                                 [&](const ThreadFacts& facts) { return facts.name == name; });
        };
        // A helper starts with the name of the thread that made it, until it
        // names itself.
        const auto allNamed = [&](const std::vector<ThreadFacts>& started) {
            return started.size() == threads && named(started, SearchThreadName) == 1 &&
                   named(started, ReadAheadHelperName) == threads - 1;
        };

        SearchRun run({}, {{true, tree.path("")}}, PriorityClass::IdleTime,
                      RecordContent::AllColumns, threads);
        RecordingObserver observer;
        std::vector<ThreadFacts> started;
        // The helpers live as long as the walk: wait, in the first record, for
        // the last one to name itself (it takes the priority before).
        observer.onRecord = [&](const ResultRecord&) {
            if (observer.records.size() > 1)
                return;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < giveUp) {
                started = startedByTheRun();
                if (allNamed(started))
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        run.start(observer);
        run.wait();

        const std::string where = std::to_string(threads) + " threads";
        ASSERT_EQ(started.size(), threads) << where;
        EXPECT_TRUE(allNamed(started)) << where;
        for (const ThreadFacts& facts : started) {
            EXPECT_EQ(facts.policy, SCHED_IDLE) << where << ": " << facts.name;
            EXPECT_EQ(facts.ioClass, IdleIoClass) << where << ": " << facts.name;
        }
    }
}

} // namespace
} // namespace quarry
