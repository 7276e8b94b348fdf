#pragma once

#include "platform/base/ErrnoOr.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace quarry {

/// Opens terminal windows: the user's choice in $TERMINAL, then the system's
/// x-terminal-emulator, then the terminals desktops ship.
class TerminalLauncher {
public:
    /// The programs tried, in order: $TERMINAL when set, "x-terminal-emulator", then
    /// the known terminals.
    static std::vector<std::string> candidates();

    /// Starts the first candidate found (in PATH, or at its path) with `folder` as
    /// its working directory; the path never becomes part of a command text.
    /// Returns the process id; ENOTDIR when `folder` is missing or no folder,
    /// ENAMETOOLONG when its path is longer than the system takes, ENOENT when no
    /// candidate is installed, or the errno value of the candidate found that could
    /// not be started.
    static ErrnoOr<pid_t> open(const std::string& folder);
};

} // namespace quarry
