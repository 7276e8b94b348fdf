#include "results/ResultsSaver.h"

#include "platform/gui/GuiThread.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "platform/gui/WorkerThread.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "results/ResultsFile.h"
#include "results/ResultsModel.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

#include <QTimer>
#include <QWidget>

namespace quarry {

namespace {

/// The copy takes turns with the window's other events: a turn copies batches of
/// records until this much time has passed (a copy allocates, and a busy machine makes
/// a fixed count of them take ten times as long).
constexpr std::chrono::milliseconds SliceTime{8};
constexpr std::size_t BatchRows = 1000;

/// A save shows its progress once it has run this long, then at this interval.
constexpr std::chrono::seconds ProgressDelay{1};
constexpr std::chrono::milliseconds ProgressInterval{250};

} // namespace

/// One save: the records go to the worker, which touches nothing else but the file and
/// `progress`. The window thread reads `rowCount` and `progress` while the worker runs.
struct ResultsSaver::Job {
    std::string path;
    RecordFormat format = RecordFormat::Tsv;
    /// The slot of each row as the save found them: the order the file takes.
    std::vector<std::uint32_t> slotOfRow;
    std::vector<ResultRecord> records;
    std::size_t rowCount = 0;
    std::uint64_t clears = 0;
    std::uint64_t removals = 0;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    ResultsFileProgress progress;

    /// Starts the copy over from the rows `model` has now.
    void takeRows(const ResultsModel& model) {
        const std::span<const std::uint32_t> rows = model.rowSlots();
        slotOfRow.assign(rows.begin(), rows.end());
        rowCount = slotOfRow.size();
        records.clear();
        records.reserve(rowCount);
        clears = model.clearCount();
        removals = model.removalCount();
    }
};

ResultsSaver::~ResultsSaver() {
    abandon();
}

void ResultsSaver::abandon() {
    if (job_ != nullptr) {
        // The worker holds the job too: it sees this, removes its new file and ends.
        job_->progress.stopRequested.store(true);
    }
    job_.reset();
    thread_ = 0;
    delete progressTimer_.data();
}

void ResultsSaver::save(gui::WindowObject& page, const ResultsModel& model, std::string path,
                        RecordFormat format, StatusLine status) {
    if (job_ != nullptr) {
        return;
    }
    job_ = std::make_shared<Job>();
    job_->path = std::move(path);
    job_->format = format;
    job_->takeRows(model);
    status_ = std::move(status);
    progressTimer_ = new QTimer(page.widget());
    QObject::connect(progressTimer_.data(), &QTimer::timeout, progressTimer_.data(),
                     [this] { showProgress(); });
    progressTimer_->start(ProgressInterval);
    extract(page, model);
}

void ResultsSaver::extract(gui::WindowObject& page, const ResultsModel& model) {
    Job& job = *job_;
    if (job.clears != model.clearCount() || job.removals != model.removalCount()) {
        // Rows went while they were copied: the file takes the rows as they are now.
        job.takeRows(model);
    }
    const auto sliceEnd = std::chrono::steady_clock::now() + SliceTime;
    do {
        const std::size_t end = std::min(job.rowCount, job.records.size() + BatchRows);
        for (std::size_t row = job.records.size(); row < end; ++row) {
            job.records.push_back(model.slotRecord(job.slotOfRow[row]));
        }
    } while (job.records.size() < job.rowCount && std::chrono::steady_clock::now() < sliceEnd);
    if (job.records.size() < job.rowCount) {
        std::weak_ptr<Job> pending = job_;
        gui::postToGuiThread([this, pending, &page, &model] {
            // The page may have gone, or given up this save, in between.
            if (const auto current = pending.lock(); current != nullptr && current == job_) {
                extract(page, model);
            }
        });
        return;
    }
    job.slotOfRow = {};
    startWorker(page);
}

void ResultsSaver::startWorker(gui::WindowObject& page) {
    thread_ = gui::WorkerThread::start(page, [job = job_] {
        const int error = WriteResultsFile(job->path, job->format, job->records, job->progress);
        // Freed here, not on the window thread: a million records take a while.
        std::vector<ResultRecord>().swap(job->records);
        return error;
    });
    if (thread_ == 0) {
        // The kit has said why; the file was not touched.
        job_.reset();
        delete progressTimer_.data();
    }
}

void ResultsSaver::showProgress() {
    if (job_ == nullptr || std::chrono::steady_clock::now() - job_->started < ProgressDelay) {
        return;
    }
    std::string text(resources::stringText(string_id::SavingResults));
    text += std::to_string(job_->progress.rowsWritten.load(std::memory_order_relaxed));
    text += " / ";
    text += std::to_string(job_->rowCount);
    status_(text);
}

bool ResultsSaver::threadEnded(gui::WindowObject& page, gui::ThreadId thread, int exitCode) {
    if (thread == 0 || thread != thread_) {
        return false;
    }
    finish(page, exitCode);
    return true;
}

void ResultsSaver::finish(gui::WindowObject& page, int error) {
    const std::string path = job_->path;
    job_.reset();
    thread_ = 0;
    delete progressTimer_.data();
    if (error == 0) {
        status_(std::string(resources::stringText(string_id::ResultsSavedTo)) + path);
        return;
    }
    if (error == ECANCELED) {
        return;
    }
    const std::string failed = std::string(resources::stringText(string_id::FailedToSaveResults)) +
                               path + "\n" + std::generic_category().message(error);
    status_("");
    gui::showMessage(&page, failed, resources::stringText(string_id::ProgramTitle),
                     gui::MessageOk | gui::MessageError | gui::MessageMovable);
}

} // namespace quarry
