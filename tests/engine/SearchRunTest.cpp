#include "engine/SearchRun.h"

#include "RecordingObserver.h"
#include "StopSoon.h"
#include "tests/support/AsNobody.h"
#include "tests/support/TempTree.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quarry {
namespace {

using testing::RecordingObserver;
using testing::TempTree;

std::vector<std::string> startingWith(const std::vector<std::string>& events,
                                      std::string_view prefix) {
    std::vector<std::string> result;
    for (const auto& e : events) {
        if (e.starts_with(prefix))
            result.push_back(e);
    }
    return result;
}

TEST(SearchRunTest, EveryPieceRunsOverEveryStartPathInOrder) {
    TempTree tree;
    for (const char* dir : {"p1", "p2", "p3", "p3/sub"})
        tree.dir(dir);
    for (const char* file : {"p1/a.c", "p1/a.h", "p2/b.c", "p3/c.h", "p3/sub/d.c"})
        tree.file(file);
    SearchCriteria criteria;
    criteria.name.patterns = "*.c|*.h";
    // "p3" without its subdirectories, and without a trailing '/'.
    SearchRun run(criteria,
                  {{true, tree.path("p1/")}, {true, tree.path("p2")}, {false, tree.path("p3")}},
                  PriorityClass::NoChange);
    RecordingObserver observer;
    EXPECT_EQ(run.run(observer), SearchOutcome::Finished);

    EXPECT_EQ(observer.paths(),
              (std::vector<std::string>{tree.path("p1/a.c"), tree.path("p2/b.c"),
                                        tree.path("p1/a.h"), tree.path("p3/c.h")}));
    EXPECT_EQ(
        startingWith(observer.events, "done"),
        (std::vector<std::string>{
            "done 1 1  files matching search pattern", "done 2 2  files matching search pattern",
            "done 2 2  files matching search pattern", "done 3 3  files matching search pattern",
            "done 3 3  files matching search pattern", "done 4 4  files matching search pattern"}));
    EXPECT_EQ(observer.events.back(), "ended 0 4");
    EXPECT_EQ(run.filesFound(), 4);
}

TEST(SearchRunTest, RelativeStartPathsAreMadeAbsolute) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(searchDirectoryOf("rel/dir"), cwd + "/rel/dir/");
    EXPECT_EQ(searchDirectoryOf("/usr"), "/usr/");
    EXPECT_EQ(searchDirectoryOf("/usr/"), "/usr/");
    EXPECT_EQ(searchDirectoryOf("/"), "/");
}

TEST(SearchRunTest, NameBoxUncheckedMeansEveryName) {
    TempTree tree;
    tree.file("x.bin");
    SearchCriteria criteria;
    criteria.name = {false, "nothing-like-it"};
    SearchRun run(criteria, {{true, tree.path("")}}, PriorityClass::NoChange);
    RecordingObserver observer;
    EXPECT_EQ(run.run(observer), SearchOutcome::Finished);
    EXPECT_EQ(observer.records.size(), 1U);
}

TEST(SearchRunTest, RefusedPriorityIsReportedAndTheRunGoesOn) {
    TempTree tree;
    tree.file("f");
    ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
    // Only the privileged may raise a thread's priority: run as nobody.
    const int result = testing::runAsNobody([&] {
        SearchRun run({}, {{true, tree.path("")}}, PriorityClass::TimeCritical);
        RecordingObserver observer;
        const bool ok = run.run(observer) == SearchOutcome::Finished &&
                        observer.events.front().starts_with("priority failed ") &&
                        observer.records.size() == 1;
        return ok ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

// The first record holds the search thread until Stop has been pressed on
// this one; the walk must then end after that file, whatever is left.
TEST(SearchRunTest, StopFromAnotherThreadEndsTheRunAfterTheCurrentFile) {
    TempTree tree;
    for (const char* dir : {"a", "b"}) {
        tree.dir(dir);
        for (int i = 0; i < 20; ++i)
            tree.file(std::string(dir) + "/f" + std::to_string(i));
    }
    SearchRun run({}, {{true, tree.path("a")}, {true, tree.path("b")}}, PriorityClass::NoChange);

    std::mutex mutex;
    std::condition_variable changed;
    bool recorded = false;
    bool stopped = false;
    RecordingObserver observer;
    observer.onRecord = [&](const ResultRecord&) {
        std::unique_lock lock(mutex);
        recorded = true;
        changed.notify_all();
        changed.wait(lock, [&] { return stopped; });
    };
    run.start(observer);
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return recorded; });
        run.requestStop();
        stopped = true;
        changed.notify_all();
    }
    run.wait();

    EXPECT_EQ(observer.records.size(), 1U);
    EXPECT_EQ(run.filesFound(), 1);
    EXPECT_EQ(observer.events.back(), "ended 1 1");
    EXPECT_EQ(startingWith(observer.events, "done"),
              std::vector<std::string>{"done 1 1  files matching search pattern"});
}

/// The read offset of this process's descriptor open on path, or -1 when none is.
long long readOffsetOf(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd", error)) {
        if (fs::read_symlink(fd.path(), error) != path)
            continue;
        std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
        std::string key;
        long long offset = -1;
        info >> key >> offset; // "pos: N" comes first
        return key == "pos:" ? offset : -1;
    }
    return -1;
}

// The text test reads a file of a terabyte (sparse: holes read as zeros).
// Stop, pressed once the search is well into it, ends the run at once: the
// file is given up and not reported, with no error.
TEST(SearchRunTest, StopInTheMiddleOfAHugeFileEndsTheRunAtOnce) {
    TempTree tree;
    const std::string big = tree.file("big");
    ASSERT_EQ(::truncate(big.c_str(), std::int64_t{1} << 40), 0);
    SearchCriteria criteria;
    criteria.text = {true, "zzz", true};
    SearchRun run(criteria, {{true, tree.path("")}}, PriorityClass::NoChange);
    RecordingObserver observer;
    run.start(observer);

    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (readOffsetOf(big) < (std::int64_t{1} << 24) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
    const long long offsetAtStop = readOffsetOf(big);
    const bool endedSoon = testing::stopEndsSoon(run, big);

    EXPECT_GE(offsetAtStop, std::int64_t{1} << 24) << "stopped before the file was read";
    EXPECT_TRUE(endedSoon) << "the run went on reading after the stop";
    EXPECT_TRUE(observer.records.empty());
    EXPECT_EQ(observer.events.back(), "ended 1 0");
    EXPECT_TRUE(startingWith(observer.events, "error").empty());
}

TEST(SearchRunTest, DestroyingARunningSearchStopsAndJoinsIt) {
    TempTree tree;
    for (int i = 0; i < 50; ++i)
        tree.file("f" + std::to_string(i));
    RecordingObserver observer;
    {
        SearchRun run({}, {{true, tree.path("")}}, PriorityClass::NoChange);
        run.start(observer);
    }
    ASSERT_FALSE(observer.events.empty());
    EXPECT_TRUE(observer.events.back().starts_with("ended"));
}

} // namespace
} // namespace quarry
