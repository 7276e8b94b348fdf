/*
 * Carries out the results page's launch actions on the selected records: editing, running or
 * opening, showing folders and opening terminals. Each action collects the selected Full Paths
 * with selectedPaths, does nothing when there are none, and keeps a busy pointer for the rest of
 * the call. Edit and Run first ask through confirmed. A failed editor start is reported in a
 * numbered message box and ends the action. The other actions report on every status line, with
 * texts marked by QUARRY_TR and translated when shown.
 */
#include "results/LaunchActions.h"

#include "platform/base/Translatable.h"
#include "platform/desktop/DefaultApplication.h"
#include "platform/desktop/FileManager.h"
#include "platform/desktop/ProgramStart.h"
#include "platform/desktop/TerminalLauncher.h"
#include "platform/gui/MessageBox.h"
#include "resources/Translation.h"
#include "results/BusyPointer.h"
#include "results/EditorCommand.h"
#include "results/ResultsContext.h"
#include "results/ResultsModel.h"
#include "settings/AppSettings.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quarry {

namespace {

constexpr int ConfirmRunMessage = 5;
constexpr int CannotStartMessage = 8;
constexpr int ConfirmEditMessage = 11;

// Each text is translated when shown, through resources::translated with the same "ResultsPage"
// context, and the path or folder is appended.
constexpr std::string_view NoFileManagerText =
    QUARRY_TR("ResultsPage", "No file manager could show the folder of ");
constexpr std::string_view NoTerminalText = QUARRY_TR(
    "ResultsPage", "No terminal program found: set TERMINAL or install x-terminal-emulator");
constexpr std::string_view TerminalFailedText =
    QUARRY_TR("ResultsPage", "The terminal could not be started: ");
constexpr std::string_view FolderNotFoundText = QUARRY_TR("ResultsPage", "Folder not found : ");
constexpr std::string_view NoApplicationText =
    QUARRY_TR("ResultsPage", "No application is set to open ");
constexpr std::string_view CannotOpenText = QUARRY_TR("ResultsPage", "Cannot open ");
constexpr std::string_view CannotShowFolderText =
    QUARRY_TR("ResultsPage", "Cannot show the folder of ");
constexpr std::string_view CannotOpenCommandLineText =
    QUARRY_TR("ResultsPage", "Cannot open a command line in ");

/// The Full Paths of the selected records, in the order actions visit them.
std::vector<std::string_view> selectedPaths(const ResultsContext& context) {
    std::vector<std::string_view> paths;
    for (const int row : SelectedRows(context.container)) {
        paths.push_back(context.model.record(row).fullPath());
    }
    return paths;
}

/// True when the user said not to be asked, or answered Yes to message `number`.
bool confirmed(const ResultsContext& context, int number) {
    // Only the value 1 skips the question; any other value asks.
    if (context.settings.DontAskMe == 1) {
        return true;
    }
    // Any result but Yes counts as No.
    return gui::showNumberedMessage(context.mainWindow, number,
                                    gui::MessageYesNo | gui::MessageQuery | gui::MessageMovable) ==
           gui::MessageResult::Yes;
}

void reportCannotStart(const ResultsContext& context) {
    (void)gui::showNumberedMessage(context.mainWindow, CannotStartMessage,
                                   gui::MessageOk | gui::MessageError | gui::MessageMovable);
}

EditorSetup editorSetup(const AppSettings& settings) {
    // The views point into settings; compose copies them into the commands, so settings need live
    // only while the commands are composed.
    return {.program = settings.Editor,
            .prefix = settings.EditorPrefix,
            .suffix = settings.EditorSuffix,
            .multiFile = settings.EditorMultiFile != 0,
            .prefixPerFile = settings.EditorPrefixPerFile != 0,
            .suffixPerFile = settings.EditorSuffixPerFile != 0};
}

/// The folder of a Full Path: up to its last '/', "/" for a file in the root.
std::string folderOf(std::string_view path) {
    // Examples: /a/b.txt gives /a, /b.txt gives / (slash at 0), and a path with no slash also
    // gives /.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0) {
        return "/";
    }
    return std::string(path.substr(0, slash));
}

