/*
 * Starts the stalling FUSE server as a child process mounted on point_ and drives it with signals.
 * SIGUSR1 stalls it and SIGUSR2 resumes it, and each is confirmed by one byte read from the
 * child's standard output through the pipe kept in acknowledgements_. mount() stops at the first
 * step that fails and leaves a sentence in whyUnavailable_, with serverPid_ still -1. The
 * destructor kills the server before detaching the mount, so calls waiting on it fail rather than
 * hang, then reaps the child and closes the pipe.
 */
#include "tests/support/StallingFuseMount.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

// Passed to posix_spawn and posix_spawnp so the server and fusermount3 inherit this process's
// environment.
extern char** environ; // NOLINT: the C library's own name

#ifndef QUARRY_STALLING_FUSE_SERVER
#define QUARRY_STALLING_FUSE_SERVER ""
#endif

namespace quarry::testing {

namespace {

// How long mount() polls the mount table for the server's mount before killing the server.
constexpr auto MountWait = std::chrono::seconds(5);
// How long signalServer waits in poll() for the acknowledgement byte before stall() or resume()
// report false.
constexpr int AcknowledgementWaitMs = 2000;

/// Moves this process into a mount namespace of its own, once: mounts made after it are
/// seen by this process and its children only, and end with them. Only root may, and only
/// while the process has one thread; otherwise mounts stay where every program sees them.
void enterOwnMountNamespace() {
    // A function-local static runs its initialiser on the first call only, so unshare is tried at
    // most once per process and later calls do nothing.
    static const bool entered = [] {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) {
            return false;
        }
        // Without this the namespace's mounts would still reach the one it came from.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    static_cast<void>(entered);
}

/// Whether /proc/self/mountinfo lists a mount on `point` (which holds no character the
/// kernel escapes: temporary folders never do).
bool isMountPoint(const std::string& point) {
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string mountId;
        std::string parentId;
        std::string device;
        std::string root;
        std::string mountPoint;
        // The fifth whitespace-separated field of a mountinfo line is the mount point, and the
        // first four are read only to skip them; in "36 35 98:0 / /tmp/q/mnt rw", it is
        // "/tmp/q/mnt".
        if (fields >> mountId >> parentId >> device >> root >> mountPoint && mountPoint == point) {
            return true;
        }
    }
    return false;
}

/// Runs fusermount3 -uz on `point` and waits for it; the way out for a user who may not
/// unmount by itself.
void fusermountLazily(const std::string& point) {
    std::string program = "fusermount3";
    std::string option = "-uz";
    std::string target = point;
    char* arguments[] = {program.data(), option.data(), target.data(), nullptr};
    pid_t pid = -1;
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, arguments, environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

} // namespace

StallingFuseMount::StallingFuseMount(std::string_view subtype) {
    // The destructor's body unmounts before tree_ is destroyed, so the tree never has to remove a
    // folder that is still a mount point.
    point_ = tree_.dir("mnt");
    mount(subtype);
}

// Here the caller owns the folder, and tree_ only holds the server's error file.
StallingFuseMount::StallingFuseMount(std::string mountPoint, std::string_view subtype)
    : point_(std::move(mountPoint)) {
    mount(subtype);
}

StallingFuseMount::~StallingFuseMount() {
    unmount();
}

std::string StallingFuseMount::path(std::string_view relative) const {
    return point_ + "/" + std::string(relative);
}

void StallingFuseMount::mount(std::string_view subtype) {
    type_ = "fuse." + std::string(subtype);
    const std::string server = QUARRY_STALLING_FUSE_SERVER;
    if (server.empty()) {
        whyUnavailable_ = "the FUSE test server was not built (libfuse3 development files "
                          "were missing when the build was configured)";
        return;
    }
    if (const int device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC); device >= 0) {
        ::close(device);
    } else {
        whyUnavailable_ = std::string("/dev/fuse cannot be used here: ") + std::strerror(errno);
        return;
    }
    // Entered before spawning, so the server starts inside the same private namespace and its
    // mount stays in it.
    enterOwnMountNamespace();

    int output[2] = {-1, -1};
    // O_CLOEXEC keeps both ends out of the server, except the write end that dup2 places on its
    // standard output.
    if (::pipe2(output, O_CLOEXEC) != 0) {
        whyUnavailable_ = std::string("no pipe to the FUSE test server: ") + std::strerror(errno);
        return;
    }
    const std::string errorsPath = tree_.path("server-errors");
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = server;
    std::string optionFlag = "-o";
    std::string options = "fsname=quarry-test,subtype=" + std::string(subtype);
    std::string target = point_;
    // The server gets the mount point first, then "-o fsname=quarry-test,subtype=<subtype>"; for
    // the subtype "quarrytest" the mount table lists the type "fuse.quarrytest", matching type_.
    char* arguments[] = {program.data(), target.data(), optionFlag.data(), options.data(), nullptr};
    pid_t pid = -1;
    // posix_spawn returns an error number rather than setting errno, hence strerror(spawned)
    // below.
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        whyUnavailable_ =
            "the FUSE test server " + server + " did not start: " + std::strerror(spawned);
        return;
    }
    // From here on the object owns the read end, and unmount() closes it even when the wait below
    // fails.
    acknowledgements_ = output[0];

    const auto deadline = std::chrono::steady_clock::now() + MountWait;
    while (!isMountPoint(point_)) {
        int status = 0;
        // WNOHANG reaps a server that exited without mounting, and serverPid_ stays -1.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            whyUnavailable_ = "the FUSE test server could not mount: " + serverErrors();
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            whyUnavailable_ =
                "the FUSE test file system was not mounted within five seconds: " + serverErrors();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    serverPid_ = pid;
}

bool StallingFuseMount::stall() {
    return signalServer(SIGUSR1, 's');
}

bool StallingFuseMount::resume() {
    return signalServer(SIGUSR2, 'r');
}

bool StallingFuseMount::signalServer(int signalNumber, char acknowledgement) {
    if (!mounted() || ::kill(serverPid_, signalNumber) != 0) {
        return false;
    }
    // The server writes its byte from its signal handler; poll bounds the wait to
    // AcknowledgementWaitMs instead of blocking on a silent server.
    pollfd waiting{.fd = acknowledgements_, .events = POLLIN, .revents = 0};
    char answer = 0;
    return ::poll(&waiting, 1, AcknowledgementWaitMs) == 1 &&
           ::read(acknowledgements_, &answer, 1) == 1 && answer == acknowledgement;
}

void StallingFuseMount::unmount() {
    if (serverPid_ > 0) {
        // A dead server fails every call that waits on it: nothing stays stuck.
        ::kill(serverPid_, SIGKILL);
        // A lazy detach needs the right to unmount, and when the kernel refuses it, fusermount3 is
        // asked instead.
        if (::umount2(point_.c_str(), MNT_DETACH) != 0) {
            fusermountLazily(point_);
        }
        // Resetting serverPid_ to -1 after the reap makes a second call, or mounted(), see no
        // server.
        int status = 0;
        ::waitpid(serverPid_, &status, 0);
        serverPid_ = -1;
    }
    if (acknowledgements_ >= 0) {
        ::close(acknowledgements_);
        acknowledgements_ = -1;
    }
}

std::string StallingFuseMount::serverErrors() const {
    std::ifstream file(tree_.path("server-errors"));
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Trailing newlines and spaces are dropped so the text can end a sentence; "fuse: device not
    // found\n" becomes "fuse: device not found".
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text.empty() ? std::string("it said nothing") : text;
}

} // namespace quarry::testing
