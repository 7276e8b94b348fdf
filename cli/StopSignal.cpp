#include "cli/StopSignal.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quarry::cli {

namespace {

constexpr char stopByte = 'S';
constexpr char endByte = 'E';

// Plain lock-free atomics: the only state a signal handler may touch.
std::atomic<int> wakeWriteFd{-1};
std::atomic<bool> signalReceived{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

int wakeReadFd = -1;
struct sigaction previousInt {};
struct sigaction previousTerm {};

extern "C" void onStopSignal(int /*signal*/) {
    const int savedErrno = errno;
    signalReceived.store(true);
    const int fd = wakeWriteFd.load();
    if (fd >= 0) {
        // A full pipe already holds a wake-up; nothing is lost.
        [[maybe_unused]] const ssize_t ignored = ::write(fd, &stopByte, 1);
    }
    errno = savedErrno;
}

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

StopSignal::StopSignal() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    wakeReadFd = fds[0];
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    wakeWriteFd.store(fds[1]);

    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the wait on the pipe returns with EINTR and looks again,
    // which also lets runtimes that defer handlers (sanitizers) run it at once.
    // Only the waiting thread takes these signals, so no other call is cut short.
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGINT, &action, &previousInt);
    ::sigaction(SIGTERM, &action, &previousTerm);
}

StopSignal::~StopSignal() {
    ::sigaction(SIGINT, &previousInt, nullptr);
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    const int writeFd = wakeWriteFd.exchange(-1);
    if (writeFd >= 0) {
        ::close(writeFd);
        ::close(wakeReadFd);
        wakeReadFd = -1;
    }
}

StopSignal::Event StopSignal::wait() {
    for (;;) {
        char byte = 0;
        const ssize_t got = wakeReadFd >= 0 ? ::read(wakeReadFd, &byte, 1) : -1;
        if (got == 1) {
            return byte == endByte ? Event::RunEnded : Event::StopAsked;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Without a pipe there is nothing to wait on but the run's end.
        return Event::RunEnded;
    }
}

void StopSignal::notifyRunEnded() {
    const int fd = wakeWriteFd.load();
    if (fd >= 0) {
        while (::write(fd, &endByte, 1) < 0 && errno == EINTR) {
        }
    }
}

bool StopSignal::received() {
    return signalReceived.load();
}

StopSignal::Blocker::Blocker() {
    const sigset_t set = stopSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignal::Blocker::~Blocker() {
    const sigset_t set = stopSignals();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace quarry::cli
