/*
 * Starts test programs with posix_spawnp and gathers their results. runChild sends stdin from
 * /dev/null and sends stdout and stderr to files, waits for the program, then reads and removes
 * the temporary files. ChildWithStderrPipe instead duplicates a pipe's write end onto stderr, so
 * the test can read progress as it arrives, signal the program and wait for it; its destructor
 * kills and reaps a program that was never waited for. Both paths go through spawn, which consumes
 * the file actions, and through waitStatus, which reports a death by signal as 128 plus the signal
 * number.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quarry::cli::test {

namespace {

// The pointers point into the caller's strings, so argv must outlive the vector. The trailing
// nullptr ends the list as exec requires, and the cast is needed because posix_spawnp takes
// non-const char pointers.
std::vector<char*> argvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        pointers.push_back(const_cast<char*>(arg.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Destroys the file actions on success and on failure alike, so callers must not touch them
// afterwards. posix_spawnp returns an error number instead of setting errno. The pointer vector is
// a temporary that lives until the call returns.
pid_t spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t& actions) {
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv.at(0).c_str(), &actions, nullptr,
                                   argvPointers(argv).data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    return pid;
}

int waitStatus(pid_t pid) {
    int status = 0;
    // Retries only while a signal interrupts the wait. Example: a program ended by SIGKILL (9)
    // yields 137.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[65536];
    ssize_t got = 0;
    while (fd >= 0 && (got = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

std::string temporaryPath(const char* what) {
    // mkstemp replaces the six X's in place and creates the file. That is why the child can open
    // it with O_WRONLY and no O_CREAT.
    std::string path = std::string("/tmp/quarry-child-") + what + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        throw std::runtime_error("mkstemp failed");
    }
    close(fd);
    return path;
}

} // namespace

ChildResult runChild(const std::vector<std::string>& argv, const std::string& stdoutPath) {
    // A given stdoutPath is opened without O_CREAT, so that file must already exist.
    const std::string outPath = stdoutPath.empty() ? temporaryPath("out") : stdoutPath;
    const std::string errPath = temporaryPath("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC,
                                     0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC,
                                     0);
    ChildResult result;
    // Output is read only after the program exits, so a large output never stalls the child the
    // way a full pipe could.
    result.status = waitStatus(spawn(argv, actions));
    if (stdoutPath.empty()) {
        result.out = readFile(outPath);
        unlink(outPath.c_str());
    }
    result.err = readFile(errPath);
    unlink(errPath.c_str());
    return result;
}

ChildWithStderrPipe::ChildWithStderrPipe(const std::vector<std::string>& argv,
                                         const std::string& stdoutPath) {
    int fds[2];
    // Both ends are close-on-exec, so the child keeps only its stderr copy, because dup2 clears
    // that flag on the target.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    pid_ = spawn(argv, actions);
    // Closing the parent's write end lets reads reach end of file once the child has closed
    // stderr.
    close(fds[1]);
    errFd_ = fds[0];
}

ChildWithStderrPipe::~ChildWithStderrPipe() {
    // A positive pid_ means the program has not been reaped yet; wait() sets pid_ to -1, so a
    // program that was already waited for is not killed.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        wait();
    }
    close(errFd_);
}

std::string ChildWithStderrPipe::readErrLine() {
    std::string line;
    char c = 0;
    // Reads one byte at a time so nothing past the newline is taken from the pipe. Each read
    // blocks until the child writes, and at end of file the partial line is returned without a
    // newline.
    while (read(errFd_, &c, 1) == 1) {
        line.push_back(c);
        if (c == '\n') {
            break;
        }
    }
    return line;
}

std::string ChildWithStderrPipe::readErrToEnd() {
    std::string text;
    char buffer[65536];
    ssize_t got = 0;
    // Returns only when every holder of the write end has closed it.
    while ((got = read(errFd_, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

void ChildWithStderrPipe::sendSignal(int signal) const {
    kill(pid_, signal);
}

int ChildWithStderrPipe::wait() {
    const int status = waitStatus(pid_);
    pid_ = -1;
    return status;
}

} // namespace quarry::cli::test
