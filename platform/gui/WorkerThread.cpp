#include "platform/gui/WorkerThread.h"

#include "platform/gui/GuiThread.h"
#include "platform/gui/RuntimeError.h"
#include "platform/gui/WindowObject.h"

#include <map>
#include <system_error>
#include <thread>

#include <QPointer>
#include <QWidget>

namespace quarry::gui {

namespace {

struct Worker {
    std::thread thread;
    QPointer<QWidget> owner;
};

/// The running workers, GUI thread only. Whatever still runs when the program ends is
/// left to end with the process.
class WorkerRegistry {
public:
    WorkerRegistry() = default;
    WorkerRegistry(const WorkerRegistry&) = delete;
    WorkerRegistry& operator=(const WorkerRegistry&) = delete;
    WorkerRegistry(WorkerRegistry&&) = delete;
    WorkerRegistry& operator=(WorkerRegistry&&) = delete;
    ~WorkerRegistry() {
        for (auto& [id, worker] : workers_) {
            if (worker.thread.joinable()) {
                worker.thread.detach();
            }
        }
    }

    ThreadId reserveId() { return nextId_++; }
    void add(ThreadId id, std::thread thread, QWidget* owner) {
        workers_.emplace(id, Worker{std::move(thread), owner});
    }
    Worker* find(ThreadId id) {
        const auto found = workers_.find(id);
        return found == workers_.end() ? nullptr : &found->second;
    }
    void remove(ThreadId id) { workers_.erase(id); }

private:
    std::map<ThreadId, Worker> workers_;
    ThreadId nextId_ = 1;
};

WorkerRegistry& registry() {
    static WorkerRegistry workers;
    return workers;
}

/// Runs on the GUI thread once the worker's procedure has returned.
void deliverEnd(ThreadId id, int exitCode) {
    Worker* worker = registry().find(id);
    if (worker == nullptr) {
        return;
    }
    // The procedure has returned; joining only waits for the thread to unwind.
    if (worker->thread.joinable()) {
        worker->thread.join();
    }
    const QPointer<QWidget> owner = worker->owner;
    registry().remove(id);
    if (WindowObject* window = WindowObject::containing(owner.data())) {
        window->sendThreadEnded(id, exitCode);
    }
}

int runProcedure(const std::function<int()>& procedure) {
    try {
        return procedure();
    } catch (...) {
        // A procedure that throws has failed; the exception stays on its thread.
        return -1;
    }
}

} // namespace

ThreadId WorkerThread::start(WindowObject& owner, std::function<int()> procedure) {
    if (!owner.isLoaded()) {
        reportRuntimeError(KitError::NotLoaded, static_cast<unsigned>(owner.resourceId()),
                           "THREAD::Start", "The owner window is not loaded");
        return 0;
    }
    const ThreadId id = registry().reserveId();
    try {
        // The end is delivered on this (the GUI) thread, so never before add() below.
        std::thread thread([id, procedure = std::move(procedure)] {
            const int exitCode = runProcedure(procedure);
            postToGuiThread([id, exitCode] { deliverEnd(id, exitCode); });
        });
        registry().add(id, std::move(thread), owner.widget());
    } catch (const std::system_error& error) {
        reportRuntimeError(KitError::ThreadNotStarted, static_cast<unsigned>(error.code().value()),
                           "THREAD::Start", error.what());
        return 0;
    }
    return id;
}

bool WorkerThread::isRunning(ThreadId id) {
    return registry().find(id) != nullptr;
}

} // namespace quarry::gui
