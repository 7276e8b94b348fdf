#include "results/ResultsSorter.h"

#include "platform/gui/WorkerThread.h"
#include "results/ResultsModel.h"
#include "results/SortKeys.h"

#include <cstdint>
#include <vector>

namespace quarry {

/// One sort: the keys go to the worker, the order comes back. The worker touches
/// nothing else; the window thread reads `rows` only after the worker has ended.
struct ResultsSorter::Job {
    explicit Job(ResultColumn column) : keys(column) {}
    SortKeys keys;
    std::vector<std::uint32_t> rows;
    std::uint64_t clears = 0;
    std::uint64_t removals = 0;
};

ResultsSorter::~ResultsSorter() {
    abandon();
}

void ResultsSorter::abandon() {
    job_.reset();
    thread_ = 0;
    again_ = false;
    busy_.reset();
}

void ResultsSorter::sort(gui::WindowObject& window, ResultsModel& model) {
    if (thread_ != 0) {
        again_ = true;
        return;
    }
    auto job = std::make_shared<Job>(order_.column());
    job->clears = model.clearCount();
    job->removals = model.removalCount();
    job->keys.reserve(model.records().size());
    for (const ResultRecord& record : model.records()) {
        job->keys.add(record);
    }
    busy_.emplace(window);
    const bool ascending = order_.ascending();
    thread_ = gui::WorkerThread::start(window, [job, ascending] {
        job->rows = job->keys.sortedRows(ascending);
        return 0;
    });
    if (thread_ == 0) {
        busy_.reset();
        return;
    }
    job_ = std::move(job);
}

bool ResultsSorter::threadEnded(gui::WindowObject& window, ResultsModel& model,
                                gui::ThreadId thread) {
    if (thread == 0 || thread != thread_) {
        return false;
    }
    const std::shared_ptr<Job> job = std::move(job_);
    thread_ = 0;
    const bool stale = job == nullptr || job->clears != model.clearCount();
    const bool moved = job != nullptr && job->removals != model.removalCount();
    busy_.reset();
    if (again_ || (moved && !stale)) {
        // A newer request, or rows that moved under the keys: the keys are out of date.
        again_ = false;
        sort(window, model);
    } else if (!stale) {
        model.applyOrder(job->rows);
    }
    return true;
}

} // namespace quarry
