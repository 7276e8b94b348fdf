#include "search/SearchSession.h"

#include "engine/RegexFinder.h"
#include "engine/RunTexts.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchObserver.h"
#include "engine/SearchRun.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/GuiThread.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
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
/// run is posted to the window, which drops it once the session has let go of the feed.
class SearchSession::Feed : public SearchObserver {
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

    /// GUI thread: the session no longer wants the end of this run.
    void detach() { session_ = nullptr; }

    void priorityFailed(int /*error*/) override {
        const std::lock_guard lock(mutex_);
        reports_.priorityFailed = true;
    }
    void progress(const std::string& text) override {
        const std::lock_guard lock(mutex_);
        reports_.progress = text;
        reports_.titleLast = false;
    }
    void record(ResultRecord record) override {
        const std::lock_guard lock(mutex_);
        reports_.records.push_back(std::move(record));
    }
    void startPathDone(std::int32_t /*filesFound*/, const std::string& title) override {
        const std::lock_guard lock(mutex_);
        reports_.title = title;
        reports_.titleLast = true;
    }
    void runEnded(SearchOutcome outcome, std::int32_t filesFound) override {
        // Posted, never sent: the window thread may be joining this thread right now.
        gui::postToGuiThread([self = selfReference(), outcome, filesFound] {
            if (self->session_ != nullptr) {
                self->session_->runEnded(outcome, filesFound);
            }
        });
    }

    void setSelfReference(const std::shared_ptr<Feed>& self) { self_ = self; }

private:
    std::shared_ptr<Feed> selfReference() const { return self_.lock(); }

    std::mutex mutex_;
    Reports reports_;
    SearchSession* session_; ///< GUI thread only
    std::weak_ptr<Feed> self_;
};

namespace {

/// What the status line says when the text is a regular expression that cannot be
/// searched for; "" when it can, or is no regular expression.
std::string regexRefusal(const TextCriterion& text) {
    if (!text.enabled || text.text.empty() || text.syntax != TextSyntax::Regex) {
        return {};
    }
    const auto error = checkRegex(text.text, text.caseSensitive);
    return error ? "Invalid regular expression " + error->describe() : std::string();
}

} // namespace

SearchSession::SearchSession(SearchPage& page, SearchCriteria& request, const AppSettings& settings)
    : page_(page), request_(request), settings_(settings) {}

SearchSession::~SearchSession() {
    shutDown();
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
    run_.reset();
    filesFound_ = 0;
    waiting_.clear();
    pendingEnd_.reset();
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
    feed_->setSelfReference(feed_);
    run_ = std::make_unique<SearchRun>(request_, page_.startPaths(), settings_.priorityClass);
    ended_ = false;
    if (!deliveryTimer_) {
        deliveryTimer_ = std::make_unique<QTimer>();
        QObject::connect(deliveryTimer_.get(), &QTimer::timeout, [this] { deliver(); });
    }
    deliveryTimer_->start(DeliveryInterval);
    run_->start(*feed_);
}

void SearchSession::stop() {
    gui::WindowObject* window = page_.window();
    if (!isRunning() || window == nullptr) {
        return;
    }
    page_.showStatus(resources::stringText(string_id::PleaseWait));
    showBusy(false);
    gui::ControlRef(*window, ids::search::StopButton, gui::ButtonClass).setEnabled(false);
    run_->requestStop();
}

void SearchSession::shutDown() {
    if (deliveryTimer_) {
        deliveryTimer_->stop();
    }
    if (feed_) {
        feed_->detach();
    }
    if (run_) {
        run_->requestStop();
        run_->wait();
    }
    waiting_.clear();
    pendingEnd_.reset();
    ended_ = true;
}

void SearchSession::deliver() {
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
    addWaitingSlice();
    if (!waiting_.empty()) {
        if (deliveryTimer_->interval() != 0) {
            deliveryTimer_->start(0);
        }
        return;
    }
    if (pendingEnd_) {
        const End end = *pendingEnd_;
        pendingEnd_.reset();
        finishRun(end.outcome, end.filesFound);
    } else if (deliveryTimer_->interval() != DeliveryInterval) {
        deliveryTimer_->start(DeliveryInterval);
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
    pendingEnd_ = End{outcome, filesFound};
    deliver();
}

void SearchSession::finishRun(SearchOutcome outcome, std::int32_t filesFound) {
    deliveryTimer_->stop();
    run_->wait();
    ended_ = true;
    filesFound_ = filesFound;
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
    page_.showStatus(endText(outcome, filesFound));
    emit ended(outcome, filesFound);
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
