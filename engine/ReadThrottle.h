#pragma once

namespace quarry {

/// How many helpers may run pieces of the walk at once. All of them while
/// reads wait on the disk, which answers many requests at once; a tree in the
/// page cache keeps the processors busy with fewer, and more would only queue
/// for them, ahead of the window's own thread. Every few pieces it looks at
/// how many of them slept in the kernel (in a piece of work, only a wait for
/// the disk puts a thread to sleep) and sets the limit from that.
///
/// Plain data: the walk's work list guards it with its lock.
class ReadThrottle {
public:
    enum class Mode {
        Measure, ///< the limit follows the reads
        Off,     ///< every helper may always work (for a benchmark)
    };

    /// Pieces between two looks, and the share of them that must have slept
    /// for every helper to stay at work.
    static constexpr unsigned PiecesPerLook = 32;
    static constexpr unsigned SleptShareForAllHelpers = 8; // one in eight

    /// helpers: how many there are; warmLimit: how many may work at once
    /// while the reads do not wait.
    ReadThrottle(unsigned helpers, unsigned warmLimit, Mode mode) noexcept;

    /// Off when the environment says QUARRY_READ_THROTTLE=off, else Measure.
    static Mode modeFromEnvironment() noexcept;

    /// Whether the running thread's sleeps are worth counting.
    bool measures() const noexcept { return mode_ == Mode::Measure; }
    /// How often the calling thread has slept so far (voluntary context
    /// switches); 0 where that cannot be read.
    static long sleepsOfThisThread() noexcept;

    /// Whether one more helper may start a piece now.
    bool mayStartPiece() const noexcept { return busy_ < limit_; }
    void pieceStarted() noexcept { ++busy_; }
    /// A helper's piece is done; slept: whether its thread slept in it.
    /// Returns whether the limit rose, so that helpers held back may start.
    [[nodiscard]] bool pieceEnded(bool slept) noexcept;

    /// How many helpers may work at once now.
    unsigned limit() const noexcept { return limit_; }

private:
    Mode mode_;
    unsigned helpers_;
    unsigned warmLimit_;
    unsigned limit_;
    unsigned busy_ = 0;
    unsigned looked_ = 0;
    unsigned slept_ = 0;
};

} // namespace quarry
