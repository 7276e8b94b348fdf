#include "platform/gui/GuiThread.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace quarry::gui {

namespace {

/// What the waiting worker and the queued call share.
struct CallState {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool ran = false;
};

/// Travels inside the queued call. It is destroyed after the call ran, or unrun when the
/// application drops its pending events at the end; either way the worker wakes up.
class CallCompletion {
public:
    explicit CallCompletion(std::shared_ptr<CallState> state) : state_(std::move(state)) {}
    CallCompletion(const CallCompletion&) = delete;
    CallCompletion& operator=(const CallCompletion&) = delete;
    CallCompletion(CallCompletion&&) = delete;
    CallCompletion& operator=(CallCompletion&&) = delete;
    ~CallCompletion() {
        const std::lock_guard lock(state_->mutex);
        state_->done = true;
        state_->finished.notify_all();
    }
    void markRan() {
        const std::lock_guard lock(state_->mutex);
        state_->ran = true;
    }

private:
    std::shared_ptr<CallState> state_;
};

} // namespace

bool isGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

bool runOnGuiThread(const std::function<void()>& function) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return false;
    }
    if (isGuiThread()) {
        function();
        return true;
    }
    auto state = std::make_shared<CallState>();
    auto completion = std::make_shared<CallCompletion>(state);
    QMetaObject::invokeMethod(
        app,
        [function, completion]() mutable {
            function();
            completion->markRan();
            completion.reset();
        },
        Qt::QueuedConnection);
    completion.reset();
    std::unique_lock lock(state->mutex);
    state->finished.wait(lock, [&] { return state->done; });
    return state->ran;
}

void postToGuiThread(std::function<void()> function) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(app, std::move(function), Qt::QueuedConnection);
}

} // namespace quarry::gui
