#pragma once

#include "engine/Mutex.h"
#include "engine/MutexLock.h"
#include "engine/PieceRunner.h"
#include "engine/ReadThrottle.h"
#include "engine/RunState.h"
#include "engine/ThreadAnnotations.h"
#include "engine/WalkDirectory.h"
#include "engine/WalkPiece.h"
#include "engine/WalkRules.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>

namespace quarry {

/// The walk's pieces of work, in the order they are reported, and the
/// threads' turns at them.
///
/// A done piece is followed by the pieces it leads to: a directory's List by
/// its Files (when it did not test them itself), then a List for each
/// subdirectory it found, then a Subdirectories piece while the directory
/// has more; a Subdirectories piece likewise by the Lists of those it found
/// and the next step. A long Files piece is split when it is taken, so that
/// the rest can go to another thread.
///
/// Who may take which piece: the walk's thread takes the first piece when no
/// helper has; else, as helpers do, the first waiting piece among the first
/// Lookahead ones. A helper takes one only while the throttle lets it. So a
/// huge directory or a very deep tree costs about what it costs one thread.
///
/// The rule that lets pieces of one directory run at once: of a directory's
/// List and Subdirectories pieces at most one exists at a time, the one that
/// holds the directory's step to subdirectories (its nextSubdirectoryEntry,
/// and the descriptor of a level that gives it up). Every other piece of the
/// directory only reads its listing and descriptor, and holds the descriptor
/// open while it waits and runs. A piece's contents are its taker's while it
/// runs, and the walk's thread's once it is done and out of the list.
class WorkList {
public:
    /// How many pieces the helpers may look ahead of the walk. Each holds at
    /// most one listing or the records of one range of entries. Measured on
    /// /usr: 64 keeps a search's peak memory within 1.4 times one thread's,
    /// and cold searches gain nothing from more.
    static constexpr std::size_t Lookahead = 64;

    WorkList(const RunState& state, const WalkRules& rules, ReadThrottle throttle);
    WorkList(const WorkList&) = delete;
    WorkList& operator=(const WorkList&) = delete;

    /// The walk's thread: a search of root begins; helpers may take pieces.
    void begin(std::shared_ptr<WalkDirectory> root) QUARRY_EXCLUDES(mutex_);
    /// The walk's thread: the first piece, once it is done, out of the list;
    /// nullopt when none is left. Meanwhile it runs pieces itself with
    /// runner: the first one when no helper has taken it, else one further
    /// on rather than sit idle; it waits only when there is nothing to take.
    std::optional<WalkPiece> nextDone(PieceRunner& runner) QUARRY_EXCLUDES(mutex_);
    /// The walk's thread: the search is over. Returns once no helper runs a
    /// piece; the pieces left go, and their directories close.
    void end() QUARRY_EXCLUDES(mutex_);

    /// A helper's whole life: takes pieces and runs them with runner, until
    /// quit().
    void serve(PieceRunner& runner) QUARRY_EXCLUDES(mutex_);
    /// Makes every helper's serve() return.
    void quit() QUARRY_EXCLUDES(mutex_);

private:
    enum class PieceState : std::uint8_t { Waiting, Taken, Done };
    struct Entry {
        PieceState state = PieceState::Waiting;
        WalkPiece piece;
    };
    using Entries = std::list<Entry>;

    Entries::iterator firstWaiting() QUARRY_REQUIRES(mutex_);
    void insertWaiting(Entries::iterator before, WalkPiece piece) QUARRY_REQUIRES(mutex_);
    void take(Entries::iterator it) QUARRY_REQUIRES(mutex_);
    void finish(Entries::iterator it) QUARRY_REQUIRES(mutex_);
    void afterList(Entries::iterator it) QUARRY_REQUIRES(mutex_);
    void afterSubdirectories(Entries::iterator it) QUARRY_REQUIRES(mutex_);
    void queueSubdirectories(Entries::iterator it) QUARRY_REQUIRES(mutex_);
    void hold(const WalkDirectory& directory) QUARRY_REQUIRES(mutex_);
    void release(WalkDirectory& directory) QUARRY_REQUIRES(mutex_);
    void wakeHelpersBlockedByLookahead() QUARRY_REQUIRES(mutex_);
    /// Without the lock: whether any piece was done within the spin time.
    bool spinUntilAnyPieceDone(std::uint64_t seen) const QUARRY_EXCLUDES(mutex_);

    const RunState& state_;
    const WalkRules& rules_;

    Mutex mutex_;
    std::condition_variable workArrived_;    ///< idle helpers wait for work
    std::condition_variable headDone_;       ///< the walk waits for its next piece
    std::condition_variable throttleOpened_; ///< helpers beyond the limit wait to be let in
    Entries entries_ QUARRY_GUARDED_BY(mutex_);
    std::size_t waiting_ QUARRY_GUARDED_BY(mutex_) = 0; ///< pieces no thread has taken yet
    unsigned running_ QUARRY_GUARDED_BY(mutex_) = 0;    ///< pieces taken and not yet done
    unsigned idleHelpers_ QUARRY_GUARDED_BY(mutex_) = 0;
    /// Pieces the walk has taken out since helpers went idle with work
    /// waiting beyond the look-ahead: they are woken once for a batch of them.
    std::size_t movedSinceBlocked_ QUARRY_GUARDED_BY(mutex_) = 0;
    bool blockedByLookahead_ QUARRY_GUARDED_BY(mutex_) = false;
    bool searching_ QUARRY_GUARDED_BY(mutex_) = false; ///< helpers may take pieces
    bool quit_ QUARRY_GUARDED_BY(mutex_) = false;
    ReadThrottle throttle_ QUARRY_GUARDED_BY(mutex_);
    /// How many pieces hold the descriptor of each directory that gives it
    /// up (WalkDirectory::HeldLevels deep and more); it closes when none does.
    std::unordered_map<const WalkDirectory*, int> deepHolders_ QUARRY_GUARDED_BY(mutex_);

    /// Pieces done so far, to spin on without the lock.
    std::atomic<std::uint64_t> piecesDone_{0};
};

} // namespace quarry
