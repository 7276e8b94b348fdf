#pragma once

#include "engine/PriorityClass.h"
#include "engine/RecordContent.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchObserver.h"
#include "engine/SearchOutcome.h"
#include "engine/StartPath.h"

#include <atomic>
#include <cstdint>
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
    /// them; 0 for defaultReadThreads(). With 1 the search thread reads alone.
    /// Whatever the number, the records come in the same order.
    SearchRun(SearchCriteria criteria, std::vector<StartPath> startPaths, PriorityClass priority,
              RecordContent content = RecordContent::AllColumns, unsigned readThreads = 0);
    ~SearchRun(); ///< asks a running search thread to stop and waits for it
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    /// Runs the whole search on the calling thread and returns its outcome;
    /// observer.runEnded() is the last call made before returning.
    SearchOutcome run(SearchObserver& observer);

    /// Runs run() on a fresh thread; the observer must outlive the thread.
    void start(SearchObserver& observer);
    /// Waits for the thread start() began; returns at once when none runs.
    void wait();

    /// Asks the walk to stop; it finishes the current file and unwinds.
    /// Safe from any thread.
    void requestStop() noexcept;

    /// Matches so far; safe from any thread.
    std::int32_t filesFound() const noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Returns the directory searched for a start path: made absolute against the
/// working directory when relative, and ending in '/' ("/usr" gives "/usr/",
/// "/" stays "/").
std::string searchDirectoryOf(std::string_view startPath);

} // namespace quarry
