#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quarry {

/// What the file-system report says about one path.
struct FileSystemAnswer {
    std::string path;
    bool exists = false;
    /// The file-system name of the mount holding the path ("EXT4", "NET:NFS4"); "" when
    /// it could not be told.
    std::string fileSystemName;
};

/// Asks whether a path exists and which file system holds it on a thread of its own, so
/// that a mount that does not answer never stalls the window. Only the answer for the
/// latest question is delivered, on the GUI thread; answers for earlier texts are dropped.
/// A question that has had no answer for `Patience` is reported as not answering; the
/// thread stuck on it is let go, and a fresh one takes the questions after it. Create,
/// use and destroy on the GUI thread.
class FileSystemAsker {
public:
    /// How long an answer may take before its path counts as not answering.
    static constexpr std::chrono::milliseconds Patience{1000};

    using Query = std::function<FileSystemAnswer(const std::string& path)>;
    using AnswerHandler = std::function<void(const FileSystemAnswer&)>;
    using SlowHandler = std::function<void(const std::string& path)>;

    /// `onAnswer` and `onSlow` run on the GUI thread; `onSlow` gets the path of the latest
    /// question when it has not been answered within Patience (its answer may still come).
    /// `query` (tests) replaces the real question.
    FileSystemAsker(AnswerHandler onAnswer, SlowHandler onSlow, Query query = {});
    /// Answers still on their way are dropped. A question stuck in the kernel (a dead
    /// network mount) is not waited for: the thread ends by itself once it returns.
    ~FileSystemAsker();
    FileSystemAsker(const FileSystemAsker&) = delete;
    FileSystemAsker& operator=(const FileSystemAsker&) = delete;

    /// Asks about `path`; a question not yet taken up is replaced.
    void ask(std::string path);
    /// Drops the answer to every question asked so far.
    void forget();

    /// The real question: stat() for existence, the mount table for the name.
    static FileSystemAnswer askSystem(const std::string& path);

private:
    struct Shared;
    static void startWorker(const std::shared_ptr<Shared>& shared);
    static void answerQuestions(const std::shared_ptr<Shared>& shared, std::uint64_t worker);
    static void checkPatience(const std::shared_ptr<Shared>& shared, std::uint64_t number,
                              const std::string& path);

    std::shared_ptr<Shared> shared_;
};

} // namespace quarry
