#include "search/SearchSession.h"

#include "engine/RegexFinder.h"
#include "engine/RunTexts.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchObserver.h"
#include "platform/base/LocalText.h"
#include "platform/base/Translatable.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/GuiThread.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "resources/Translation.h"
#include "search/SearchPage.h"
#include "settings/AppSettings.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <QApplication>
#include <QTimer>

namespace quarry {

/// The observer of one run. The search thread leaves its reports here under a short lock
/// and never waits for the window; the window takes them up in deliver(). The end of the
/// run is posted to the window. Once the session lets go of the run, the feed drops
/// everything the run still reports, so a thread that comes back from a stuck read
/// changes nothing.
class SearchSession::Feed : public SearchObserver, public std::enable_shared_from_this<Feed> {
public:
    /// What the window has not taken up yet.
    struct Reports {
        std::vector<ResultRecord> records;
        std::optional<std::string> progress;
        std::optional<std::string> title;
        /// The last report was a finished start path, which clears the status lines of
        /// the other pages; a progress text after it shows on all three again.
        bool titleLast = false;
        bool priorityFailed = false;
    };

    explicit Feed(SearchSession* session) : session_(session) {}

    /// GUI thread: takes everything reported so far.
    Reports take() {
        Reports taken;
        const std::lock_guard lock(mutex_);
        std::swap(taken, reports_);
        return taken;
    }

    /// GUI thread: the session no longer wants anything of this run.
    void detach() {
        session_ = nullptr;
        Reports dropped;
        const std::lock_guard lock(mutex_);
        detached_ = true;
        std::swap(dropped, reports_);
    }

