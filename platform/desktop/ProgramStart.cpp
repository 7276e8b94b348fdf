#include "platform/desktop/ProgramStart.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quarry {

namespace {

/// What the intermediate process tells the caller through the pipe.
struct SpawnReport {
    int error = 0;
    pid_t pid = -1;
};

/// The spawn attributes and file actions of one start, released with the object.
class SpawnSetup {
public:
    explicit SpawnSetup(const std::string& workingDirectory) {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
        // The program gets a clean signal state and its own session: Quarry's
        // blocked or ignored signals and its terminal's hang-up are not its business.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                   POSIX_SPAWN_SETSID);
        if (!workingDirectory.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions_, workingDirectory.c_str());
        }
        // No descriptor of ours (pipes, sockets, the report pipe) leaks into it.
        posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawnattr_t* attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

/// Reads the whole report; an intermediate process that died before writing one
/// counts as a failed start.
SpawnReport readReport(int fd) {
    SpawnReport report;
    char* at = reinterpret_cast<char*>(&report);
    std::size_t left = sizeof report;
    while (left > 0) {
        const ssize_t got = ::read(fd, at, left);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return {.error = ECHILD, .pid = -1};
        }
        at += got;
        left -= static_cast<std::size_t>(got);
    }
    return report;
}

void waitForIntermediate(pid_t pid) {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

ErrnoOr<pid_t> ProgramStart::start(const std::vector<std::string>& argv,
                                   const std::string& workingDirectory) {
    if (argv.empty() || argv.front().empty()) {
        return ErrnoOr<pid_t>::failure(ENOENT);
    }
    // Everything the intermediate process needs is made before the fork: after it
    // only async-signal-safe work is allowed in a threaded program.
    std::vector<char*> words;
    words.reserve(argv.size() + 1);
    for (const std::string& word : argv) {
        words.push_back(const_cast<char*>(word.c_str()));
    }
    words.push_back(nullptr);
    const SpawnSetup setup(workingDirectory);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return ErrnoOr<pid_t>::failure(errno);
    }
    // An intermediate process starts the program and ends at once, so the program is
    // handed to init (or the session's subreaper) and never becomes our zombie.
    // posix_spawnp itself returns only after the exec succeeded or with its error.
    const pid_t intermediate = ::fork();
    if (intermediate < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return ErrnoOr<pid_t>::failure(error);
    }
    if (intermediate == 0) {
        ::close(report[0]);
        SpawnReport result;
        result.error = ::posix_spawnp(&result.pid, words[0], setup.actions(), setup.attributes(),
                                      words.data(), environ);
        [[maybe_unused]] const ssize_t written = ::write(report[1], &result, sizeof result);
        ::_exit(0);
    }
    ::close(report[1]);
    const SpawnReport result = readReport(report[0]);
    ::close(report[0]);
    waitForIntermediate(intermediate);
    if (result.error != 0) {
        return ErrnoOr<pid_t>::failure(result.error);
    }
    return result.pid;
}

} // namespace quarry
