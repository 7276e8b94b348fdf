#pragma once

#include "engine/ThreadAnnotations.h"

#include <mutex>

namespace quarry {

/// A mutex the thread-safety analysis knows: fields say QUARRY_GUARDED_BY(it),
/// functions QUARRY_REQUIRES(it). Held through a MutexLock.
class QUARRY_CAPABILITY("mutex") Mutex {
public:
    void lock() QUARRY_ACQUIRE() { mutex_.lock(); }
    void unlock() QUARRY_RELEASE() { mutex_.unlock(); }

private:
    friend class MutexLock;
    std::mutex mutex_;
};

} // namespace quarry