    void priorityFailed(int /*error*/) override {
        const std::lock_guard lock(mutex_);
        reports_.priorityFailed = !detached_;
    }
    void progress(const std::string& text) override {
        const std::lock_guard lock(mutex_);
        if (!detached_) {
            reports_.progress = text;
            reports_.titleLast = false;
        }
    }
    void record(ResultRecord record) override {
        const std::lock_guard lock(mutex_);
        if (!detached_) {
            reports_.records.push_back(std::move(record));
        }
    }
    void startPathDone(std::int32_t /*filesFound*/, const std::string& title) override {
        const std::lock_guard lock(mutex_);
        if (!detached_) {
            reports_.title = title;
            reports_.titleLast = true;
        }
    }
    void runEnded(SearchOutcome outcome, std::int32_t filesFound) override {
        {
            const std::lock_guard lock(mutex_);
            if (detached_) {
                return;
            }
        }
        // Posted, never sent: the search thread never waits for the window.
        gui::postToGuiThread([self = shared_from_this(), outcome, filesFound] {
            if (self->session_ != nullptr) {
                self->session_->runEnded(outcome, filesFound);
            }
        });
    }

private:
    std::mutex mutex_;
    Reports reports_;
    bool detached_ = false;
    SearchSession* session_; ///< GUI thread only
};

namespace {

constexpr std::string_view InvalidRegexText =
    QUARRY_TR("SearchPage", "Invalid regular expression at character %1: %2");

/// What the status line says when the text is a regular expression that cannot be
/// searched for; "" when it can, or is no regular expression.
std::string regexRefusal(const TextCriterion& text) {
    if (!text.enabled || text.text.empty() || text.syntax != TextSyntax::Regex) {
        return {};
    }
    const auto error = checkRegex(text.text, text.caseSensitive);
    if (!error) {
        return {};
    }
    // The regular expression library's own words stay English; the frame is ours.
    return filledIn(resources::translated("SearchPage", InvalidRegexText),
                    {std::to_string(error->position + 1), error->message});
}

} // namespace

SearchSession::SearchSession(SearchPage& page, SearchCriteria& request, const AppSettings& settings)
    : page_(page), request_(request), settings_(settings), makeRun_(engineRunFactory()) {}

SearchSession::~SearchSession() {
    shutDown();
}

void SearchSession::setRunFactory(SessionRunFactory factory) {
    makeRun_ = factory ? std::move(factory) : engineRunFactory();
}

void SearchSession::go() {
    gui::WindowObject* window = page_.window();
    if (window == nullptr || isRunning()) {
        return;
    }
    if (!page_.hasStartPaths()) {
        page_.showStatus(resources::stringText(string_id::NothingToDo));
        return;
    }
    if (const std::string refused = regexRefusal(request_.text); !refused.empty()) {
        QApplication::beep();
        page_.showStatus(refused);
        return;
    }
    filesFound_ = 0;
    waiting_.clear();
    pendingEnd_.reset();
    waitingShown_.clear();
    emit started();
    page_.showStatus(resources::stringText(string_id::SearchingFiles));
    showBusy(true);
    page_.readRequest();
    page_.lockControls();
    gui::ControlRef go(*window, ids::search::GoButton, gui::ButtonClass);
    gui::ControlRef stopButton(*window, ids::search::StopButton, gui::ButtonClass);
    go.setEnabled(false);
    stopButton.setEnabled(true);
    stopButton.setFocus();

    feed_ = std::make_shared<Feed>(this);
    run_ = makeRun_(request_, page_.startPaths(), settings_.priorityClass);
    ended_ = false;
    if (!deliveryTimer_) {
        deliveryTimer_ = std::make_unique<QTimer>();
        QObject::connect(deliveryTimer_.get(), &QTimer::timeout, [this] { deliver(); });
        letGoTimer_ = std::make_unique<QTimer>();
        letGoTimer_->setSingleShot(true);
        QObject::connect(letGoTimer_.get(), &QTimer::timeout, [this] { letGo(); });
    }
    deliveryTimer_->start(DeliveryInterval);
    run_->start(feed_);
}

void SearchSession::stop() {
    gui::WindowObject* window = page_.window();
    if (!isRunning() || !run_ || letGoTimer_->isActive() || window == nullptr) {
        return;
    }
    page_.showStatus(resources::stringText(string_id::PleaseWait));
    showBusy(false);
    gui::ControlRef(*window, ids::search::StopButton, gui::ButtonClass).setEnabled(false);
    run_->requestStop();
    // A look now, so that at the let-go a read that has not moved since shows as waiting.
    (void)run_->waitingFor(WaitingShownAfter);
    letGoTimer_->start(LetGoDelay);
}

void SearchSession::shutDown() {
    if (deliveryTimer_) {
        deliveryTimer_->stop();
        letGoTimer_->stop();
    }
    dropRun();
    waiting_.clear();
    pendingEnd_.reset();
    ended_ = true;
}

void SearchSession::dropRun() {
    if (feed_) {
        feed_->detach();
        feed_.reset();
    }
    if (run_) {
        run_->requestStop();
        run_.reset(); // never waits: the thread ends on its own
    }
}

void SearchSession::deliver() {
    takeReports();
    addWaitingSlice();
    if (!waiting_.empty()) {
        if (deliveryTimer_->interval() != 0) {
            deliveryTimer_->start(0);
        }
        return;
    }
    if (pendingEnd_) {
        const End end = std::move(*pendingEnd_);
        pendingEnd_.reset();
        finishRun(end);
    } else if (deliveryTimer_->interval() != DeliveryInterval) {
        deliveryTimer_->start(DeliveryInterval);
    }
}

void SearchSession::takeReports() {
    if (!feed_) {
        return;
    }
    Feed::Reports reports = feed_->take();
    if (reports.priorityFailed) {
        page_.showStatus(resources::stringText(string_id::PriorityFailed));
    }
    if (!reports.records.empty()) {
        waiting_.append(std::move(reports.records));
    }
    if (reports.title) {
        emit titleChanged(*reports.title);
    }
    if (reports.progress) {
        showEverywhere(*reports.progress, reports.titleLast);
    } else if (reports.titleLast) {
        emit otherPagesStatus(std::string());
    }
    showWaiting(reports.progress.has_value());
}

// A progress text says the run moves; without one, a read that has not returned for a
// while says where it waits, once, until the run moves again.
void SearchSession::showWaiting(bool progressShown) {
    if (!run_ || pendingEnd_ || letGoTimer_->isActive()) {
        return;
    }
    // Looked at every turn, progress or not: a wait counts from the first look.
    const std::string waiting = run_->waitingFor(WaitingShownAfter);
    if (progressShown || waiting.empty()) {
        waitingShown_.clear();
        return;
    }
    if (waiting != waitingShown_) {
        waitingShown_ = waiting;
        showEverywhere(waitingText(waiting), false);
    }
}

void SearchSession::addWaitingSlice() {
    const std::span<ResultRecord> slice = waiting_.peek(RecordsPerTurn);
    if (slice.empty()) {
        return;
    }
    filesFound_ += static_cast<std::int32_t>(slice.size());
    emit recordsFound(slice);
    waiting_.drop(slice.size());
}

void SearchSession::showEverywhere(const std::string& text, bool searchPageOnly) {
    page_.showStatus(text);
    emit otherPagesStatus(searchPageOnly ? std::string() : text);
}

void SearchSession::runEnded(SearchOutcome outcome, std::int32_t filesFound) {
    // Everything reported before the end is in the feed by now; the end is shown once the
    // last of it is in the results.
    letGoTimer_->stop();
    pendingEnd_ = End{outcome, filesFound, std::nullopt};
    deliver();
}

// A stopped run that has not ended by now waits in the kernel: what it reported so far
// still goes into the results, the rest is dropped, and the window goes on without it.
void SearchSession::letGo() {
    if (!run_ || pendingEnd_) {
        return;
    }
    std::string waiting = run_->waitingFor(std::chrono::milliseconds(0));
    takeReports();
    dropRun();
    pendingEnd_ = End{SearchOutcome::Cancelled, 0, std::move(waiting)};
    deliver();
}

void SearchSession::finishRun(const End& end) {
    deliveryTimer_->stop();
    letGoTimer_->stop();
    dropRun();
    ended_ = true;
    if (!end.letGoWaiting) {
        filesFound_ = end.filesFound;
    }
    gui::WindowObject* window = page_.window();
    if (window == nullptr) {
        return;
    }
    showBusy(false);
    gui::ControlRef(*window, ids::search::StopButton, gui::ButtonClass).setEnabled(false);
    page_.unlockControls();
    gui::ControlRef go(*window, ids::search::GoButton, gui::ButtonClass);
    go.setEnabled(true);
    go.setFocus();
    if (end.letGoWaiting) {
        // The run never got to say how far it came.
        emit titleChanged(titleText(filesFound_));
        page_.showStatus(letGoText(filesFound_, *end.letGoWaiting));
    } else {
        page_.showStatus(endText(end.outcome, filesFound_));
    }
    emit ended(end.outcome, filesFound_);
}

void SearchSession::showBusy(bool busy) {
    gui::WindowObject* window = page_.window();
    if (window == nullptr) {
        return;
    }
    gui::ControlRef picture(*window, ids::search::BusyPicture, gui::PictureButtonClass);
    picture.setAnimationInterval(busy ? AnimationInterval : 0);
    if (!busy) {
        picture.setShownFrame(0);
    }
    picture.setVisible(busy);
}

} // namespace quarry
