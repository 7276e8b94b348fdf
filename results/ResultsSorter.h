#pragma once

#include "platform/gui/WindowProcedure.h"
#include "results/BusyPointer.h"
#include "results/SortOrder.h"

#include <memory>
#include <optional>

namespace quarry {

class ResultsModel;

/// Sorts the results without holding up the window: the keys are copied out on the
/// window thread in slices between other events, sorted on a worker thread, and the
/// new order is put in place on the window thread in one layout change. Records added while the
/// worker runs (a search still going) stay after the sorted ones; a record removed meanwhile makes
/// it sort again, and a cleared container drops the result. Window thread only.
class ResultsSorter {
public:
    ResultsSorter() = default;
    ResultsSorter(const ResultsSorter&) = delete;
    ResultsSorter& operator=(const ResultsSorter&) = delete;
    ~ResultsSorter();

    SortOrder& order() { return order_; }
    const SortOrder& order() const { return order_; }

    /// Starts sorting the records of `model` by order(), with the wait pointer over
    /// `window` until the order is in place. While a sort runs, the request waits and
    /// runs after it. A worker that cannot start leaves the records as they are.
    void sort(gui::WindowObject& window, ResultsModel& model);

    /// Takes the end of worker `thread`: puts its order in place (or sorts again).
    /// Returns false when the thread is not this sorter's.
    bool threadEnded(gui::WindowObject& window, ResultsModel& model, gui::ThreadId thread);

    /// Whether a sort is under way.
    bool isSorting() const { return job_ != nullptr; }

    /// Forgets a running sort (the window goes): its result is dropped.
    void abandon();

private:
    struct Job;
    /// Copies the next slice of keys; the last slice hands them to the worker.
    void extract(gui::WindowObject& window, ResultsModel& model);
    void startWorker(gui::WindowObject& window);
    /// Ends the sort under way and runs a waiting request.
    void finish(gui::WindowObject& window, ResultsModel& model);

    SortOrder order_;
    std::shared_ptr<Job> job_;
    gui::ThreadId thread_ = 0;
    bool again_ = false;
    std::optional<BusyPointer> busy_;
};

} // namespace quarry
