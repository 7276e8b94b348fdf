#include "engine/XattrPrefetch.h"

#include "platform/posix/FileAttributes.h"

#include <chrono>
#include <system_error>

namespace quarry {

namespace {

// How long a side looks for the other's next step before it sleeps. The
// thread waits for the next directory this long: longer than the walk takes
// to read a small directory on its own and list the next, so that it is
// seldom asleep, and slow to wake, when a directory worth sharing comes.
constexpr auto SpinTime = std::chrono::microseconds(200);
constexpr int RoundsBetweenClockReads = 64;

void relaxCpu() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

/// Waits until value is no longer old and returns it: first spinning for a
/// while, then asleep until a notify.
template <typename T> T awaitChange(const std::atomic<T>& value, T old) {
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    for (int round = 1;; ++round) {
        if (const T now = value.load(std::memory_order_acquire); now != old)
            return now;
        relaxCpu();
        if (round % RoundsBetweenClockReads == 0 && std::chrono::steady_clock::now() > until)
            break;
    }
    // Sequentially consistent on both sides: a sleeper first counts itself
    // in, then looks at the value; notify first stores the value, then looks
    // for sleepers, and skips the wake-up when it sees none. With a weaker
    // store the look for sleepers could come first and miss one going to
    // sleep on the old value: a lost wake-up, and a walk that never ends.
    value.wait(old);
    return value.load();
}

template <typename T> void publish(std::atomic<T>& value, T now) {
    value.store(now);
    value.notify_all(); // cheap while nobody sleeps on it
}

// The hand-over slot holds the batch's number and how far it has come.
enum Phase : std::uint32_t {
    Idle = 0,    ///< no batch (and, with quit, the end)
    Posted = 1,  ///< waiting for the thread
    Running = 2, ///< the thread reads it
    Done = 3,    ///< the thread has let go, or never took it up
};
constexpr std::uint32_t PhaseBits = 2;

constexpr std::uint32_t slotOf(std::uint32_t batch, Phase phase) noexcept {
    return (batch << PhaseBits) | phase;
}

constexpr Phase phaseOf(std::uint32_t slot) noexcept {
    return static_cast<Phase>(slot & ((1U << PhaseBits) - 1));
}

constexpr std::uint32_t withPhase(std::uint32_t slot, Phase phase) noexcept {
    return slotOf(slot >> PhaseBits, phase);
}

} // namespace

XattrPrefetch::~XattrPrefetch() {
    finish();
    if (!thread_.joinable())
        return;
    quit_.store(true, std::memory_order_relaxed);
    publish(slot_, slotOf(++batchNumber_, Idle));
    thread_.join();
}

bool XattrPrefetch::start(Batch batch) {
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            return false; // out of threads: the walk reads the xattrs itself
        }
    }
    batch_ = std::move(batch);
    const std::size_t size = batch_.listing->size();
    results_.assign(size, PrefetchedXattrs{});
    if (statesSize_ < size) {
        states_ = std::make_unique<std::atomic<std::uint8_t>[]>(size);
        statesSize_ = size;
    }
    for (std::size_t i = 0; i < size; ++i)
        states_[i].store(Free, std::memory_order_relaxed);
    giveUp_.store(false, std::memory_order_relaxed);
    publish(slot_, slotOf(++batchNumber_, Posted));
    active_ = true;
    return true;
}

const PrefetchedXattrs* XattrPrefetch::take(std::size_t index) {
    std::atomic<std::uint8_t>& state = states_[index];
    std::uint8_t now = Free;
    if (state.compare_exchange_strong(now, Taken, std::memory_order_acquire))
        return nullptr;
    while (now != Read)
        now = awaitChange(state, now);
    return &results_[index];
}

// A batch the thread has not taken up yet (it may still be waking) is
// withdrawn at once: a small directory is not held up by a wake-up.
void XattrPrefetch::finish() {
    if (!active_)
        return;
    active_ = false;
    giveUp_.store(true, std::memory_order_relaxed);
    const std::uint32_t done = slotOf(batchNumber_, Done);
    std::uint32_t now = slotOf(batchNumber_, Posted);
    if (slot_.compare_exchange_strong(now, done))
        return;
    while (now != done)
        now = awaitChange(slot_, now);
}

void XattrPrefetch::run() {
    std::uint32_t seen = slotOf(0, Idle);
    for (;;) {
        seen = awaitChange(slot_, seen);
        if (quit_.load(std::memory_order_relaxed))
            return;
        if (phaseOf(seen) != Posted)
            continue; // withdrawn before we came to it
        std::uint32_t posted = seen;
        if (!slot_.compare_exchange_strong(posted, withPhase(seen, Running))) {
            seen = posted;
            continue;
        }
        readBatch();
        seen = withPhase(seen, Done);
        publish(slot_, seen);
    }
}

void XattrPrefetch::readBatch() {
    const posix::DirectoryListing& listing = *batch_.listing;
    const auto& entries = listing.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (giveUp_.load(std::memory_order_relaxed))
            return;
        const posix::DirectoryEntry& entry = entries[i];
        if (!posix::mayBeRegularFile(entry) || !batch_.pattern->matches(listing.name(entry)))
            continue;
        std::uint8_t free = Free;
        if (!states_[i].compare_exchange_strong(free, Taken, std::memory_order_relaxed))
            continue; // the walk came first
        results_[i] = readOne(entry);
        publish(states_[i], std::uint8_t{Read});
    }
}

PrefetchedXattrs XattrPrefetch::readOne(const posix::DirectoryEntry& entry) {
    const std::string_view name = batch_.listing->name(entry);
    fullPath_.assign(batch_.directory).append(name);
    const posix::FileRef file{batch_.dirFd, batch_.listing->cName(entry), fullPath_.c_str()};
    PrefetchedXattrs facts;
    facts.listError = xattrs_.load(file);
    if (xattrs_.hasEas()) {
        facts.kind = PrefetchedXattrs::Kind::AskAgain;
        return facts;
    }
    facts.kind = PrefetchedXattrs::Kind::Ready;
    facts.storedBits = posix::FileAttributes::storedBits(file, xattrs_, batch_.fatFileSystem);
    return facts;
}

} // namespace quarry
