/*
 * Keeps the walk's pieces in one list, in report order, each marked Waiting, Taken or Done, all
 * under one mutex. begin() queues the root's List. The walk's thread pops finished pieces off the
 * front with nextDone() and runs waiting pieces itself meanwhile, while helpers loop in serve()
 * and take the first waiting piece within the look-ahead. take() and finish() bracket each run:
 * take() splits long Files pieces and holds descriptors, and finish() inserts the follow-on pieces
 * right after the done one and releases its holds. An atomic count of finished pieces lets threads
 * spin without the lock before they sleep, and end() must come only after the walk stops calling
 * nextDone().
 */
#include "engine/WorkList.h"

#include <chrono>
#include <iterator>
#include <thread>
#include <utility>

namespace quarry {

namespace {

// How long a thread that has nothing to do looks for a piece to be done
// before it sleeps: most waits are shorter, and a wake-up costs more than
// the wait.
constexpr auto SpinTime = std::chrono::microseconds(50);

} // namespace

WorkList::WorkList(const RunState& state, const WalkRules& rules, ReadThrottle throttle)
    : state_(state), rules_(rules), throttle_(throttle) {}

void WorkList::begin(std::shared_ptr<WalkDirectory> root) {
    {
        const MutexLock lock(mutex_);
        insertWaiting(entries_.end(), WalkPiece::list(std::move(root)));
        searching_ = true;
    }
    // The notify comes after the lock is dropped, so a woken helper does not block at once on the
    // mutex.
    workArrived_.notify_all();
}

std::optional<WalkPiece> WorkList::nextDone(PieceRunner& runner) {
    MutexLock lock(mutex_);
    if (entries_.empty())
        return std::nullopt;
    const auto head = entries_.begin();
    while (head->state != PieceState::Done) {
        // If a helper already runs the head, the walk works ahead instead of idling;
        // firstWaiting() gives end() when nothing waits within the look-ahead or the run is
        // stopping.
        const auto next = head->state == PieceState::Waiting ? head : firstWaiting();
        if (next != entries_.end()) {
            take(next);
            // The iterator stays valid without the lock because std::list insertions keep
            // iterators valid, and only this thread erases entries (pop_front of a done head, or
            // end()).
            lock.unlock();
            runner.run(next->piece);
            lock.lock();
            finish(next);
            continue;
        }
        // The snapshot is taken under the lock, so a piece finished after this point shows up as a
        // changed count during the spin.
        const std::uint64_t seen = piecesDone_.load();
        lock.unlock();
        const bool moved = spinUntilAnyPieceDone(seen);
        lock.lock();
        // Sleep only when the spin saw nothing finish and the head is still not done; the loop
        // re-checks after any wake-up, since the wait has no predicate.
        if (!moved && head->state != PieceState::Done)
            lock.wait(headDone_);
    }
    std::optional<WalkPiece> done(std::move(head->piece));
    entries_.pop_front();
    // Popping the head slides the look-ahead window on by one piece.
    wakeHelpersBlockedByLookahead();
    return done;
}

void WorkList::end() {
    Entries left;
    {
        MutexLock lock(mutex_);
        searching_ = false;
        // Running pieces hold iterators into entries_ and read their directories, so the list is
        // cleared only once finish() brings running_ to zero and notifies headDone_.
        while (running_ != 0)
            lock.wait(headDone_);
        left = std::move(entries_);
        entries_.clear();
        waiting_ = 0;
        deepHolders_.clear();
    }
    left.clear(); // closes the directories still open, outside the lock
}

void WorkList::serve(PieceRunner& runner) {
    MutexLock lock(mutex_);
    for (;;) {
        if (quit_)
            return;
        if (!throttle_.mayStartPiece()) {
            lock.wait(throttleOpened_);
            continue;
        }
        // Once end() has cleared searching_, helpers take nothing new and only spin or sleep.
        const auto it = searching_ ? firstWaiting() : entries_.end();
        if (it == entries_.end()) {
            const std::uint64_t seen = piecesDone_.load();
            lock.unlock();
            const bool moved = spinUntilAnyPieceDone(seen);
            lock.lock();
            // A piece done since the spin ended may have left work too.
            if (moved || piecesDone_.load() != seen || quit_)
                continue;
            // Producers check this count and skip notifying workArrived_ when no helper is asleep.
            ++idleHelpers_;
            lock.wait(workArrived_);
            --idleHelpers_;
            continue;
        }
        take(it);
        throttle_.pieceStarted();
        const bool measure = throttle_.measures();
        lock.unlock();
        // The thread's sleep count is compared before and after the run to tell the throttle
        // whether this piece slept.
        const long sleepsBefore = measure ? ReadThrottle::sleepsOfThisThread() : 0;
        runner.run(it->piece);
        const bool slept = measure && ReadThrottle::sleepsOfThisThread() != sleepsBefore;
        lock.lock();
        finish(it);
        // Helpers parked on throttleOpened_ are woken only when pieceEnded() reports true.
        if (throttle_.pieceEnded(slept))
            throttleOpened_.notify_all();
    }
}

void WorkList::quit() {
    {
        const MutexLock lock(mutex_);
        quit_ = true;
    }
    workArrived_.notify_all();
    throttleOpened_.notify_all();
}

// The first piece no thread has taken, within the look-ahead.
WorkList::Entries::iterator WorkList::firstWaiting() {
    if (waiting_ == 0 || state_.stopping())
        return entries_.end();
    std::size_t looked = 0;
    for (auto it = entries_.begin(); it != entries_.end(); ++it, ++looked) {
        // With Lookahead 64, if the first 64 entries are all taken or done, no piece is handed
        // out. movedSinceBlocked_ restarts only at the first block, so repeated checks do not
        // reset the count.
        if (looked == Lookahead) {
            if (!blockedByLookahead_)
                movedSinceBlocked_ = 0;
            blockedByLookahead_ = true;
            return entries_.end();
        }
        if (it->state == PieceState::Waiting)
            return it;
    }
    return entries_.end();
}

bool WorkList::spinUntilAnyPieceDone(std::uint64_t seen) const {
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    do {
        // The counter is polled 32 times between each yield and each clock read.
        for (int i = 0; i < 32; ++i) {
            if (piecesDone_.load(std::memory_order_relaxed) != seen)
                return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

void WorkList::insertWaiting(Entries::iterator before, WalkPiece piece) {
    entries_.insert(before, Entry{PieceState::Waiting, std::move(piece)});
    ++waiting_;
}

void WorkList::take(Entries::iterator it) {
    it->state = PieceState::Taken;
    ++running_;
    --waiting_;
    WalkPiece& piece = it->piece;
    switch (piece.kind) {
    case PieceKind::List:
        break;
    case PieceKind::Files:
        // Example: with entriesPerPiece 100 and range 0..250, the taken piece keeps 0..100 and a
        // waiting piece 100..250 goes right after it; taking that one splits it again into
        // 100..200 and 200..250. Only the last part keeps lastFiles.
        if (piece.end - piece.begin > rules_.entriesPerPiece) {
            WalkPiece rest = WalkPiece::files(piece.directory, piece.begin + rules_.entriesPerPiece,
                                              piece.end, piece.lastFiles);
            piece.end = rest.begin;
            piece.lastFiles = false;
            // The split-off piece needs its own hold on the descriptor.
            hold(*piece.directory);
            insertWaiting(std::next(it), std::move(rest));
            if (idleHelpers_ > 0)
                workArrived_.notify_one();
        }
        break;
    case PieceKind::Subdirectories:
        hold(*piece.directory);
        break;
    }
}

// The piece is done, and the pieces it leads to take their place after it.
void WorkList::finish(Entries::iterator it) {
    switch (it->piece.kind) {
    case PieceKind::List:
        afterList(it);
        break;
    case PieceKind::Files:
        release(*it->piece.directory);
        break;
    case PieceKind::Subdirectories:
        afterSubdirectories(it);
        break;
    }
    it->state = PieceState::Done;
    --running_;
    piecesDone_.fetch_add(1, std::memory_order_relaxed);
    // The running_ == 0 case is what end() waits for.
    if (it == entries_.begin() || running_ == 0)
        headDone_.notify_one();
}

void WorkList::afterList(Entries::iterator it) {
    const WalkPiece& piece = it->piece;
    WalkDirectory& directory = *piece.directory;
    // This releases the hold queueSubdirectories() took on the parent for this child's List.
    if (directory.parent) {
        release(*directory.parent);
        directory.parent.reset();
    }
    // A directory that is not entered, or is empty, leads to no further pieces.
    if (directory.entering != Entering::Enter || directory.listing.empty())
        return;
    // When the List already tested the files itself, no Files piece is queued.
    if (!piece.filesTested) {
        hold(directory);
        insertWaiting(std::next(it),
                      WalkPiece::files(piece.directory, 0,
                                       static_cast<std::uint32_t>(directory.listing.size()), true));
    }
    queueSubdirectories(it);
    if (idleHelpers_ > 0)
        workArrived_.notify_all();
}

void WorkList::afterSubdirectories(Entries::iterator it) {
    queueSubdirectories(it);
    if (idleHelpers_ > 0 && !it->piece.subdirectories.empty())
        workArrived_.notify_one();
    release(*it->piece.directory);
}

// The subdirectories found by the piece at it go in line after it (and after
// the Files it put there), each with its own List, then the next step while
// the directory has more.
void WorkList::queueSubdirectories(Entries::iterator it) {
    const std::shared_ptr<WalkDirectory>& directory = it->piece.directory;
    // Children go after the directory's own Files pieces. Each is inserted before the same
    // iterator, so they keep listing order, and the Subdirectories step lands after them all.
    auto after = std::next(it);
    while (after != entries_.end() && after->piece.directory == directory &&
           after->piece.kind == PieceKind::Files)
        ++after;
    for (const std::uint32_t index : it->piece.subdirectories) {
        auto child = std::make_shared<WalkDirectory>();
        const auto& entry = directory->listing.entries()[index];
        child->path.reserve(directory->path.size() + entry.nameLength + 1);
        child->path.assign(directory->path).append(directory->listing.name(entry)).push_back('/');
        child->depth = directory->depth + 1;
        child->indexInParent = index;
        child->fileSystem = directory->fileSystem;
        child->parent = directory;
        hold(*directory);
        insertWaiting(after, WalkPiece::list(std::move(child)));
    }
    if (rules_.includeSubdirectories &&
        directory->nextSubdirectoryEntry < directory->listing.size())
        insertWaiting(after, WalkPiece::subdirectoriesOf(directory));
}

// One piece more holds the directory's descriptor open.
void WorkList::hold(const WalkDirectory& directory) {
    // Levels that keep their descriptor are not counted and are never closed here.
    if (!directory.keepsDescriptor())
        ++deepHolders_[&directory];
}

// One piece less holds the directory's descriptor; a deep level gives it up
// once none does.
void WorkList::release(WalkDirectory& directory) {
    if (directory.keepsDescriptor())
        return;
    const auto holders = deepHolders_.find(&directory);
    // A directory that was never held, or is still held by another piece, stays open.
    if (holders == deepHolders_.end() || --holders->second > 0)
        return;
    deepHolders_.erase(holders);
    directory.dir.close();
}

// Helpers that went idle because the work waiting lay beyond the look-ahead
// are woken once the walk has moved a good way on, not for every piece.
void WorkList::wakeHelpersBlockedByLookahead() {
    if (!blockedByLookahead_ || idleHelpers_ == 0)
        return;
    // With Lookahead 64, helpers are woken after every 8 pops, not after each one.
    if (++movedSinceBlocked_ < Lookahead / 8)
        return;
    blockedByLookahead_ = false;
    workArrived_.notify_all();
}

} // namespace quarry
