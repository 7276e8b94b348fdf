#pragma once

#include "engine/RecordContent.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchObserver.h"
#include "engine/SearchOutcome.h"
#include "engine/StartPath.h"
#include "platform/posix/PriorityClass.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

/// One execution of a search: every name pattern piece over every start path,
/// in that nesting, reporting to a SearchObserver.
class SearchRun {
public:
    /// readThreads: how many threads read the tree, the search thread among
    /// them; 0 for defaultReadThreads(). With 1 the search thread reads alone
    /// and the run starts no other thread.
    /// Whatever the number, the records come in the same order.
    SearchRun(SearchCriteria criteria, std::vector<StartPath> startPaths, PriorityClass priority,
              RecordContent content = RecordContent::AllColumns, unsigned readThreads = 0);
    /// Asks a running search thread to stop and waits for it, unless it was let go.
    ~SearchRun();
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    /// Runs the whole search on the calling thread and returns its outcome;
    /// observer.runEnded() is the last call made before returning.
    SearchOutcome run(SearchObserver& observer);

    /// Runs run() on a fresh thread; the observer must outlive the thread.
    void start(SearchObserver& observer);
    /// Runs run() on a fresh thread, which keeps the observer, and what it
    /// needs of this run, until it ends: such a run may be let go.
    void start(std::shared_ptr<SearchObserver> observer);
    /// Waits for the thread start() began; returns at once when none runs or
    /// it was let go.
    void wait();
    /// Asks the walk to stop and gives its thread up without waiting: a read
    /// stuck in the kernel (a mount that stopped answering) keeps it, and its
    /// helpers, until the read returns; then they unwind and free what they
    /// hold. Only for a run started with a shared observer.
    void letGo() noexcept;

    /// Asks the walk to stop; it finishes the current file and unwinds.
    /// Safe from any thread.
    void requestStop() noexcept;

    /// Matches so far; safe from any thread.
    std::int32_t filesFound() const noexcept;

    /// Returns the directory in which a read of this run has waited longest,
    /// when that is `atLeast` or more; "" when none waits. Counts from the first
    /// call that saw the read (see ReadWatch::waitingFor), so call it every few
    /// tens of milliseconds. Safe from any thread; never waits on the search.
    std::string waitingFor(std::chrono::steady_clock::duration atLeast);

    /// How many search threads of this process are still running, let go or
    /// not: a program that ends with some left ends without running the
    /// destructors of static objects, which such a thread may still come back to.
    static int threadsRunning() noexcept;

private:
    struct Impl;
    static SearchOutcome runOn(Impl& run, SearchObserver& observer);
    void startThread(std::function<void()> body);
    std::shared_ptr<Impl> impl_;
};

/// The name of the thread start() runs a search on, as top -H and /proc show it.
inline constexpr const char* SearchThreadName = "quarry-search";

/// Returns the directory searched for a start path: made absolute against the
/// working directory when relative, and ending in '/' ("/usr" gives "/usr/",
/// "/" stays "/").
std::string searchDirectoryOf(std::string_view startPath);

} // namespace quarry
