/*
 * Starts worker threads owned by a dialog window that is loaded as a page, and checks through the
 * recording procedure that each thread's return value reaches the owner as an "ended" event. It
 * also checks that a throwing procedure ends with -1, and that an owner unloaded while its thread
 * runs gets no event at all.
 */
#include "platform/gui/WorkerThread.h"

#include "resources/ControlIds.h"
#include "tests/platform/gui/KitTestSupport.h"

#include <atomic>
#include <stdexcept>

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

using test::RecordingProcedure;

class WorkerThreadTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(owner.loadAsPage()); }

    RecordingProcedure events;
    WindowObject owner{ids::search::Dialog, WindowKind::Dialog, events};
};

TEST_F(WorkerThreadTest, TheExitCodeReachesTheOwnerAsThreadEnded) {
    const ThreadId first = WorkerThread::start(owner, [] { return 1; });
    const ThreadId second = WorkerThread::start(owner, [] { return -1; });
    ASSERT_NE(first, 0U);
    ASSERT_NE(second, first);
    // Waits for three recorded events in all, and the two counts below must each be exactly one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return events.events.size() == 3; }, 5000));
    EXPECT_EQ(events.count("thread " + std::to_string(first) + " ended 1"), 1);
    EXPECT_EQ(events.count("thread " + std::to_string(second) + " ended -1"), 1);
    EXPECT_FALSE(WorkerThread::isRunning(first));
}

TEST_F(WorkerThreadTest, AThrowingProcedureEndsAsFailed) {
    const ThreadId id = WorkerThread::start(owner, []() -> int { throw std::runtime_error("x"); });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return events.count("thread " + std::to_string(id) + " ended -1") == 1; }, 5000));
}

TEST_F(WorkerThreadTest, TheEndOfAnUnloadedOwnersThreadIsDropped) {
    std::atomic<bool> release = false;
    // The thread spins until release is set, which happens only after unload, so its end always
    // comes after the owner is gone.
    const ThreadId id = WorkerThread::start(owner, [&] {
        while (!release) {
            QThread::msleep(1);
        }
        return 0;
    });
    owner.unload();
    release = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !WorkerThread::isRunning(id); }, 5000));
    EXPECT_EQ(events.count("thread " + std::to_string(id) + " ended 0"), 0);
}

} // namespace
} // namespace quarry::gui
