// quarry-find: the search engine from the command line.

#include "cli/CommandLine.h"
#include "cli/FindObserver.h"
#include "cli/OutputBuffer.h"
#include "cli/RecordFormatter.h"
#include "cli/StartPathOrder.h"
#include "cli/StopSignal.h"
#include "engine/SearchRun.h"

#include <cerrno>
#include <cstring>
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
    writeAll(STDERR_FILENO, line);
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

/// Drops the start paths that are not directories, saying so on stderr: the
/// engine would quietly find nothing there, which hides a typing error.
std::vector<StartPath> existingDirectories(const std::vector<StartPath>& startPaths) {
    std::vector<StartPath> kept;
    for (const StartPath& startPath : startPaths) {
        struct stat status {};
        if (::stat(startPath.path.c_str(), &status) != 0) {
            complain(startPath.path + ": " + std::strerror(errno));
        } else if (!S_ISDIR(status.st_mode)) {
            complain(startPath.path + ": " + std::strerror(ENOTDIR));
        } else {
            kept.push_back(startPath);
        }
    }
    return kept;
}

int exitStatus(const FindObserver& observer) {
    if (StopSignal::received()) {
        return exitInterrupted;
    }
    if (observer.outputError() != 0 || observer.outcome() == SearchOutcome::Failed) {
        return exitTrouble;
    }
    return observer.filesFound() > 0 ? exitMatches : exitNoMatches;
}

int runSearch(const FindOptions& options) {
    const RecordFormatter formatter(options.format, options.nulTerminated);
    OutputBuffer out(STDOUT_FILENO, ::isatty(STDOUT_FILENO) == 1);
    const ProgressMode progressMode = !options.progress              ? ProgressMode::Off
                                      : ::isatty(STDERR_FILENO) == 1 ? ProgressMode::RewrittenLine
                                                                     : ProgressMode::Lines;
    StopSignal stopSignal;
    SearchRun run(options.criteria, orderStartPaths(existingDirectories(options.startPaths)),
                  options.priority);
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
        complain(std::string("writing the results failed: ") +
                 std::strerror(observer.outputError()));
    }
    return exitStatus(observer);
}

} // namespace

int main(int argc, char** argv) {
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
        return writeAll(STDOUT_FILENO, "Quarry 1.4\n") == 0 ? exitMatches : exitTrouble;
    }
    return runSearch(parsed.options);
}
