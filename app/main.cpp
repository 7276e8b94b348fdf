#include "app/ProgramArguments.h"
#include "app/QuarryApp.h"
#include "engine/SearchRun.h"
#include "generated/ProjectInfo.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <QApplication>

namespace {

constexpr int ExitBadUsage = 2;

std::vector<std::string_view> argumentsAfterProgramName(int argc, char* argv[]) {
    return argc > 1 ? std::vector<std::string_view>(argv + 1, argv + argc)
                    : std::vector<std::string_view>{};
}

/// "" when unknown: relative folders then stay relative, and are most likely missing.
std::string currentDirectory() {
    std::error_code error;
    const auto directory = std::filesystem::current_path(error);
    return error ? std::string() : directory.string();
}

/// Writes an answer on stdout. Returns the exit code: 0, or 1 when it could not be written.
int answer(std::string_view text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

/// Runs the program's window until it is closed and the window system is down; returns
/// the exit code.
int runWindow(int argc, char* argv[], const std::string& cwd) {
    QApplication application(argc, argv); // takes Qt's own options out of argv
    auto arguments = quarry::readProgramArguments(argumentsAfterProgramName(argc, argv), cwd);
    if (arguments.request == quarry::ProgramRequest::Refuse) {
        std::fprintf(stderr, "quarry: %s\n", arguments.error.c_str());
        return ExitBadUsage;
    }
    quarry::StartOptions options;
    options.startFolders = std::move(arguments.startFolders);
    quarry::QuarryApp quarry(std::move(options));
    if (quarry.start()) {
        quarry.run();
    }
    return quarry.shutdown();
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string cwd = currentDirectory();
    // Help and the version are answered before Qt comes up, so that they need no display.
    const auto early = quarry::readProgramArguments(argumentsAfterProgramName(argc, argv), cwd);
    if (early.request == quarry::ProgramRequest::ShowHelp) {
        return answer(quarry::programUsageText());
    }
    if (early.request == quarry::ProgramRequest::ShowVersion) {
        return answer(std::string(quarry::project::ProgramTitle) + "\n");
    }

    const int code = runWindow(argc, argv, cwd);
    if (quarry::SearchRun::threadsRunning() > 0) {
        // A search let go still waits on a mount that does not answer: end here, before
        // the destructors of static objects, which its thread may come back to.
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
