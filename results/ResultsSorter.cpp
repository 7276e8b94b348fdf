#include "results/ResultsSorter.h"

#include "platform/gui/GuiThread.h"
#include "platform/gui/WorkerThread.h"
#include "results/ResultsModel.h"
#include "results/SortKeys.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quarry {

namespace {

/// Keys copied per turn of the event loop: some milliseconds of work.
constexpr std::size_t SliceRows = 50000;

constexpr std::uint32_t NoRow = 0xFFFFFFFF;

} // namespace

/// One sort: the keys go to the worker, the order comes back. The worker touches
/// nothing else; the window thread reads `rows` only after the worker has ended.
struct ResultsSorter::Job {
    Job(ResultColumn column, bool up) : keys(column), ascending(up) {}
    SortKeys keys;
    bool ascending;
    std::size_t count = 0; ///< rows present at the start: the rows sorted
    /// The row of each slot among the rows sorted, NoRow for others: the keys are read
    /// in the order the records lie in memory, which after a sort is not row order.
    std::vector<std::uint32_t> rowOfSlot;
    std::size_t nextSlot = 0;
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
    if (job_ != nullptr) {
        again_ = true;
        return;
    }
    job_ = std::make_shared<Job>(order_.column(), order_.ascending());
    job_->count = model.records().size();
    job_->clears = model.clearCount();
    job_->removals = model.removalCount();
    job_->keys.reserve(job_->count);
    job_->rowOfSlot.assign(model.slotCount(), NoRow);
    const std::span<const std::uint32_t> slotOfRow = model.rowSlots();
    for (std::size_t row = 0; row < job_->count; ++row) {
        job_->rowOfSlot[slotOfRow[row]] = static_cast<std::uint32_t>(row);
    }
    busy_.emplace(window);
    extract(window, model);
}

void ResultsSorter::extract(gui::WindowObject& window, ResultsModel& model) {
    Job& job = *job_;
    if (job.clears != model.clearCount() || job.removals != model.removalCount()) {
        // The rows counted at the start are gone or have moved: start over.
        again_ = again_ || job.clears == model.clearCount();
        finish(window, model);
        return;
    }
    const std::size_t end = std::min(job.rowOfSlot.size(), job.nextSlot + SliceRows);
    for (std::size_t slot = job.nextSlot; slot < end; ++slot) {
        if (job.rowOfSlot[slot] != NoRow) {
            job.keys.add(model.slotRecord(slot), job.rowOfSlot[slot]);
        }
    }
    job.nextSlot = end;
    if (end < job.rowOfSlot.size()) {
        std::weak_ptr<Job> pending = job_;
        gui::postToGuiThread([this, pending, &window, &model] {
            // The page may have gone, or dropped this sort, in between.
            if (const auto current = pending.lock(); current != nullptr && current == job_) {
                extract(window, model);
            }
        });
        return;
    }
    job.rowOfSlot = {};
    startWorker(window);
    if (thread_ == 0) {
        finish(window, model);
    }
}

void ResultsSorter::startWorker(gui::WindowObject& window) {
    thread_ = gui::WorkerThread::start(window, [job = job_] {
        job->rows = job->keys.sortedRows(job->ascending);
        return 0;
    });
}

void ResultsSorter::finish(gui::WindowObject& window, ResultsModel& model) {
    job_.reset();
    thread_ = 0;
    busy_.reset();
    if (again_) {
        again_ = false;
        sort(window, model);
    }
}

bool ResultsSorter::threadEnded(gui::WindowObject& window, ResultsModel& model,
                                gui::ThreadId thread) {
    if (thread == 0 || thread != thread_) {
        return false;
    }
    const std::shared_ptr<Job> job = job_;
    const bool cleared = job->clears != model.clearCount();
    const bool moved = job->removals != model.removalCount();
    if (!cleared && !moved && !again_) {
        model.applyOrder(job->rows);
    }
    // Rows that moved under the keys: the keys are out of date, so sort again.
    again_ = again_ || (moved && !cleared);
    finish(window, model);
    return true;
}

} // namespace quarry
