#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

/// What the command line asks the program to do.
enum class ProgramRequest {
    OpenWindow,  ///< start as usual, with the start folders given
    ShowHelp,    ///< print the usage text and end
    ShowVersion, ///< print the version and end
    Refuse,      ///< the command line is bad: print the error and end
};

/// The outcome of reading the program's command line.
struct ProgramArguments {
    ProgramRequest request = ProgramRequest::OpenWindow;
    /// The folders to start the start path list with, absolute, in the order given; empty
    /// when none are given. Not checked: a missing one is reported by the Search page.
    std::vector<std::string> startFolders;
    std::string error; ///< for Refuse: the one-line message naming the bad argument
};

/// Reads the arguments after the program name, once Qt has taken out its own options.
/// -h and --help ask for help, --version for the version, whatever else stands beside
/// them; "--" ends the options, so that a folder may begin with '-'. Relative folders are
/// made absolute against `cwd` and "." and ".." are resolved lexically; a trailing '/' is
/// dropped except on "/". Returns Refuse on any other argument that begins with '-'.
[[nodiscard]] ProgramArguments readProgramArguments(std::span<const std::string_view> args,
                                                    std::string_view cwd);

/// Returns the text --help prints.
std::string programUsageText();

} // namespace quarry
