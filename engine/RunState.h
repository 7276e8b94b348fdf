#pragma once

#include "engine/ReadWatch.h"

#include <atomic>
#include <cstdint>

namespace quarry {

/// What another thread may touch of a run while it goes on.
struct RunState {
    /// Set by Stop from any thread; the walk polls it after every file and
    /// around every directory.
    std::atomic<bool> stopRequested{false};
    /// Matches so far; written by the search thread only.
    std::atomic<std::int32_t> filesFound{0};
    /// Where each reading thread is, to tell which path a read waits on.
    ReadWatch reads;

    bool stopping() const noexcept { return stopRequested.load(std::memory_order_relaxed); }
    /// Matches so far.
    std::int32_t found() const noexcept { return filesFound.load(std::memory_order_relaxed); }
    /// Counts one more match and returns the new count; the search thread's alone.
    std::int32_t countMatch() noexcept {
        const std::int32_t now = found() + 1;
        filesFound.store(now, std::memory_order_relaxed);
        return now;
    }
};

} // namespace quarry
