#include "engine/SearchRun.h"

#include "RecordingObserver.h"
#include "tests/support/AsNobody.h"
#include "tests/support/TempTree.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>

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
                        observer.events.front() == "priority failed" &&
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
