#include "cli/StopSignal.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace quarry::cli {

namespace {

constexpr char stopByte = 'S';
constexpr char endByte = 'E';

// Plain lock-free atomics: the only state a signal handler may touch.
std::atomic<int> wakeWriteFd{-1};
std::atomic<int> firstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

int wakeReadFd = -1;
struct sigaction previousInt {};
struct sigaction previousTerm {};

extern "C" void onStopSignal(int signal) {
    const int savedErrno = errno;
    int none = 0;
    firstSignal.compare_exchange_strong(none, signal);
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
    action.sa_flags = 0;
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
    return wait(std::chrono::milliseconds(-1));
}

StopSignal::Event StopSignal::wait(std::chrono::milliseconds timeout) {
    // Without a pipe there is nothing to wait on but the work itself.
    if (wakeReadFd < 0) {
        return Event::Done;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int waitMs = -1;
        if (timeout.count() >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            waitMs = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        }
        pollfd wake{wakeReadFd, POLLIN, 0};
        const int ready = ::poll(&wake, 1, waitMs);
        if (ready == 0) {
            return Event::TimedOut;
        }
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Event::Done;
        }
        char byte = 0;
        const ssize_t got = ::read(wakeReadFd, &byte, 1);
        if (got == 1) {
            return byte == endByte ? Event::Done : Event::StopAsked;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return Event::Done;
    }
}

void StopSignal::notifyDone() {
    const int fd = wakeWriteFd.load();
    if (fd >= 0) {
        while (::write(fd, &endByte, 1) < 0 && errno == EINTR) {
        }
    }
}

bool StopSignal::received() {
    return firstSignal.load() != 0;
}

int StopSignal::signalNumber() {
    return firstSignal.load();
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
