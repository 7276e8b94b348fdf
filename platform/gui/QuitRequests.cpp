#include "platform/gui/QuitRequests.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include <QSocketNotifier>

namespace quarry::gui {

namespace {

constexpr std::array QuitSignals{SIGTERM, SIGHUP, SIGINT};

/// Where the signal handler writes; -1 while no instance listens. A handler may only
/// do async-signal-safe things, so it hands the signal number to the event loop
/// through a pipe.
std::atomic<int> writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

std::array<struct sigaction, QuitSignals.size()> previousActions{};

extern "C" void passOnSignal(int signal) {
    const int savedErrno = errno;
    const int fd = writeEnd.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        // A full pipe already holds enough requests; the byte may be dropped.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

void closeQuietly(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace

QuitRequests::QuitRequests(std::function<void(int signal)> onRequest)
    : onRequest_(std::move(onRequest)) {}

QuitRequests::~QuitRequests() {
    stopListening();
}

int QuitRequests::listen() {
    if (isListening()) {
        return 0;
    }
    if (writeEnd.load() >= 0) {
        return EBUSY;
    }
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return errno;
    }
    readEnd_ = ends[0];
    writeEnd.store(ends[1]);

    struct sigaction action {};
    action.sa_handler = passOnSignal;
    ::sigemptyset(&action.sa_mask);
    // Slow system calls on other threads go on after the handler instead of failing.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < QuitSignals.size(); ++i) {
        if (::sigaction(QuitSignals[i], &action, &previousActions[i]) != 0) {
            const int error = errno;
            for (std::size_t j = 0; j < i; ++j) {
                ::sigaction(QuitSignals[j], &previousActions[j], nullptr);
            }
            closeQuietly(std::exchange(readEnd_, -1));
            closeQuietly(writeEnd.exchange(-1));
            return error;
        }
    }
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitRequests::readRequests);
    return 0;
}

void QuitRequests::readRequests() {
    std::array<unsigned char, 16> received{};
    ssize_t got = 0;
    while ((got = ::read(readEnd_, received.data(), received.size())) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            if (onRequest_) {
                onRequest_(received[static_cast<std::size_t>(i)]);
            }
            if (!isListening()) {
                return; // the handler ended the listening
            }
        }
    }
}

void QuitRequests::stopListening() {
    if (!isListening()) {
        return;
    }
    for (std::size_t i = 0; i < QuitSignals.size(); ++i) {
        ::sigaction(QuitSignals[i], &previousActions[i], nullptr);
    }
    delete std::exchange(notifier_, nullptr);
    closeQuietly(writeEnd.exchange(-1));
    closeQuietly(std::exchange(readEnd_, -1));
}

} // namespace quarry::gui
