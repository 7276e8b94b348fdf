/*
 * Checks setThreadPriority on fresh threads by reading back that thread's scheduling policy, nice
 * value and I/O priority class, and checks that the main thread keeps its own values. Steps that
 * need privilege run only under root, and the refusal case runs inside runAsNobody.
 */
#include "platform/posix/ThreadPriority.h"

#include "tests/support/AsNobody.h"

#include <cerrno>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

// Values of the kernel's ioprio interface: the class sits in the bits from IoprioClassShift
// upward.
constexpr int IoprioWhoProcess = 1;
constexpr int IoprioClassShift = 13;
constexpr long IoprioClassIdle = 3;

// errno is cleared first because -1 is a valid nice value; querying by thread id reads this
// thread's value, not the process's.
int ownNice() {
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

// The shift drops the level bits, e.g. (3 << 13) | 7 gives 3.
long ownIoClass() {
    return syscall(SYS_ioprio_get, IoprioWhoProcess, gettid()) >> IoprioClassShift;
}

/// Runs body on a fresh thread, as the search runs, and waits for it.
template <class Body> void onFreshThread(Body body) {
    // Joining before returning means any priority change ends with the thread, and a failed ASSERT
    // inside body leaves only body.
    std::thread(body).join();
}

TEST(ThreadPriorityTest, IdleThenRegularChangeOnlyTheCallingThread) {
    const int mainNice = ownNice();
    onFreshThread([] {
        ASSERT_EQ(setThreadPriority(PriorityClass::IdleTime), 0);
        EXPECT_EQ(sched_getscheduler(0), SCHED_IDLE);
        EXPECT_EQ(ownIoClass(), IoprioClassIdle);
        if (geteuid() != 0) {
            return; // leaving SCHED_IDLE needs privilege under the default limits
        }
        ASSERT_EQ(setThreadPriority(PriorityClass::Regular), 0);
        EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
        EXPECT_EQ(ownNice(), 0);
        EXPECT_NE(ownIoClass(), IoprioClassIdle);
    });
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
    EXPECT_EQ(ownNice(), mainNice);
}

TEST(ThreadPriorityTest, RegularOnAFreshThreadSucceeds) {
    onFreshThread([] {
        EXPECT_EQ(setThreadPriority(PriorityClass::Regular), 0);
        EXPECT_EQ(setThreadPriority(PriorityClass::NoChange), 0);
    });
}

TEST(ThreadPriorityTest, TimeCriticalNeedsPrivilege) {
    const int asNobody = testing::runAsNobody([] {
        int result = 0;
        // The call runs on a thread inside runAsNobody, and its error code comes back as that
        // helper's result.
        onFreshThread([&] { result = setThreadPriority(PriorityClass::TimeCritical); });
        return result;
    });
    EXPECT_TRUE(asNobody == EACCES || asNobody == EPERM) << asNobody;

    if (geteuid() == 0) {
        onFreshThread([] {
            ASSERT_EQ(setThreadPriority(PriorityClass::TimeCritical), 0);
            EXPECT_EQ(ownNice(), -10);
        });
    }
}

} // namespace
} // namespace quarry::posix
