#pragma once

#include "engine/FileFacts.h"
#include "engine/ResultRecord.h"
#include "engine/RunTexts.h"
#include "search/SessionRun.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace quarry::testing {

/// Runs that report a few files and then wait, as a read on a mount that stopped
/// answering does, until the test lets the "mount" answer. Stop does not end them.
/// When the mount answers, each comes back, reports one file more and its end, as a
/// real run would; the session must have let go of it by then. Made before the
/// program and gone after it: the destructor lets the mount answer and waits for
/// every run's thread.
class StuckRuns {
public:
    /// Each run reports `files` files of `directory` (ending in '/'), then waits there.
    StuckRuns(int files, std::string directory)
        : shared_(std::make_shared<Shared>()), files_(files), directory_(std::move(directory)) {}
    ~StuckRuns() {
        answer();
        std::unique_lock lock(shared_->mutex);
        shared_->changed.wait(lock, [this] { return shared_->threads == 0; });
    }
    StuckRuns(const StuckRuns&) = delete;
    StuckRuns& operator=(const StuckRuns&) = delete;

    SessionRunFactory factory() {
        return [shared = shared_, files = files_, directory = directory_](
                   const SearchCriteria& /*request*/, std::vector<StartPath> /*startPaths*/,
                   PriorityClass /*priority*/) -> std::unique_ptr<SessionRun> {
            return std::make_unique<Run>(shared, files, directory);
        };
    }

    /// The mount answers: every waiting run comes back.
    void answer() {
        const std::lock_guard lock(shared_->mutex);
        shared_->answered = true;
        shared_->changed.notify_all();
    }
    /// Waits until every run has come back and ended its thread; false after 5 s.
    bool allEnded() {
        std::unique_lock lock(shared_->mutex);
        return shared_->changed.wait_for(lock, std::chrono::seconds(5),
                                         [this] { return shared_->threads == 0; });
    }
    /// How many runs were made, and how many were asked to stop.
    int made() {
        const std::lock_guard lock(shared_->mutex);
        return shared_->made;
    }
    int stopsAsked() {
        const std::lock_guard lock(shared_->mutex);
        return shared_->stopsAsked;
    }

    /// A record of `name` in `directory`.
    static ResultRecord record(const std::string& directory, const std::string& name) {
        FileFacts facts;
        facts.directory = directory;
        facts.name = name;
        return makeResultRecord(facts);
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool answered = false;
        int threads = 0;
        int made = 0;
        int stopsAsked = 0;
    };

    class Run final : public SessionRun {
    public:
        Run(std::shared_ptr<Shared> shared, int files, std::string directory)
            : shared_(std::move(shared)), files_(files), directory_(std::move(directory)) {
            const std::lock_guard lock(shared_->mutex);
            ++shared_->made;
        }

        void start(std::shared_ptr<SearchObserver> observer) override {
            {
                const std::lock_guard lock(shared_->mutex);
                ++shared_->threads;
            }
            std::thread([shared = shared_, stuck = stuck_, observer = std::move(observer),
                         files = files_, directory = directory_]() mutable {
                for (int i = 0; i < files; ++i) {
                    observer->record(record(directory, "found-" + std::to_string(i)));
                }
                observer->progress(progressText(files, directory));
                std::unique_lock lock(shared->mutex);
                stuck->since = std::chrono::steady_clock::now();
                stuck->waiting = true;
                shared->changed.wait(lock, [&] { return shared->answered; });
                stuck->waiting = false;
                lock.unlock();
                observer->record(record(directory, "late"));
                observer->startPathDone(files + 1, titleText(files + 1));
                observer->runEnded(SearchOutcome::Cancelled, files + 1);
                observer.reset();
                lock.lock();
                --shared->threads;
                shared->changed.notify_all();
            }).detach();
        }
        void requestStop() noexcept override {
            const std::lock_guard lock(shared_->mutex);
            ++shared_->stopsAsked;
        }
        std::string waitingFor(std::chrono::steady_clock::duration atLeast) override {
            const std::lock_guard lock(shared_->mutex);
            const bool long_enough =
                stuck_->waiting && std::chrono::steady_clock::now() - stuck_->since >= atLeast;
            return long_enough ? directory_ : std::string();
        }

    private:
        /// Under the shared lock.
        struct Stuck {
            bool waiting = false;
            std::chrono::steady_clock::time_point since;
        };
        std::shared_ptr<Shared> shared_;
        std::shared_ptr<Stuck> stuck_ = std::make_shared<Stuck>();
        int files_;
        std::string directory_;
    };

    std::shared_ptr<Shared> shared_;
    int files_;
    std::string directory_;
};

} // namespace quarry::testing
