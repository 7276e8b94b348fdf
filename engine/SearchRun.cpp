/*
 * Runs a search either on the calling thread or on a thread of its own. The settings, the shared
 * RunState and the thread live in Impl, which is held through a shared_ptr, so a started thread
 * keeps them alive after the SearchRun itself is destroyed or let go. runOn sets the priority,
 * resets the match count, splits the name patterns and builds one ReadAheadWalk. searchEach then
 * drives that walk over each pattern piece and each start path, and runEnded closes the run.
 */
#include "engine/SearchRun.h"

#include "engine/PatternSplit.h"
#include "engine/ReadAheadWalk.h"
#include "engine/RunState.h"
#include "engine/RunTexts.h"
#include "platform/posix/ThreadPriority.h"

#include <filesystem>
#include <functional>
#include <pthread.h>
#include <system_error>
#include <thread>

namespace quarry {

// Shared between this object and the thread lambdas, which capture impl_ by value.
struct SearchRun::Impl {
    SearchCriteria criteria;
    std::vector<StartPath> startPaths;
    PriorityClass priority;
    RecordContent content;
    unsigned readThreads;
    RunState state;
    std::thread thread;
};

namespace {

// Live search threads of the whole process, across every run; raised before the thread exists so
// threadsRunning never misses one.
std::atomic<int> searchThreads{0};

} // namespace

std::string searchDirectoryOf(std::string_view startPath) {
    std::string directory(startPath);
    // With working directory "/home/x", "docs" becomes "/home/x/docs/". If current_path fails,
    // base is empty, becomes "/", and the result is "/docs/".
    if (directory.empty() || directory.front() != '/') {
        std::error_code error;
        std::string base = std::filesystem::current_path(error).string();
        if (base.empty() || base.back() != '/')
            base.push_back('/');
        directory.insert(0, base);
    }
    // Never empty here: an empty start path took the branch above and got the base prepended.
    if (directory.back() != '/')
        directory.push_back('/');
    return directory;
}

SearchRun::SearchRun(SearchCriteria criteria, std::vector<StartPath> startPaths,
                     PriorityClass priority, RecordContent content, unsigned readThreads)
    : impl_(std::make_shared<Impl>()) {
    // At least 1 from here on, since runOn passes readThreads - 1 helpers as an unsigned count.
    impl_->readThreads = readThreads == 0 ? defaultReadThreads() : readThreads;
    impl_->criteria = std::move(criteria);
    impl_->startPaths = std::move(startPaths);
    impl_->priority = priority;
    impl_->content = content;
}

SearchRun::~SearchRun() {
    // After letGo the thread is detached, so wait() returns at once.
    requestStop();
    wait();
}

namespace {

// Every name pattern piece over every start path, in that nesting.
SearchOutcome searchEach(ReadAheadWalk& walk, const std::vector<std::string>& pieces,
                         const std::vector<StartPath>& startPaths, const RunState& state,
                         SearchObserver& observer) {
    for (const std::string& piece : pieces) {
        for (const StartPath& startPath : startPaths) {
            const SearchOutcome outcome = walk.search(searchDirectoryOf(startPath.path), piece,
                                                      startPath.includeSubdirectories);
            // Reported even when the walk was cancelled or failed, before the early return.
            const std::int32_t found = state.found();
            observer.startPathDone(found, titleText(found));
            if (outcome != SearchOutcome::Finished)
                return outcome;
        }
    }
    return SearchOutcome::Finished;
}

} // namespace

SearchOutcome SearchRun::run(SearchObserver& observer) {
    return runOn(*impl_, observer);
}

SearchOutcome SearchRun::runOn(Impl& run, SearchObserver& observer) {
    if (const int error = posix::setThreadPriority(run.priority); error != 0)
        observer.priorityFailed(error);
    // Reset so a second run of the same object counts from zero.
    run.state.filesFound.store(0, std::memory_order_relaxed);

    const SearchCriteria& criteria = run.criteria;
    // With the name test off, every file is taken through the single pattern "*.*".
    const auto pieces = splitPatterns(criteria.name.enabled ? criteria.name.patterns : "*.*");
    // The search thread is one of the reading threads: the rest are helpers.
    ReadAheadWalk walk(criteria, observer, run.state, run.content, run.priority,
                       run.readThreads - 1);
    const SearchOutcome outcome = searchEach(walk, pieces, run.startPaths, run.state, observer);
    observer.runEnded(outcome, run.state.found());
    return outcome;
}

void SearchRun::start(SearchObserver& observer) {
    // Joins any earlier thread first, because assigning to a still joinable std::thread terminates
    // the program.
    wait();
    startThread([impl = impl_, &observer] { runOn(*impl, observer); });
}

void SearchRun::start(std::shared_ptr<SearchObserver> observer) {
    wait();
    // The thread holds the run and the observer: let go, it frees them itself.
    startThread([impl = impl_, observer = std::move(observer)]() mutable {
        runOn(*impl, *observer);
        observer.reset();
        impl.reset();
    });
}

void SearchRun::startThread(std::function<void()> body) {
    searchThreads.fetch_add(1);
    try {
        // If the thread cannot be created, the count is taken back and the exception passes on.
        impl_->thread = std::thread([body = std::move(body)]() mutable {
            // The thread takes the run's priority itself, in runOn().
            ::pthread_setname_np(::pthread_self(), SearchThreadName);
            body();
            // Destroys the body's captures, the run and the observer, before the count drops, so
            // zero threads also means nothing they held is still alive.
            body = nullptr;
            searchThreads.fetch_sub(1);
        });
    } catch (...) {
        searchThreads.fetch_sub(1);
        throw;
    }
}

void SearchRun::wait() {
    if (impl_->thread.joinable())
        impl_->thread.join();
}

void SearchRun::letGo() noexcept {
    requestStop();
    // Detached so neither the destructor nor wait() blocks on a read stuck in the kernel.
    if (impl_->thread.joinable())
        impl_->thread.detach();
}

void SearchRun::requestStop() noexcept {
    impl_->state.stopRequested.store(true, std::memory_order_relaxed);
}

std::string SearchRun::waitingFor(std::chrono::steady_clock::duration atLeast) {
    return impl_->state.reads.waitingFor(atLeast);
}

int SearchRun::threadsRunning() noexcept {
    return searchThreads.load();
}

std::int32_t SearchRun::filesFound() const noexcept {
    return impl_->state.found();
}

} // namespace quarry
