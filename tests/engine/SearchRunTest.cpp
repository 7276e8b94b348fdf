#include "engine/SearchRun.h"

#include "RecordingObserver.h"
#include "StopSoon.h"
#include "tests/support/AsNobody.h"
#include "tests/support/StallingFuseMount.h"
#include "tests/support/TempTree.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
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

/// Waits in record() until let through, as a search thread waits on a mount
/// that stopped answering.
class BlockingObserver : public RecordingObserver {
public:
    void record(ResultRecord record) override {
        std::unique_lock lock(mutex);
        blocked = true;
        changed.notify_all();
        changed.wait(lock, [&] { return letThrough; });
        RecordingObserver::record(std::move(record));
    }
    void waitUntilBlocked() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return blocked; });
    }
    void release() {
        const std::lock_guard lock(mutex);
        letThrough = true;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool blocked = false;
    bool letThrough = false;
};

// A run whose thread does not come back is given up at once; once it comes
// back it ends by itself and frees the observer.
TEST(SearchRunTest, ALetGoRunEndsByItselfAndFreesWhatItHolds) {
    using namespace std::chrono_literals;
    TempTree tree;
    for (int i = 0; i < 5; ++i)
        tree.file("sub/f" + std::to_string(i));
    auto observer = std::make_shared<BlockingObserver>();
    const std::weak_ptr<BlockingObserver> watched = observer;
    const int threadsBefore = SearchRun::threadsRunning();
    {
        SearchRun run({}, {{true, tree.path("")}}, PriorityClass::NoChange,
                      RecordContent::AllColumns, 1);
        run.start(observer);
        observer->waitUntilBlocked();

        const auto before = std::chrono::steady_clock::now();
        run.letGo();
        run.wait();
        EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
    }
    EXPECT_EQ(SearchRun::threadsRunning(), threadsBefore + 1);
    BlockingObserver* raw = observer.get();
    observer.reset();
    EXPECT_FALSE(watched.expired()); // the thread holds it
    raw->release();
    for (int i = 0; i < 5000 && !watched.expired(); ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(watched.expired());
    for (int i = 0; i < 5000 && SearchRun::threadsRunning() != threadsBefore; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(SearchRun::threadsRunning(), threadsBefore);
}

// On a mount whose server stopped answering, the walk waits in the kernel,
// where not even SIGKILL ends it: the wait shows where it is, the run is given
// up at once, and once the mount goes its thread ends by itself.
TEST(SearchRunTest, AReadOnAMountThatStoppedAnsweringShowsAndIsLetGo) {
    using namespace std::chrono_literals;
    auto fuse = std::make_unique<testing::StallingFuseMount>();
    if (!fuse->mounted())
        GTEST_SKIP() << fuse->whyUnavailable();
    ASSERT_TRUE(fuse->stall());
    auto observer = std::make_shared<RecordingObserver>();
    const std::weak_ptr<RecordingObserver> watched = observer;
    const int threadsBefore = SearchRun::threadsRunning();
    {
        SearchRun run({}, {{true, fuse->root()}}, PriorityClass::NoChange);
        run.start(std::move(observer));
        std::string waiting;
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (waiting.empty() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(20ms);
            waiting = run.waitingFor(100ms);
        }
        EXPECT_EQ(waiting, fuse->root() + "/");

        const auto before = std::chrono::steady_clock::now();
        run.letGo();
        run.wait();
        EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
    }
    EXPECT_EQ(SearchRun::threadsRunning(), threadsBefore + 1);
    EXPECT_FALSE(watched.expired());

    fuse.reset(); // the calls still waiting fail
    for (int i = 0; i < 5000 && SearchRun::threadsRunning() != threadsBefore; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(SearchRun::threadsRunning(), threadsBefore);
    EXPECT_TRUE(watched.expired());
}

} // namespace
} // namespace quarry
