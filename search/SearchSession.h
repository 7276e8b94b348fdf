#pragma once

#include "engine/ResultRecord.h"
#include "engine/SearchOutcome.h"
#include "search/RecordBacklog.h"
#include "search/SessionRun.h"

#include <chrono>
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
struct AppSettings;
struct SearchCriteria;

/// One search at a time, from Go! to its end: reads the request from the Search page,
/// locks it, runs it on its own thread and brings its records, progress texts and end
/// to the window. The Search page it drives itself; the other pages follow the search
/// through the signals, each locking and updating itself. The search thread never waits
/// for the window: it hands its reports over under a short lock, and the window takes
/// them up every DeliveryInterval. It adds at most RecordsPerTurn rows a turn, and comes
/// back at once while records wait, so the window answers the user between slices; the
/// end of the run is announced once every record is in.
///
/// The window never waits for the search either. A run that has not ended LetGoDelay
/// after Stop, or that is running at shutDown(), is let go: it reports nothing more and
/// its thread ends on its own once the read it waits on returns, while the window goes
/// on as after any stopped search. While a search runs, a read that has not returned for
/// WaitingShownAfter says on the status lines where it waits. The signals are emitted
/// on the window thread. GUI thread only.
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
    /// Milliseconds a stopped run has to end before it is let go: below what a user
    /// notices as a delay, above what a run that is not stuck needs to unwind.
    static constexpr int LetGoDelay = 70;
    /// How long a read must have waited before the status lines say where.
    static constexpr std::chrono::seconds WaitingShownAfter{2};

    SearchSession(SearchPage& page, SearchCriteria& request, const AppSettings& settings);
    ~SearchSession() override; ///< lets a running search go
    SearchSession(const SearchSession&) = delete;
    SearchSession& operator=(const SearchSession&) = delete;

    /// Replaces the maker of runs (tests); an empty one restores the engine's.
    void setRunFactory(SessionRunFactory factory);

    /// Starts a search unless the start path list is empty ("Nothing to do!") or one runs.
    void go();
    /// Asks the running search to stop; its end arrives later, within LetGoDelay and a
    /// turn of slices. Nothing when none runs.
    void stop();
    /// Lets a running search go without waiting for it; its end is not shown.
    void shutDown();

    bool isRunning() const { return !ended_; }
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
    /// How a run ended, once its end has reached the window while records still wait.
    struct End {
        SearchOutcome outcome = SearchOutcome::Finished;
        std::int32_t filesFound = 0;
        /// The run was given up: its count is what reached the results, and this is
        /// where a read of it still waits ("" when none does).
        std::optional<std::string> letGoWaiting;
    };

    void deliver();
    void takeReports();
    void showWaiting(bool progressShown);
    void addWaitingSlice();
    void runEnded(SearchOutcome outcome, std::int32_t filesFound);
    void letGo();
    void dropRun();
    void finishRun(const End& end);
    void showBusy(bool busy);
    void showEverywhere(const std::string& text, bool searchPageOnly);

    SearchPage& page_;
    SearchCriteria& request_;
    const AppSettings& settings_;
    SessionRunFactory makeRun_;
    std::unique_ptr<SessionRun> run_;
    std::shared_ptr<Feed> feed_;
    std::unique_ptr<QTimer> deliveryTimer_;
    std::unique_ptr<QTimer> letGoTimer_;
    RecordBacklog waiting_;
    std::optional<End> pendingEnd_;
    std::string waitingShown_; ///< the directory the status lines say a read waits in
    std::int32_t filesFound_ = 0;
    bool ended_ = true;
};

} // namespace quarry
