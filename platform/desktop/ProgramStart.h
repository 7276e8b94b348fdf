#pragma once

#include "platform/base/ErrnoOr.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace quarry {

/// Starts programs that outlive the caller's interest in them: no shell, no waiting,
/// no zombie left behind.
class ProgramStart {
public:
    /// Starts argv[0] (searched in PATH unless it holds a '/') with the words of
    /// `argv` as its arguments, each passed as it stands, in `workingDirectory` (the
    /// caller's when empty), in a session of its own so it lives on when Quarry
    /// ends. Returns the process id once the program really runs (its exec
    /// succeeded), or the errno value of what stopped it: ENOENT for a program not
    /// found or an empty argv[0], EACCES for a directory or a file that may not be
    /// executed, E2BIG for arguments longer than the system takes, the chdir error
    /// for a working directory that cannot be entered.
    static ErrnoOr<pid_t> start(const std::vector<std::string>& argv,
                                const std::string& workingDirectory = {});
};

} // namespace quarry
