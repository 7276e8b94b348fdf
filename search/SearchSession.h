#pragma once

#include "engine/ResultRecord.h"
#include "engine/SearchOutcome.h"
#include "search/RecordBacklog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QTimer;

namespace quarry {

namespace gui {
class WindowObject;
}
class SearchPage;
class SearchRun;
struct AppSettings;
struct SearchCriteria;

/// Where a search shows what it finds, besides the Search page.
struct SearchTargets {
    gui::WindowObject& resultsWindow;
    gui::WindowObject& preferencesWindow;
    /// Empties the results container.
    std::function<void()> clearResults;
    /// Adds records after the last one, in their order, moving them out of the span.
    std::function<void(std::span<ResultRecord>)> appendResults;
};

/// One search at a time, from Go! to its end: reads the request from the Search page,
/// locks the three pages, runs the engine's SearchRun on its own thread and brings its
/// records, progress texts and end to the window. The search thread never waits for the
/// window: it hands its reports over under a short lock, and the window takes them up
/// every DeliveryInterval. It adds at most RecordsPerTurn rows a turn, and comes back at
/// once while records wait, so the window answers the user between slices; the end of
/// the run is shown once every record is in. GUI thread only.
class SearchSession {
public:
    /// How often reports reach the window while a search runs, in milliseconds.
    static constexpr int DeliveryInterval = 50;
    /// Rows added in one turn of the window's event loop: about a millisecond of work.
    static constexpr std::size_t RecordsPerTurn = 2000;
    /// Milliseconds between the frames of the busy picture.
    static constexpr int AnimationInterval = 100;

    SearchSession(SearchPage& page, SearchCriteria& request, const AppSettings& settings,
                  SearchTargets targets);
    ~SearchSession(); ///< stops a running search and waits for its thread
    SearchSession(const SearchSession&) = delete;
    SearchSession& operator=(const SearchSession&) = delete;

    /// Starts a search unless the start path list is empty ("Nothing to do!") or one runs.
    void go();
    /// Asks the running search to stop; its end arrives later. Nothing when none runs.
    void stop();
    /// Stops a running search and waits for its thread; its end is not shown.
    void shutDown();

    bool isRunning() const { return run_ != nullptr && !ended_; }
    /// Matches of the current or last search, as far as they have reached the window.
    std::int32_t filesFound() const { return filesFound_; }

private:
    class Feed;
    void deliver();
    void addWaitingSlice();
    void runEnded(SearchOutcome outcome, std::int32_t filesFound);
    void finishRun(SearchOutcome outcome, std::int32_t filesFound);
    void lockOtherPages(bool locked);
    void showBusy(bool busy);
    void showEverywhere(const std::string& text, bool searchPageOnly);

    SearchPage& page_;
    SearchCriteria& request_;
    const AppSettings& settings_;
    SearchTargets targets_;
    std::unique_ptr<SearchRun> run_;
    std::shared_ptr<Feed> feed_;
    std::unique_ptr<QTimer> deliveryTimer_;
    RecordBacklog waiting_;
    /// The end of the run, once it has arrived while records still wait.
    struct End {
        SearchOutcome outcome;
        std::int32_t filesFound;
    };
    std::optional<End> pendingEnd_;
    std::int32_t filesFound_ = 0;
    bool ended_ = true;
};

} // namespace quarry
