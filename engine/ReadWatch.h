#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace quarry {

/// Tells in which directory a reading thread of a run has been waiting, without slowing
/// the threads down. Each thread marks its slot once per file with one relaxed store and
/// names its directory, under the slot's own lock, only when it moves to another. A
/// look from another thread now and then (waitingFor()) sees which busy thread has not
/// moved since the look before: a read on a mount that stopped answering.
class ReadWatch {
public:
    /// One reading thread's marks; written by that thread only.
    class Slot {
    public:
        /// The thread goes to work in `directory` + `subdirectory` + '/' (listing it,
        /// opening it, testing its files); `directory` ends in '/'.
        void enter(std::string_view directory, std::string_view subdirectory = {});
        /// The thread goes on to the next file or subdirectory where it is.
        void step() noexcept { mark(Busy); }
        /// The thread waits for work, not for the kernel.
        void idle() noexcept { mark(0); }

    private:
        friend class ReadWatch;
        static constexpr std::uint64_t Busy = 1;

        void mark(std::uint64_t busy) noexcept {
            ++marks_;
            state_.store(marks_ << 1U | busy, std::memory_order_relaxed);
        }

        std::uint64_t marks_ = 0; ///< the thread's own count
        std::atomic<std::uint64_t> state_{0};
        std::mutex mutex_;
        std::string directory_;
        // The looker's, under the watch's lock: what it saw last, and since when.
        std::uint64_t seen_ = 0;
        std::chrono::steady_clock::time_point seenSince_{};
    };

    /// A slot for one more reading thread; it lives as long as the watch. Safe from any
    /// thread.
    Slot& addSlot();

    /// Returns the directory of the busy thread that has waited longest without moving,
    /// when that is at least `atLeast`; "" when there is none. A wait counts from the
    /// first call that saw the thread where it still is, so call this every few tens of
    /// milliseconds while it matters. Safe from any thread; never waits on a reading
    /// thread for longer than it takes to copy a path.
    std::string waitingFor(std::chrono::steady_clock::duration atLeast);

private:
    std::mutex mutex_;
    std::deque<Slot> slots_;
};

} // namespace quarry
