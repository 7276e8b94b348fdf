// quarry-find: the search engine from the command line.

#include "cli/CommandLine.h"
#include "cli/FindObserver.h"
#include "cli/Messages.h"
#include "cli/OutputBuffer.h"
#include "cli/StartPathOrder.h"
#include "cli/StopSignal.h"
#include "engine/SearchRun.h"
#include "generated/ProjectInfo.h"
#include "platform/posix/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace quarry;
using namespace quarry::cli;

constexpr int exitMatches = 0;
constexpr int exitNoMatches = 1;
constexpr int exitTrouble = 2;
/// 128 + the signal, as a shell reports a program the signal ended: 130 for
/// SIGINT, 143 for SIGTERM.
constexpr int exitSignalBase = 128;

/// How long a stopped search has to end before the program ends without it:
/// well within the tenth of a second in which a stop must show, and far more
/// than a search that is not stuck in the kernel needs to unwind.
constexpr std::chrono::milliseconds letGoDelay{60};

void complain(std::string_view text) {
    std::string line = "quarry-find: ";
    line.append(text).push_back('\n');
    posix::writeToStandardError(line);
}

std::string currentDirectory() {
    std::string buffer(4096, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

/// The start paths that can be searched, and whether any could not.
struct CheckedStartPaths {
    std::vector<StartPath> searchable;
    bool anyRefused = false;
};

/// Returns 0 when path is a directory that can be listed and entered, else the
/// errno value that says why not.
int whyNotSearchable(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return errno;
    }
    if (!S_ISDIR(status.st_mode)) {
        return ENOTDIR;
    }
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK | X_OK, AT_EACCESS) != 0) {
        return errno;
    }
    return 0;
}

std::string writtenCountText(std::int32_t count) {
    const auto n = static_cast<unsigned long>(count);
    return formatted(trPlural("%s file written", "%s files written", n), {std::to_string(count)});
}

/// "stopped; N files written", and where a read still waits when one does.
std::string stoppedText(std::int32_t written, std::string_view waiting) {
    std::string line = formatted(tr("stopped; %s"), {writtenCountText(written)});
    if (!waiting.empty()) {
        line.append(formatted(tr("; a read still waits in %s"), {waiting}));
    }
    return line;
}

/// What the program and the thread that checks its start paths share.
struct StartPathChecks {
    std::mutex mutex;
    std::condition_variable finishedCv;
    CheckedStartPaths result;
    std::string checking; ///< the start path being checked
    bool finished = false;
    bool givenUp = false; ///< the program ends without the result: say nothing more
};

/// Keeps the start paths that are directories this process can read, and says
/// on stderr why each other one is left out: the engine would quietly find
/// nothing there, which hides a typing error or a missing permission.
void checkStartPaths(StartPathChecks& checks, const std::vector<StartPath>& startPaths) {
    for (const StartPath& startPath : startPaths) {
        {
            const std::lock_guard lock(checks.mutex);
            checks.checking = startPath.path;
        }
        const int error = whyNotSearchable(startPath.path);
        const std::lock_guard lock(checks.mutex);
        if (checks.givenUp) {
            return;
        }
        if (error != 0) {
            // Not strerror(): this is not the main thread.
            complain(startPath.path + ": " + std::generic_category().message(error));
            checks.result.anyRefused = true;
        } else {
            checks.result.searchable.push_back(startPath);
        }
    }
    const std::lock_guard lock(checks.mutex);
    checks.checking.clear();
    checks.finished = true;
    checks.finishedCv.notify_all();
}

/// Checks the start paths on a thread of its own, so that one on a mount that
/// does not answer never keeps the program from hearing Ctrl+C or SIGTERM:
/// then it says it stopped, and where the check waits, and ends.
CheckedStartPaths checkStartPathsHearingStops(const std::vector<StartPath>& startPaths,
                                              StopSignal& stopSignal) {
    auto checks = std::make_shared<StartPathChecks>();
    {
        const StopSignal::Blocker onlyThisThreadTakesSignals;
        std::thread([checks, startPaths, &stopSignal] {
            checkStartPaths(*checks, startPaths);
            stopSignal.notifyDone();
        }).detach();
    }
    if (stopSignal.wait() == StopSignal::Event::StopAsked) {
        const std::lock_guard lock(checks->mutex);
        checks->givenUp = true;
        complain(stoppedText(0, checks->checking));
        ::close(STDOUT_FILENO);
        ::close(STDERR_FILENO);
        std::_Exit(exitSignalBase + StopSignal::signalNumber());
    }
    std::unique_lock lock(checks->mutex);
    checks->finishedCv.wait(lock, [&] { return checks->finished; });
    return std::move(checks->result);
}

