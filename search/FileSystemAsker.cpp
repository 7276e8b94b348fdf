#include "search/FileSystemAsker.h"

#include "platform/gui/GuiThread.h"
#include "platform/posix/MountTable.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <sys/stat.h>

namespace quarry {

/// Shared by the GUI thread and the asking thread, which may outlive the asker.
struct FileSystemAsker::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<std::string> pending;
    std::uint64_t latest = 0; ///< number of the latest question
    bool quit = false;
    Query query;
    AnswerHandler onAnswer; ///< GUI thread only; empty once the asker is gone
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

FileSystemAsker::FileSystemAsker(AnswerHandler onAnswer, Query query)
    : shared_(std::make_shared<Shared>()) {
    shared_->onAnswer = std::move(onAnswer);
    shared_->query = query ? std::move(query) : Query(&FileSystemAsker::askSystem);
    std::thread([shared = shared_] { answerQuestions(shared); }).detach();
}

FileSystemAsker::~FileSystemAsker() {
    const std::lock_guard lock(shared_->mutex);
    shared_->quit = true;
    shared_->onAnswer = nullptr;
    shared_->wake.notify_all();
}

void FileSystemAsker::ask(std::string path) {
    const std::lock_guard lock(shared_->mutex);
    shared_->pending = std::move(path);
    ++shared_->latest;
    shared_->wake.notify_all();
}

void FileSystemAsker::forget() {
    const std::lock_guard lock(shared_->mutex);
    shared_->pending.reset();
    ++shared_->latest;
}

void FileSystemAsker::answerQuestions(const std::shared_ptr<Shared>& shared) {
    for (;;) {
        std::string path;
        std::uint64_t number = 0;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->quit || shared->pending.has_value(); });
            if (shared->quit) {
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
                handler = shared->onAnswer;
            }
            handler(answer);
        });
    }
}

} // namespace quarry
