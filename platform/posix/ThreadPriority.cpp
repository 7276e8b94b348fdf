#include "platform/posix/ThreadPriority.h"

#include <cerrno>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quarry::posix {

namespace {

// From the kernel's uapi <linux/ioprio.h>, which glibc does not wrap.
constexpr int IoprioWhoProcess = 1; // with a thread id: that thread only
constexpr int IoprioClassShift = 13;
constexpr int IoprioClassNone = 0; // follow the CPU nice value
constexpr int IoprioClassIdle = 3;

constexpr int TimeCriticalNice = -10;

int setIoClass(int ioClass) {
    const long value = static_cast<long>(ioClass) << IoprioClassShift;
    return syscall(SYS_ioprio_set, IoprioWhoProcess, gettid(), value) == 0 ? 0 : errno;
}

int setPolicy(int policy) {
    if (sched_getscheduler(0) == policy) {
        return 0;
    }
    const sched_param param{};
    return sched_setscheduler(0, policy, &param) == 0 ? 0 : errno;
}

/// The nice value of this thread alone: on Linux PRIO_PROCESS with a thread id
/// names that one thread.
int setNice(int nice) {
    const auto tid = static_cast<id_t>(gettid());
    return setpriority(PRIO_PROCESS, tid, nice) == 0 ? 0 : errno;
}

int setTimeSharing(int nice) {
    // Leaving SCHED_IDLE is a scheduler change of its own; nice alone keeps it.
    if (const int error = setPolicy(SCHED_OTHER); error != 0) {
        return error;
    }
    if (const int error = setNice(nice); error != 0) {
        return error;
    }
    return setIoClass(IoprioClassNone);
}

} // namespace

int setThreadPriority(PriorityClass priority) {
    switch (priority) {
    case PriorityClass::NoChange:
        return 0;
    case PriorityClass::IdleTime:
        if (const int error = setPolicy(SCHED_IDLE); error != 0) {
            return error;
        }
        return setIoClass(IoprioClassIdle);
    case PriorityClass::Regular:
        return setTimeSharing(0);
    case PriorityClass::TimeCritical:
        return setTimeSharing(TimeCriticalNice);
    }
    return EINVAL;
}

unsigned usableProcessors() noexcept {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return static_cast<unsigned>(CPU_COUNT(&set));
}

} // namespace quarry::posix
