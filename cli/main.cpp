// quarry-find: the search engine from the command line.

#include "cli/CommandLine.h"
#include "cli/FindObserver.h"
#include "cli/Messages.h"
#include "cli/OutputBuffer.h"
#include "cli/RecordFormatter.h"
#include "cli/StartPathOrder.h"
#include "cli/StopSignal.h"
#include "engine/SearchRun.h"
#include "generated/ProjectInfo.h"
#include "platform/posix/WriteAll.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace quarry;
using namespace quarry::cli;

constexpr int exitMatches = 0;
constexpr int exitNoMatches = 1;
constexpr int exitTrouble = 2;
constexpr int exitInterrupted = 130;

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

/// Keeps the start paths that are directories this process can read, and says
/// on stderr why each other one is left out: the engine would quietly find
/// nothing there, which hides a typing error or a missing permission.
CheckedStartPaths checkStartPaths(const std::vector<StartPath>& startPaths) {
    CheckedStartPaths checked;
    for (const StartPath& startPath : startPaths) {
        if (const int error = whyNotSearchable(startPath.path); error != 0) {
            complain(startPath.path + ": " + std::strerror(error));
            checked.anyRefused = true;
        } else {
            checked.searchable.push_back(startPath);
        }
    }
    return checked;
}

/// As grep: trouble (a start path left out, a file the text test could not
/// read, a failed search or write) is 2 even when files were found; 1 means
/// everything was searched and nothing found.
int exitStatus(const FindObserver& observer, bool startPathRefused) {
    if (StopSignal::received()) {
        return exitInterrupted;
    }
    if (startPathRefused || observer.anyFileUnread() || observer.outputError() != 0 ||
        observer.outcome() == SearchOutcome::Failed) {
        return exitTrouble;
    }
    return observer.filesWritten() > 0 ? exitMatches : exitNoMatches;
}

std::string writtenCountText(std::int32_t count) {
    const auto n = static_cast<unsigned long>(count);
    return formatted(trPlural("%s file written", "%s files written", n), {std::to_string(count)});
}

int runSearch(const FindOptions& options) {
    const RecordFormatter formatter(options.format, options.nulTerminated);
    OutputBuffer out(STDOUT_FILENO, ::isatty(STDOUT_FILENO) == 1);
    const ProgressMode progressMode = !options.progress              ? ProgressMode::Off
                                      : ::isatty(STDERR_FILENO) == 1 ? ProgressMode::RewrittenLine
                                                                     : ProgressMode::Lines;
    StopSignal stopSignal;
    const CheckedStartPaths startPaths = checkStartPaths(options.startPaths);
    // Paths alone need no facts but those the criteria test.
    const RecordContent content =
        options.format == OutputFormat::Paths ? RecordContent::PathOnly : RecordContent::AllColumns;
    SearchRun run(options.criteria, orderStartPaths(startPaths.searchable), options.priority,
                  content, options.readThreads);
    FindObserver observer(
        out, formatter, progressMode, [&run] { run.requestStop(); },
        [&stopSignal] { stopSignal.notifyRunEnded(); });
    {
        const StopSignal::Blocker onlyThisThreadTakesSignals;
        run.start(observer);
    }
    while (stopSignal.wait() == StopSignal::Event::StopAsked) {
        run.requestStop();
    }
    run.wait();

    if (observer.outputError() != 0) {
        complain(formatted(tr("writing the results failed: %s"),
                           {std::strerror(observer.outputError())}));
    } else if (StopSignal::received()) {
        complain(formatted(tr("stopped; %s"), {writtenCountText(observer.filesWritten())}));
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