/// As grep: trouble (a start path left out, a file the text test could not
/// read, a failed search or write) is 2 even when files were found; 1 means
/// everything was searched and nothing found.
int exitStatus(const FindObserver& observer, bool startPathRefused) {
    if (StopSignal::received()) {
        return exitSignalBase + StopSignal::signalNumber();
    }
    if (startPathRefused || observer.anyFileUnread() || observer.outputError() != 0 ||
        observer.outcome() == SearchOutcome::Failed) {
        return exitTrouble;
    }
    return observer.filesWritten() > 0 ? exitMatches : exitNoMatches;
}

/// Waits for the end of a run that was asked to stop, `letGoDelay` at most;
/// a second signal changes nothing. Returns whether the run ended.
bool runEndsSoon(StopSignal& stopSignal) {
    const auto deadline = std::chrono::steady_clock::now() + letGoDelay;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        switch (stopSignal.wait(std::max(left, std::chrono::milliseconds(0)))) {
        case StopSignal::Event::Done:
            return true;
        case StopSignal::Event::TimedOut:
            return false;
        case StopSignal::Event::StopAsked:
            break;
        }
    }
}

/// Ends the program while the search thread waits in the kernel (a mount that
/// stopped answering): writes what was found, says so and where the read
/// waits, and ends without waiting for that thread. stdout and stderr are
/// closed first, since the thread keeps the process's files open until its
/// read returns: a reader of the pipe sees the end at once.
[[noreturn]] void endWhileStuck(SearchRun& run, FindObserver& observer, bool startPathRefused) {
    observer.endOutput();
    if (observer.outputError() != 0) {
        complain(formatted(tr("writing the results failed: %s"),
                           {std::strerror(observer.outputError())}));
    } else {
        complain(
            stoppedText(observer.filesWritten(), run.waitingFor(std::chrono::milliseconds(0))));
    }
    const int status = exitStatus(observer, startPathRefused);
    ::close(STDOUT_FILENO);
    ::close(STDERR_FILENO);
    std::_Exit(status);
}

int runSearch(const FindOptions& options) {
    const RecordFormatter formatter(options.format, options.nulTerminated);
    OutputBuffer out(STDOUT_FILENO, ::isatty(STDOUT_FILENO) == 1);
    const ProgressMode progressMode = !options.progress              ? ProgressMode::Off
                                      : ::isatty(STDERR_FILENO) == 1 ? ProgressMode::RewrittenLine
                                                                     : ProgressMode::Lines;
    StopSignal stopSignal;
    const CheckedStartPaths startPaths =
        checkStartPathsHearingStops(options.startPaths, stopSignal);
    // Paths alone need no facts but those the criteria test.
    const RecordContent content =
        options.format == OutputFormat::Paths ? RecordContent::PathOnly : RecordContent::AllColumns;
    SearchRun run(options.criteria, orderStartPaths(startPaths.searchable), options.priority,
                  content, options.readThreads);
    FindObserver observer(
        out, formatter, progressMode, [&run] { run.requestStop(); },
        [&stopSignal] { stopSignal.notifyDone(); });
    {
        const StopSignal::Blocker onlyThisThreadTakesSignals;
        run.start(observer);
    }
    if (stopSignal.wait() == StopSignal::Event::StopAsked) {
        run.requestStop();
        // A first look: a read that has not moved at the next shows as waiting.
        (void)run.waitingFor(letGoDelay);
        if (!runEndsSoon(stopSignal)) {
            endWhileStuck(run, observer, startPaths.anyRefused);
        }
    }
    run.wait();

    if (observer.outputError() != 0) {
        complain(formatted(tr("writing the results failed: %s"),
                           {std::strerror(observer.outputError())}));
    } else if (StopSignal::received()) {
        complain(stoppedText(observer.filesWritten(), {}));
    }
    return exitStatus(observer, startPaths.anyRefused);
}

} // namespace

int main(int argc, char** argv) {
    setUpMessages();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const std::string cwd = currentDirectory();
    const ParsedCommandLine parsed = parseCommandLine(args, cwd);
    if (!parsed.ok()) {
        complain(parsed.error);
        return exitTrouble;
    }
    if (parsed.options.help) {
        return writeAll(STDOUT_FILENO, usageText()) == 0 ? exitMatches : exitTrouble;
    }
    if (parsed.options.version) {
        return writeAll(STDOUT_FILENO, std::string(project::ProgramTitle) + "\n") == 0
                   ? exitMatches
                   : exitTrouble;
    }
    return runSearch(parsed.options);
}
