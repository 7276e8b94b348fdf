#include "engine/ReadAheadWalk.h"

#include "RecordingObserver.h"
#include "StopSoon.h"
#include "engine/SearchRun.h"
#include "tests/support/AsNobody.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <sched.h>
#include <sys/stat.h>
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
        std::string line = "record " + std::string(record.fullPath()) + " " +
                           std::to_string(record.date.year) + "-" +
                           std::to_string(record.date.month) + "-" +
                           std::to_string(record.date.day) + " " +
                           std::to_string(record.time.hour) + ":" +
                           std::to_string(record.time.minute) + ":" +
                           std::to_string(record.time.second) + " " +
                           attributeText(record.attributes) + " " + std::to_string(record.size) +
                           " " + eaSizeText(record) + " " + textColumnText(record);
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

struct Question {
    const char* what;
    RecordContent content;
    bool text;
};

// The same tree asked several ways, by a user who cannot read all of it: one
// thread and many give the same events, record for record and column for
// column, in the same order.
TEST(ReadAheadWalkTest, SameAnswerWhateverTheThreadCount) {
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
        const auto answer = [&](unsigned threads) {
            SearchRun run(criteria, {{true, tree.path("")}}, PriorityClass::NoChange,
                          question.content, threads);
            RecordingObserver observer;
            (void)run.run(observer);
            return describe(observer);
        };
        const int result = testing::runAsNobody([&] {
            const Lines alone = answer(1);
            if (alone.size() < 100)
                return 2;
            for (const unsigned threads : {2U, 3U, 8U}) {
                if (answer(threads) != alone)
                    return 1;
            }
            return 0;
        });
        EXPECT_EQ(result, 0) << question.what;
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

/// The scheduling policy of each thread of this process named name.
std::vector<int> policiesOfThreadsNamed(std::string_view name) {
    std::vector<int> policies;
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr)
        return policies;
    while (const dirent* task = ::readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string threadName;
        std::getline(comm, threadName);
        if (threadName == name)
            policies.push_back(::sched_getscheduler(std::stoi(task->d_name)));
    }
    ::closedir(tasks);
    return policies;
}

TEST(ReadAheadWalkTest, HelpersRunAtThePriorityOfTheSearch) {
    TempTree tree;
    for (int i = 0; i < 10; ++i)
        tree.file("f" + std::to_string(i));
    SearchRun run({}, {{true, tree.path("")}}, PriorityClass::IdleTime, RecordContent::AllColumns,
                  4);
    RecordingObserver observer;
    // The helpers live as long as the walk: wait for the last one to name itself.
    std::vector<int> policies;
    observer.onRecord = [&](const ResultRecord&) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (policies.size() < 3 && std::chrono::steady_clock::now() < giveUp) {
            policies = policiesOfThreadsNamed(ReadAheadHelperName);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    std::thread search([&] { (void)run.run(observer); });
    search.join();
    ASSERT_EQ(policies.size(), 3U);
    for (const int policy : policies)
        EXPECT_EQ(policy, SCHED_IDLE);
}

} // namespace
} // namespace quarry
