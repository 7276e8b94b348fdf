/*
 * Turns the command-line words into a ProgramArguments. Each word is taken as a folder, the "--"
 * terminator or an option, and folders are made absolute against the working directory. Help
 * returns as soon as it is seen. Version and unknown options are settled after the loop, where a
 * --version seen anywhere outranks an unknown option.
 */
#include "app/ProgramArguments.h"

#include "platform/base/Translatable.h"
#include "resources/Translation.h"

#include <filesystem>
#include <utility>

namespace quarry {

namespace {

bool asksForHelp(std::string_view arg) {
    return arg == "-h" || arg == "--help";
}

bool looksLikeOption(std::string_view arg) {
    // A lone "-" is not an option, so it is taken as a folder named "-".
    return arg.size() > 1 && arg.front() == '-';
}

/// An empty argument stays empty: it names no folder, and the page says so.
std::string absoluteFolder(std::string_view folder, std::string_view cwd) {
    if (folder.empty()) {
        return {};
    }
    // Example: "../b/" in cwd "/home/u/a" joins and normalises to "/home/u/b/", and the loop below
    // drops the trailing slash. An absolute folder replaces cwd in the join.
    std::string absolute =
        (std::filesystem::path(cwd) / std::filesystem::path(folder)).lexically_normal().string();
    // The size() > 1 test keeps the root "/" whole.
    while (absolute.size() > 1 && absolute.back() == '/') {
        absolute.pop_back();
    }
    return absolute;
}

/// An answer that opens no window, and so takes no folders.
ProgramArguments answerWithoutWindow(ProgramRequest request, std::string error = {}) {
    ProgramArguments arguments;
    arguments.request = request;
    arguments.error = std::move(error);
    return arguments;
}

std::string unknownOptionText(std::string_view option) {
    std::string text(resources::translated(
        "ProgramArguments", QUARRY_TR("ProgramArguments", "unknown option '%1' (try --help)")));
    const std::size_t at = text.find("%1");
    // When the translated text lacks %1, it is returned without the option in it.
    return at == std::string::npos ? text : text.replace(at, 2, option);
}

} // namespace

ProgramArguments readProgramArguments(std::span<const std::string_view> args,
                                      std::string_view cwd) {
    ProgramArguments parsed;
    bool optionsEnded = false;
    for (const std::string_view arg : args) {
        if (optionsEnded || !looksLikeOption(arg)) {
            parsed.startFolders.push_back(absoluteFolder(arg, cwd));
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (asksForHelp(arg)) {
            return answerWithoutWindow(ProgramRequest::ShowHelp);
        } else if (arg == "--version") {
            // Help still wins when it comes later.
            parsed.request = ProgramRequest::ShowVersion;
        } else if (parsed.error.empty()) {
            parsed.error = unknownOptionText(arg);
        }
    }
    // The answers without a window drop any folders collected, since no window will take them.
    if (parsed.request == ProgramRequest::ShowVersion) {
        return answerWithoutWindow(ProgramRequest::ShowVersion);
    }
    if (!parsed.error.empty()) {
        return answerWithoutWindow(ProgramRequest::Refuse, std::move(parsed.error));
    }
    return parsed;
}

std::string programUsageText() {
    return QUARRY_TR(
        "ProgramArguments",
        "Usage: quarry [OPTION]... [FOLDER]...\n"
        "Find files by name, date, size, attributes and content.\n"
        "\n"
        "Each FOLDER goes into the start path list, to be searched with the folders\n"
        "below it, in place of the drives the preferences put there; a file stands for\n"
        "the folder that holds it. Without a FOLDER the list starts as the preferences\n"
        "say.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "\n"
        "Qt's own options, such as -platform or -style, are taken as well.\n");
}

} // namespace quarry
