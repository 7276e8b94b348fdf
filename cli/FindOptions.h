#pragma once

#include "engine/RecordFormatter.h"
#include "engine/SearchCriteria.h"
#include "engine/StartPath.h"
#include "platform/posix/PriorityClass.h"

#include <string>
#include <vector>

namespace quarry::cli {

/// How each found record is written on stdout: Paths, Tsv or Json.
using OutputFormat = RecordFormat;

/// Everything one quarry-find command line asks for.
struct FindOptions {
    SearchCriteria criteria;
    /// Absolute paths in the order they were given; see orderStartPaths().
    std::vector<StartPath> startPaths;
    /// Left as the program was started unless asked, so `nice quarry-find` holds.
    PriorityClass priority = PriorityClass::NoChange;
    /// Threads that read the tree, the search thread among them; 0: the default.
    unsigned readThreads = 0;
    OutputFormat format = OutputFormat::Paths;
    bool nulTerminated = false; ///< -0: paths end with NUL instead of a newline
    bool progress = false;
    bool help = false;
    bool version = false;
};

} // namespace quarry::cli
