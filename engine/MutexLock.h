#pragma once

#include "engine/Mutex.h"
#include "engine/ThreadAnnotations.h"

#include <condition_variable>
#include <mutex>

namespace quarry {

/// Holds a Mutex for its scope; may give it up for a while and take it again.
class QUARRY_SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) QUARRY_ACQUIRE(mutex) : lock_(mutex.mutex_) {}
    ~MutexLock() QUARRY_RELEASE() {}
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    void unlock() QUARRY_RELEASE() { lock_.unlock(); }
    void lock() QUARRY_ACQUIRE() { lock_.lock(); }

    /// Sleeps until cv is notified (or wakes without cause), the mutex given
    /// up meanwhile; it is held again on return.
    void wait(std::condition_variable& cv) { cv.wait(lock_); }

private:
    std::unique_lock<std::mutex> lock_;
};

} // namespace quarry
