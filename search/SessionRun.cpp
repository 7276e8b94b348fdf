/*
 * Adapts the engine's SearchRun to the SessionRun interface that the search session drives, and
 * builds one such run for each Go!. start, requestStop and waitingFor pass straight through to the
 * engine run. Destroying the adapter lets the engine run go instead of waiting for it.
 */
#include "search/SessionRun.h"

#include "engine/SearchRun.h"

#include <utility>

namespace quarry {

namespace {

/// The engine's run, given up (never waited for) when the session lets go of it.
class EngineRun final : public SessionRun {
public:
    EngineRun(const SearchCriteria& request, std::vector<StartPath> startPaths,
              PriorityClass priority)
        : run_(request, std::move(startPaths), priority) {}
    // The session's run is dropped without waiting; letGo leaves the engine's thread to end on its
    // own once its current read returns.
    ~EngineRun() override { run_.letGo(); }
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;

    void start(std::shared_ptr<SearchObserver> observer) override {
        run_.start(std::move(observer));
    }
    void requestStop() noexcept override { run_.requestStop(); }
    std::string waitingFor(std::chrono::steady_clock::duration atLeast) override {
        return run_.waitingFor(atLeast);
    }

private:
    SearchRun run_;
};

} // namespace

SessionRunFactory engineRunFactory() {
    return [](const SearchCriteria& request, std::vector<StartPath> startPaths,
              PriorityClass priority) -> std::unique_ptr<SessionRun> {
        return std::make_unique<EngineRun>(request, std::move(startPaths), priority);
    };
}

} // namespace quarry
