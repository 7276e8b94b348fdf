#pragma once

#include "platform/posix/PriorityClass.h"

namespace quarry::posix {

/// Puts the calling thread (only it) into a priority class: IdleTime is
/// SCHED_IDLE with the idle I/O class; Regular is SCHED_OTHER at nice 0 with
/// the default I/O class; TimeCritical is SCHED_OTHER at nice -10, which needs
/// privilege; NoChange does nothing. Returns 0 or the errno value of the call
/// that was refused (EPERM, EACCES); the thread may then be partly changed.
[[nodiscard]] int setThreadPriority(PriorityClass priority);

/// How many processors the calling thread may run on (its affinity mask, which
/// taskset and cpusets narrow); 1 when that cannot be read.
unsigned usableProcessors() noexcept;

} // namespace quarry::posix
