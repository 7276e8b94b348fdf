#include "engine/XattrPrefetch.h"

#include "platform/posix/FileAttributes.h"

#include <chrono>
#include <system_error>

namespace quarry {

namespace {

// How long a side looks for the other's next step before it sleeps: about the
// time the walk takes from one directory's last file to the next directory's
// listing, so that the thread is seldom put to sleep in the middle of a tree.
constexpr auto SpinTime = std::chrono::microseconds(50);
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

} // namespace

XattrPrefetch::~XattrPrefetch() {
    finish();
    if (!thread_.joinable())
        return;
    quit_.store(true, std::memory_order_relaxed);
    publish(postedBatches_, postedBatches_.load(std::memory_order_relaxed) + 1);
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
    publish(postedBatches_, postedBatches_.load(std::memory_order_relaxed) + 1);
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

void XattrPrefetch::finish() {
    if (!active_)
        return;
    giveUp_.store(true, std::memory_order_relaxed);
    const std::uint32_t posted = postedBatches_.load(std::memory_order_relaxed);
    std::uint32_t finished = finishedBatches_.load(std::memory_order_acquire);
    while (finished != posted)
        finished = awaitChange(finishedBatches_, finished);
    active_ = false;
}

void XattrPrefetch::run() {
    std::uint32_t seen = 0;
    for (;;) {
        seen = awaitChange(postedBatches_, seen);
        if (quit_.load(std::memory_order_relaxed))
            return;
        readBatch();
        publish(finishedBatches_, seen);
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
