#pragma once

#include "cli/FindOptions.h"

#include <span>
#include <string>
#include <string_view>

namespace quarry::cli {

/// The outcome of reading a command line: the options, or the one-line
/// message that names the bad value.
struct ParsedCommandLine {
    FindOptions options;
    std::string error; ///< empty when the command line is good

    bool ok() const { return error.empty(); }
};

/// Reads the arguments after the program name. Long options are matched
/// exactly (no abbreviations) and take their value as "--opt=value" or as the
/// next argument; "--" ends the options. Relative start paths are made
/// absolute against `cwd` (empty when unknown: relative paths then fail). Fails, with `error` set,
/// on an unknown option, a missing or malformed value, or when no start path is given (unless
/// --help or
/// --version is asked for).
ParsedCommandLine parseCommandLine(std::span<const std::string_view> args, std::string_view cwd);

/// The text --help prints.
std::string usageText();

} // namespace quarry::cli
