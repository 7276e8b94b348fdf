#pragma once

#include "engine/ResultRecord.h"
#include "engine/SearchOutcome.h"
#include "search/RecordBacklog.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QObject>

class QTimer;

namespace quarry {

class SearchPage;
class SearchRun;
struct AppSettings;
struct SearchCriteria;

/// One search at a time, from Go! to its end: reads the request from the Search page,
/// locks it, runs the engine's SearchRun on its own thread and brings its records,
/// progress texts and end to the window. The Search page it drives itself; the other
/// pages follow the search through the signals, each locking and updating itself. The
/// search thread never waits for the window: it hands its reports over under a short
/// lock, and the window takes them up every DeliveryInterval. It adds at most
/// RecordsPerTurn rows a turn, and comes back at once while records wait, so the window
/// answers the user between slices; the end of the run is announced once every record
/// is in. The signals are emitted on the window thread. GUI thread only.
class SearchSession : public QObject {
    Q_OBJECT

public:
    /// How often reports reach the window while a search runs, in milliseconds.
    static constexpr int DeliveryInterval = 50;
    /// Rows added in one turn of the window's event loop: a few milliseconds of work.
    /// Each turn costs the views a fixed amount besides, so fewer, larger slices end
    /// a search sooner: with 2,000 a search of /usr (330,000 rows) took a tenth longer.
    static constexpr std::size_t RecordsPerTurn = 10000;
    /// Milliseconds between the frames of the busy picture.
    static constexpr int AnimationInterval = 100;

    SearchSession(SearchPage& page, SearchCriteria& request, const AppSettings& settings);
    ~SearchSession() override; ///< stops a running search and waits for its thread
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

signals:
    /// A search has started; the records of the last one are void.
    void started();
    /// A slice of the running search's records, in the order found. A receiver may move
    /// them out of the span; the session drops the slice afterwards.
    void recordsFound(std::span<quarry::ResultRecord> records);
    /// A start path is done: `title` counts the matches so far for the results' title.
    void titleChanged(const std::string& title);
    /// The text for the status lines of the pages other than the Search page; "" clears
    /// them.
    void otherPagesStatus(const std::string& text);
    /// The search has ended; every record it found was announced before.
    void ended(quarry::SearchOutcome outcome, std::int32_t filesFound);

private:
    class Feed;
    void deliver();
    void addWaitingSlice();
    void runEnded(SearchOutcome outcome, std::int32_t filesFound);
    void finishRun(SearchOutcome outcome, std::int32_t filesFound);
    void showBusy(bool busy);
    void showEverywhere(const std::string& text, bool searchPageOnly);

    SearchPage& page_;
    SearchCriteria& request_;
    const AppSettings& settings_;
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
