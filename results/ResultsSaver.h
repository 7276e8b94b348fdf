#pragma once

#include "engine/RecordFormatter.h"
#include "platform/gui/WindowProcedure.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <QPointer>

class QTimer;

namespace quarry {

class ResultsModel;

/// Saves the results to a file without holding up the window: the records are copied
/// on the window thread in slices between other events, in the order of the rows, and
/// written on a worker thread, whole or not at all. A save that takes longer than a
/// second shows its progress on the status line; its end shows there too, and a
/// failure is reported in a box. The window thread never waits for the worker: a page
/// that goes while a save runs tells it to give up and forgets it. Window thread only.
class ResultsSaver {
public:
    /// Where the save's texts go: the status lines.
    using StatusLine = std::function<void(std::string_view)>;

    ResultsSaver() = default;
    ResultsSaver(const ResultsSaver&) = delete;
    ResultsSaver& operator=(const ResultsSaver&) = delete;
    ~ResultsSaver();

    /// Starts saving every record of `model`, in row order, to `path` in `format`, over
    /// `page` (a loaded window, owner of the worker). Does nothing while a save runs.
    void save(gui::WindowObject& page, const ResultsModel& model, std::string path,
              RecordFormat format, StatusLine status);

    /// Takes the end of worker `thread` (its exit code an errno value, 0 for success):
    /// reports it. Returns false when the thread is not this saver's.
    bool threadEnded(gui::WindowObject& page, gui::ThreadId thread, int exitCode);

    /// Whether a save is under way.
    bool isSaving() const { return job_ != nullptr; }

    /// Gives up a save under way (the window goes): the old file stays as it was.
    void abandon();

private:
    struct Job;
    /// Copies the next slice of records; the last slice hands them to the worker.
    void extract(gui::WindowObject& page, const ResultsModel& model);
    void startWorker(gui::WindowObject& page);
    void showProgress();
    /// Reports the end of the save with `error` (0: saved) and forgets it.
    void finish(gui::WindowObject& page, int error);

    std::shared_ptr<Job> job_;
    gui::ThreadId thread_ = 0;
    StatusLine status_;
    QPointer<QTimer> progressTimer_;
};

} // namespace quarry
