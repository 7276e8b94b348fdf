/*
 * Asks for the kinds of several paths at once, each on a detached thread, and gathers them in a
 * shared Survey that outlives start(). The last answer and the patience timer both post handOver
 * to the GUI thread. Whichever arrives first delivers the kinds and sets handedOver, and the other
 * then does nothing. Answers that come after the hand-over find the flag set and are dropped.
 */
#include "search/PathSurvey.h"

#include "platform/gui/GuiThread.h"
#include "search/FileSystemAsker.h"

#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <utility>

namespace quarry {

namespace {

/// Shared by the GUI thread and the asking threads, which may outlive the survey.
struct Survey {
    std::mutex mutex;
    PathSurvey::Kinds kinds;
    // The thread that brings this to zero posts the hand-over.
    std::size_t unanswered = 0;
    bool handedOver = false;
    std::weak_ptr<void> ticket;
    PathSurvey::Handler onDone;
};

/// On the GUI thread: the kinds known so far go to the handler, once.
void handOver(const std::shared_ptr<Survey>& survey) {
    PathSurvey::Kinds kinds;
    PathSurvey::Handler handler;
    {
        const std::lock_guard lock(survey->mutex);
        if (survey->handedOver) {
            return;
        }
        survey->handedOver = true;
        kinds = survey->kinds;
        // The handler is moved out under the lock and called after it is released, so its work
        // never holds up a late asking thread.
        handler = std::move(survey->onDone);
    }
    if (!survey->ticket.expired() && handler) {
        handler(kinds);
    }
}

void ask(const std::shared_ptr<Survey>& survey, std::size_t index, std::string path,
         const PathSurvey::Probe& probe) {
    // The probe runs before the lock is taken, so a mount that does not answer stalls only this
    // thread and never the mutex.
    const PathKind kind = probe(path);
    const std::lock_guard lock(survey->mutex);
    if (survey->handedOver) {
        return;
    }
    survey->kinds[index] = kind;
    if (--survey->unanswered == 0) {
        gui::postToGuiThread([survey] { handOver(survey); });
    }
}

} // namespace

PathKind pathKindOf(const std::string& path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0) {
        return PathKind::Missing;
    }
    return S_ISDIR(facts.st_mode) ? PathKind::Directory : PathKind::Other;
}

void PathSurvey::start(std::vector<std::string> paths, std::weak_ptr<void> ticket, Handler onDone,
                       Probe probe) {
    auto survey = std::make_shared<Survey>();
    survey->kinds.resize(paths.size());
    survey->unanswered = paths.size();
    survey->ticket = std::move(ticket);
    survey->onDone = std::move(onDone);
    // With no paths there is nothing to count down, so an empty list is handed over at once.
    if (paths.empty()) {
        gui::postToGuiThread([survey] { handOver(survey); });
        return;
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        try {
            std::thread([survey, i, path = std::move(paths[i]), probe] {
                ask(survey, i, path, probe);
            }).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the path counts as not answering.
        }
    }
    gui::postToGuiThreadAfter(FileSystemAsker::Patience, [survey] { handOver(survey); });
}

} // namespace quarry
