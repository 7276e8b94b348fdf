#include "search/FileSystemAsker.h"

#include "platform/gui/GuiThread.h"
#include "platform/posix/MountTable.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <utility>

namespace quarry {

/// Shared by the GUI thread and the asking threads, which may outlive the asker.
struct FileSystemAsker::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<std::string> pending;
    std::uint64_t latest = 0;   ///< number of the latest question
    std::uint64_t answered = 0; ///< number of the latest question answered
    std::uint64_t worker = 1;   ///< the thread that takes questions; the others are let go
    bool quit = false;
    Query query;
    AnswerHandler onAnswer; ///< GUI thread only; empty once the asker is gone
    SlowHandler onSlow;     ///< GUI thread only; empty once the asker is gone
};

FileSystemAnswer FileSystemAsker::askSystem(const std::string& path) {
    FileSystemAnswer answer;
    answer.path = path;
    struct stat facts {};
    answer.exists = ::stat(path.c_str(), &facts) == 0;
    if (answer.exists) {
        posix::MountTable mounts;
        if (mounts.load() == 0) {
            answer.fileSystemName = mounts.fileSystemName(path);
        }
    }
    return answer;
}

FileSystemAsker::FileSystemAsker(AnswerHandler onAnswer, SlowHandler onSlow, Query query)
    : shared_(std::make_shared<Shared>()) {
    shared_->onAnswer = std::move(onAnswer);
    shared_->onSlow = std::move(onSlow);
    shared_->query = query ? std::move(query) : Query(&FileSystemAsker::askSystem);
    startWorker(shared_);
}

FileSystemAsker::~FileSystemAsker() {
    const std::lock_guard lock(shared_->mutex);
    shared_->quit = true;
    shared_->onAnswer = nullptr;
    shared_->onSlow = nullptr;
    shared_->wake.notify_all();
}

void FileSystemAsker::ask(std::string path) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->pending = path;
        number = ++shared_->latest;
        shared_->wake.notify_all();
    }
    gui::postToGuiThreadAfter(Patience, [shared = shared_, number, path = std::move(path)] {
        checkPatience(shared, number, path);
    });
}

void FileSystemAsker::forget() {
    const std::lock_guard lock(shared_->mutex);
    shared_->pending.reset();
    ++shared_->latest;
}

void FileSystemAsker::startWorker(const std::shared_ptr<Shared>& shared) {
    std::uint64_t worker = 0;
    {
        const std::lock_guard lock(shared->mutex);
        worker = shared->worker;
    }
    try {
        std::thread([shared, worker] { answerQuestions(shared, worker); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the questions go unanswered and are reported as such.
    }
}

void FileSystemAsker::checkPatience(const std::shared_ptr<Shared>& shared, std::uint64_t number,
                                    const std::string& path) {
    SlowHandler handler;
    {
        const std::lock_guard lock(shared->mutex);
        if (shared->quit || number != shared->latest || shared->answered == number) {
            return;
        }
        // The thread may be stuck in the kernel for good: let it go, and let a fresh one
        // take the questions that follow.
        ++shared->worker;
        shared->wake.notify_all();
        handler = shared->onSlow;
    }
    startWorker(shared);
    if (handler) {
        handler(path);
    }
}

void FileSystemAsker::answerQuestions(const std::shared_ptr<Shared>& shared, std::uint64_t worker) {
    for (;;) {
        std::string path;
        std::uint64_t number = 0;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] {
                return shared->quit || shared->worker != worker || shared->pending.has_value();
            });
            if (shared->quit || shared->worker != worker) {
                return;
            }
            path = std::move(*shared->pending);
            shared->pending.reset();
            number = shared->latest;
        }
        FileSystemAnswer answer = shared->query(path);
        gui::postToGuiThread([shared, number, answer = std::move(answer)] {
            AnswerHandler handler;
            {
                const std::lock_guard lock(shared->mutex);
                if (number != shared->latest || !shared->onAnswer) {
                    return;
                }
                shared->answered = number;
                handler = shared->onAnswer;
            }
            handler(answer);
        });
    }
}

} // namespace quarry
