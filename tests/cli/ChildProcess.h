#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace quarry::cli::test {

/// What a finished program left behind.
struct ChildResult {
    int status = -1; ///< exit status, or 128 + signal number when a signal ended it
    std::string out;
    std::string err;
};

/// Runs `argv` (argv[0] looked up in PATH) with stdin from /dev/null and
/// waits for it; stdout and stderr are collected through temporary files, or
/// stdout goes to `stdoutPath` when one is given.
ChildResult runChild(const std::vector<std::string>& argv, const std::string& stdoutPath = {});

/// A program started with its stderr on a pipe the test reads, so the test
/// decides when the program may go on writing progress.
class ChildWithStderrPipe {
public:
    /// Starts `argv`; stdout goes to the file `stdoutPath`.
    ChildWithStderrPipe(const std::vector<std::string>& argv, const std::string& stdoutPath);
    ~ChildWithStderrPipe();
    ChildWithStderrPipe(const ChildWithStderrPipe&) = delete;
    ChildWithStderrPipe& operator=(const ChildWithStderrPipe&) = delete;

    /// Reads stderr up to and including the next newline ("" at the end).
    std::string readErrLine();
    /// Reads stderr to its end.
    std::string readErrToEnd();
    void sendSignal(int signal) const;
    pid_t pid() const { return pid_; }
    /// Waits for the program; returns its status as ChildResult::status.
    int wait();

private:
    pid_t pid_ = -1;
    int errFd_ = -1;
};

} // namespace quarry::cli::test
