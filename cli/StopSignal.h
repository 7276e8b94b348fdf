#pragma once

#include <chrono>

namespace quarry::cli {

/// Turns SIGINT and SIGTERM into a stop request. The handler only writes one
/// byte to a pipe (async-signal-safe); the main thread waits on that pipe and
/// asks the search to stop. The handlers stay: a second signal only asks
/// again, so it can never cut short what the program writes on its way out.
/// One instance per process.
class StopSignal {
public:
    /// Installs the handlers with sigaction. Fails quietly: without them,
    /// Ctrl+C simply ends the program.
    StopSignal();
    ~StopSignal(); ///< restores the previous handlers
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    enum class Event { StopAsked, Done, TimedOut };

    /// Blocks until a signal arrives or notifyDone() is called.
    Event wait();
    /// As wait(), for `timeout` at most: TimedOut when neither came by then.
    Event wait(std::chrono::milliseconds timeout);

    /// Wakes wait() with Done: the work waited for (the checks of the start
    /// paths, the run) has ended. Safe from any thread.
    void notifyDone();

    /// True once SIGINT or SIGTERM has arrived.
    static bool received();
    /// The first of them that arrived, 0 before any did.
    static int signalNumber();

    /// Blocks SIGINT and SIGTERM in the calling thread while it lives, so that
    /// threads started meanwhile inherit the mask and the signals reach the
    /// thread that waits for them.
    class Blocker {
    public:
        Blocker();
        ~Blocker();
        Blocker(const Blocker&) = delete;
        Blocker& operator=(const Blocker&) = delete;
    };
};

} // namespace quarry::cli
