#pragma once

namespace quarry::cli {

/// Turns SIGINT and SIGTERM into a stop request. The handler only writes one
/// byte to a pipe (async-signal-safe); the main thread waits on that pipe and
/// asks the search to stop. The handlers reset themselves, so a second Ctrl+C
/// ends the program at once. One instance per process.
class StopSignal {
public:
    /// Installs the handlers with sigaction. Fails quietly: without them,
    /// Ctrl+C simply ends the program.
    StopSignal();
    ~StopSignal(); ///< restores the previous handlers
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    enum class Event { StopAsked, RunEnded };

    /// Blocks until a signal arrives or notifyRunEnded() is called.
    Event wait();

    /// Wakes wait() with RunEnded; safe from any thread.
    void notifyRunEnded();

    /// True once SIGINT or SIGTERM has arrived.
    static bool received();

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