bool isExecutableFile(const std::string& path, const struct stat& facts) {
    // A regular file that this process may execute, checked with access(X_OK); directories and
    // other types never count.
    return S_ISREG(facts.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

/// Opens one file as a double click in a file manager would: a program runs in
/// its own folder, anything else opens in the application for its type. A program
/// the system will not execute (a data file with an execute bit, as on FAT) opens
/// like a data file. Returns why the file did not open, for the status line, or
/// nothing once it did.
std::optional<std::string> runFile(const std::string& path) {
    struct stat facts {};
    // A failed stat, a file that does not count as executable or a failed start all fall through
    // to the default application. So a program that will not run opens like a data file.
    if (::stat(path.c_str(), &facts) == 0 && isExecutableFile(path, facts) &&
        ProgramStart::start({path}, folderOf(path)).ok()) {
        return std::nullopt;
    }
    const LaunchOutcome outcome = DefaultApplication::open(path);
    if (outcome.ok()) {
        return std::nullopt;
    }
    // ENOEXEC is reported as no application being set for the file; any other error adds the
    // reason the launcher gave.
    if (outcome.error == ENOEXEC) {
        return std::string(resources::translated("ResultsPage", NoApplicationText)) + path;
    }
    return std::string(resources::translated("ResultsPage", CannotOpenText)) + path + ": " +
           outcome.reason;
}

} // namespace

void EditSelected(const ResultsContext& context) {
    const std::vector<std::string_view> paths = selectedPaths(context);
    if (paths.empty()) {
        return;
    }
    // The busy pointer lasts until return, the confirmation included.
    const BusyPointer busy(context.page);
    if (!confirmed(context, ConfirmEditMessage)) {
        return;
    }
    for (const EditorCommand& command :
         EditorCommand::compose(editorSetup(context.settings), paths)) {
        const ErrnoOr<std::vector<std::string>> argv = command.argumentVector();
        // The remaining files get no editor once one start failed.
        if (!argv.ok() || !ProgramStart::start(argv.value()).ok()) {
            // A bad quote in the prefix or suffix and a failed start get the same message.
            reportCannotStart(context);
            return;
        }
    }
}

void RunSelected(const ResultsContext& context) {
    const std::vector<std::string_view> paths = selectedPaths(context);
    if (paths.empty()) {
        return;
    }
    const BusyPointer busy(context.page);
    if (!confirmed(context, ConfirmRunMessage)) {
        return;
    }
    // Each file is tried whatever happened to the ones before it; each failure goes to the status
    // lines.
    for (const std::string_view path : paths) {
        if (const std::optional<std::string> failure = runFile(std::string(path))) {
            ShowOnAllStatusLines(context, *failure);
        }
    }
}

void OpenSelectedFolders(const ResultsContext& context) {
    const std::vector<std::string_view> paths = selectedPaths(context);
    if (paths.empty()) {
        return;
    }
    const BusyPointer busy(context.page);
    // One file manager serves every path of the call.
    FileManager fileManager;
    for (const std::string_view path : paths) {
        const FolderShown shown = fileManager.show(std::string(path));
        // Only these two outcomes are reported; any other goes without a message.
        if (shown == FolderShown::NotShown) {
            ShowOnAllStatusLines(
                context, std::string(resources::translated("ResultsPage", NoFileManagerText)) +
                             std::string(path));
        } else if (shown == FolderShown::FolderPathTooLong) {
            ShowOnAllStatusLines(
                context, std::string(resources::translated("ResultsPage", CannotShowFolderText)) +
                             std::string(path) + ": " + std::strerror(ENAMETOOLONG));
        }
    }
}

void OpenSelectedCommandLines(const ResultsContext& context) {
    const std::vector<std::string_view> paths = selectedPaths(context);
    if (paths.empty()) {
        return;
    }
    const BusyPointer busy(context.page);
    for (const std::string_view path : paths) {
        // The terminal opens in the file's folder, as folderOf gives it.
        const std::string folder = folderOf(path);
        const ErrnoOr<pid_t> started = TerminalLauncher::open(folder);
        if (started.ok()) {
            continue;
        }
        // ENOTDIR and ENAMETOOLONG concern this folder only, so they are reported and the next
        // file is tried.
        if (started.error() == ENOTDIR) {
            ShowOnAllStatusLines(
                context,
                std::string(resources::translated("ResultsPage", FolderNotFoundText)) + folder);
            continue;
        }
        if (started.error() == ENAMETOOLONG) {
            ShowOnAllStatusLines(context, std::string(resources::translated(
                                              "ResultsPage", CannotOpenCommandLineText)) +
                                              folder + ": " + std::strerror(ENAMETOOLONG));
            continue;
        }
        // ENOENT is reported as no terminal program; any other error is reported as a failed start
        // with its system message.
        ShowOnAllStatusLines(
            context, started.error() == ENOENT
                         ? std::string(resources::translated("ResultsPage", NoTerminalText))
                         : std::string(resources::translated("ResultsPage", TerminalFailedText)) +
                               std::strerror(started.error()));
        return; // the next file would meet the same terminal
    }
}

} // namespace quarry
