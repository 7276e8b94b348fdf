/*
 * Records where each reading thread works and finds the busy one stuck longest: a thread writes
 * its path under its slot's lock and bumps a relaxed counter, while waitingFor() compares each
 * counter with the one it saw last.
 */
#include "engine/ReadWatch.h"

namespace quarry {

void ReadWatch::Slot::enter(std::string_view directory, std::string_view subdirectory) {
    {
        const std::lock_guard lock(mutex_);
        directory_.assign(directory);
        if (!subdirectory.empty())
            directory_.append(subdirectory).push_back('/');
    }
    mark(Busy);
}

ReadWatch::Slot& ReadWatch::addSlot() {
    const std::lock_guard lock(mutex_);
    // A deque keeps earlier slots at their address when one is added, so references already handed
    // out stay valid.
    return slots_.emplace_back();
}

std::string ReadWatch::waitingFor(std::chrono::steady_clock::duration atLeast) {
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(mutex_);
    Slot* longest = nullptr;
    for (Slot& slot : slots_) {
        const std::uint64_t state = slot.state_.load(std::memory_order_relaxed);
        // A changed state means the thread moved or went idle since the last look, so its wait
        // starts again from now.
        if (state != slot.seen_) {
            slot.seen_ = state;
            slot.seenSince_ = now;
            continue;
        }
        if ((state & Slot::Busy) == 0 || now - slot.seenSince_ < atLeast)
            continue;
        if (longest == nullptr || slot.seenSince_ < longest->seenSince_)
            longest = &slot;
    }
    if (longest == nullptr)
        return {};
    const std::lock_guard slotLock(longest->mutex_);
    return longest->directory_;
}

} // namespace quarry
