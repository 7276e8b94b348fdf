#pragma once

#include "engine/SearchCriteria.h"
#include "engine/SearchObserver.h"
#include "engine/StartPath.h"
#include "platform/posix/PriorityClass.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quarry {

/// One search as the search session drives it: started on a thread of its own, asked
/// to stop, and given up when it does not end in time. The engine's SearchRun does the
/// work; tests give the session runs that never return.
class SessionRun {
public:
    /// Gives the run up without waiting for its thread, which ends on its own (a read
    /// stuck in the kernel may hold it for long) and then frees what it holds.
    virtual ~SessionRun() = default;

    /// Starts the run on a thread of its own, which keeps `observer` until it ends.
    virtual void start(std::shared_ptr<SearchObserver> observer) = 0;
    /// Asks the run to stop; never waits.
    virtual void requestStop() noexcept = 0;
    /// The directory in which a read of the run has waited at least `atLeast`, "" when
    /// none has; see SearchRun::waitingFor(). Never waits on the run.
    virtual std::string waitingFor(std::chrono::steady_clock::duration atLeast) = 0;

protected:
    SessionRun() = default;
    SessionRun(const SessionRun&) = default;
    SessionRun& operator=(const SessionRun&) = default;
};

/// Makes the run of one Go!: the request as read from the page, the start paths and
/// the priority of the search thread.
using SessionRunFactory = std::function<std::unique_ptr<SessionRun>(
    const SearchCriteria& request, std::vector<StartPath> startPaths, PriorityClass priority)>;

/// The factory of real runs, searching with the engine.
SessionRunFactory engineRunFactory();

} // namespace quarry
