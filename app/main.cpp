#include "app/ProgramArguments.h"
#include "app/QuarryApp.h"
#include "engine/SearchRun.h"
#include "generated/ProjectInfo.h"
#include "platform/gui/Application.h"
#include "platform/gui/Catalogues.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <QApplication>
#include <QTranslator>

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

/// The usage text in the user's language. No application exists yet, so the catalogue is
/// read here rather than installed.
std::string usageInUsersLanguage() {
    const std::string english = quarry::programUsageText();
    QTranslator catalogue;
    if (quarry::gui::loadCatalogue(catalogue, "quarry",
                                   quarry::gui::Application::instance().dataDirectories())
            .empty()) {
        return english;
    }
    const QString text = catalogue.translate("ProgramArguments", english.c_str());
    return text.isEmpty() ? english : text.toStdString();
}

/// Runs the program's window until it is closed and the window system is down; returns
/// the exit code.
int runWindow(int argc, char* argv[], const std::string& cwd) {
    // The profile is read while the toolkit starts.
    auto profileRead =
        std::make_shared<quarry::EarlyProfileRead>(quarry::ProfileStore::userProfilePath());
    QApplication application(argc, argv); // takes Qt's own options out of argv
    // Before anything is said: the refusal of an argument is said in the user's language.
    quarry::gui::installCatalogues("quarry",
                                   quarry::gui::Application::instance().dataDirectories());
    auto arguments = quarry::readProgramArguments(argumentsAfterProgramName(argc, argv), cwd);
    if (arguments.request == quarry::ProgramRequest::Refuse) {
        std::fprintf(stderr, "quarry: %s\n", arguments.error.c_str());
        return ExitBadUsage;
    }
    quarry::StartOptions options;
    options.earlyProfileRead = std::move(profileRead);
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
        return answer(usageInUsersLanguage());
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
