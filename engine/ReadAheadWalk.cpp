#include "engine/ReadAheadWalk.h"

#include "engine/InOrderReporter.h"
#include "engine/PieceRunner.h"
#include "engine/ReadThrottle.h"
#include "engine/WalkDirectory.h"
#include "engine/WalkRules.h"
#include "engine/WorkList.h"
#include "platform/posix/ThreadPriority.h"

#include <algorithm>
#include <deque>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <vector>

namespace quarry {

struct ReadAheadWalk::Impl {
    Impl(const SearchCriteria& criteria, SearchObserver& observer, RunState& runState,
         RecordContent content, PriorityClass threadPriority, unsigned helperCount)
        : state(runState), priority(threadPriority), rules(criteria),
          walkRunner(criteria, content, runState, rules),
          // The walk's own thread reads too: one processor fewer for the helpers.
          work(runState, rules,
               ReadThrottle(helperCount, std::max(1U, posix::usableProcessors() - 1),
                            ReadThrottle::modeFromEnvironment())),
          reporter(observer, runState) {}

    void helperLife(PieceRunner& runner);

    RunState& state;
    PriorityClass priority;
    WalkRules rules;
    PieceRunner walkRunner;
    WorkList work;
    InOrderReporter reporter;
    /// Made on the walk's thread before the helpers start.
    std::deque<PieceRunner> helperRunners;
    std::vector<std::thread> helpers;
};

ReadAheadWalk::ReadAheadWalk(const SearchCriteria& criteria, SearchObserver& observer,
                             RunState& state, RecordContent content, PriorityClass priority,
                             unsigned helpers)
    : impl_(std::make_unique<Impl>(criteria, observer, state, content, priority, helpers)) {
    for (unsigned i = 0; i < helpers; ++i) {
        PieceRunner& runner =
            impl_->helperRunners.emplace_back(criteria, content, state, impl_->rules);
        try {
            impl_->helpers.emplace_back(
                [impl = impl_.get(), &runner] { impl->helperLife(runner); });
        } catch (const std::system_error&) {
            break; // fewer helpers: the throttle's limit only stays high
        }
    }
}

ReadAheadWalk::~ReadAheadWalk() {
    impl_->work.quit();
    for (std::thread& helper : impl_->helpers)
        helper.join();
}

// Every helper names itself and asks for the priority itself: what a new
// thread inherits differs between its parts (nice, I/O class). A refusal was
// reported by the walk's own thread already.
void ReadAheadWalk::Impl::helperLife(PieceRunner& runner) {
    (void)posix::setThreadPriority(priority);
    ::pthread_setname_np(::pthread_self(), ReadAheadHelperName);
    work.serve(runner);
}

SearchOutcome ReadAheadWalk::search(const std::string& directory, std::string_view pattern,
                                    bool includeSubdirectories) {
    Impl& walk = *impl_;
    walk.rules.pattern = WildcardPattern(pattern);
    walk.rules.includeSubdirectories = includeSubdirectories;
    auto root = std::make_shared<WalkDirectory>();
    root->path = directory;
    walk.work.begin(std::move(root));

    SearchOutcome outcome = SearchOutcome::Finished;
    while (std::optional<WalkPiece> piece = walk.work.nextDone(walk.walkRunner)) {
        if (walk.state.stopping()) {
            outcome = SearchOutcome::Cancelled;
            break;
        }
        outcome = walk.reporter.report(*piece);
        if (outcome != SearchOutcome::Finished)
            break;
    }
    // Whatever the outcome, no helper may still look at this tree once the
    // pieces go.
    walk.work.end();
    return outcome;
}

// Measured on two processors with the page cache dropped: a name search of
// /usr took 3.0-3.3 s with one thread, 1.4-2.2 s with 4, 1.5-1.8 s with 8
// and 1.6-1.8 s with 16; a text search 2.7 s, 1.6-1.8 s, 1.3-1.5 s and
// 1.3 s. Warm, 8 threads cost no more than 4.
unsigned defaultReadThreads() noexcept {
    return std::clamp(posix::usableProcessors() * 4, 4U, 16U);
}

} // namespace quarry
