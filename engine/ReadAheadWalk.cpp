#include "engine/ReadAheadWalk.h"

#include "engine/FileTester.h"
#include "engine/ResultRecord.h"
#include "engine/RunTexts.h"
#include "engine/SubdirectoryOpener.h"
#include "engine/WildcardPattern.h"
#include "platform/posix/Directory.h"
#include "platform/posix/DirectoryListing.h"
#include "platform/posix/ThreadPriority.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <list>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace quarry {

namespace {

// Levels that keep their directory open for as long as the walk is below
// them. A deeper directory gives its descriptor up whenever no piece of work
// needs it, and opens it again by path for its next subdirectory, so a tree
// thousands of levels deep needs neither thousands of descriptors nor
// thousands of buffers.
constexpr std::size_t HeldLevels = 64;

// How many pieces of work the helpers may look ahead of the walk. Each holds
// at most one listing or the records of one range of entries. Measured on
// /usr: 64 keeps a search's peak memory within 1.4 times one thread's, and
// cold searches gain nothing from more.
constexpr std::size_t Lookahead = 64;

// Entries in one piece of a directory's files: small where each file costs
// a read of its contents, so that a large directory is shared out.
constexpr std::uint32_t EntriesPerPieceWithText = 16;
constexpr std::uint32_t EntriesPerPiece = 256;

// Subdirectories put in line at once when a directory is listed; the rest
// follow one by one. A level below HeldLevels never does: each waiting
// subdirectory would hold its parent's descriptor.
constexpr std::size_t SubdirectoriesAtOnce = 64;

// How long a thread that has nothing to do looks for work before it sleeps:
// most waits are shorter, and a wake-up costs more than the wait.
constexpr auto SpinTime = std::chrono::microseconds(50);

// Pieces between two looks at whether the reads wait on the disk, and the
// share of them that must have waited for every helper to stay at work.
constexpr unsigned PiecesPerLook = 32;
constexpr unsigned WaitedShareForAllHelpers = 8; // one in eight

constexpr std::uint32_t NoIndex = std::numeric_limits<std::uint32_t>::max();

/// How often this thread has gone to sleep so far: in a piece of work, only
/// while it waited for the disk.
long voluntarySwitches() noexcept {
    rusage usage{};
    return ::getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : 0;
}

/// A file to report: a match, or a file whose text could not be read.
struct Shown {
    std::uint32_t index = 0; ///< in its directory's listing
    bool match = false;
    int textError = 0; ///< the errno of the failed read, or 0
    ResultRecord record;
};

/// A file whose facts could not be read: the run fails there.
struct Failure {
    std::uint32_t index = NoIndex;
    int error = 0;
    bool failed() const noexcept { return index != NoIndex; }
};

/// One directory of the walk.
struct Node {
    std::shared_ptr<Node> parent; ///< until the directory is open
    std::string path;             ///< ending in '/'
    std::size_t depth = 0;
    std::uint32_t indexInParent = 0;
    posix::Directory dir;
    posix::DirectoryListing listing;
    Entering entering = Entering::Skip;

    // Under the walk's mutex: pieces of work that will still use dir.
    int dirUsers = 0;
    // The next entry to look at for a subdirectory: the one piece that
    // steps through them has it.
    std::size_t nextChild = 0;
    // The walk's own: the hidden and system files, reported after the rest.
    std::vector<Shown> later;
    Failure laterFailure;
};

enum class Job : std::uint8_t {
    List,     ///< open the directory and read its listing
    Files,    ///< test a range of its entries
    Children, ///< find its next subdirectory to go into
};

enum class Progress : std::uint8_t { Waiting, Taken, Done };

/// A piece of work, in the walk's order.
struct Item {
    Job job = Job::List;
    Progress progress = Progress::Waiting;
    std::shared_ptr<Node> node;
    std::uint32_t begin = 0; ///< Files: the first entry
    std::uint32_t end = 0;   ///< Files: past the last entry
    bool lastFiles = false;  ///< the directory's last range of files (List: all of them)
    /// List and Children: the subdirectories found, in order; after the last,
    /// the one piece that steps through the rest goes on from nextChild.
    std::vector<std::uint32_t> subdirectories;

    // The files tested, by Files, or by List for a small directory.
    bool filesTested = false;
    std::vector<Shown> first; ///< shown files that are neither hidden nor system
    std::vector<Shown> later; ///< hidden and system ones, reported after
    Failure failure;          ///< a file among the others whose facts failed
    Failure laterFailure;     ///< a dot-name whose facts failed
};

Item listing(std::shared_ptr<Node> node) {
    Item item;
    item.job = Job::List;
    item.node = std::move(node);
    return item;
}

Item files(std::shared_ptr<Node> node, std::uint32_t begin, std::uint32_t end, bool last) {
    Item item;
    item.job = Job::Files;
    item.node = std::move(node);
    item.begin = begin;
    item.end = end;
    item.lastFiles = last;
    return item;
}

Item nextSubdirectory(std::shared_ptr<Node> node) {
    Item item;
    item.job = Job::Children;
    item.node = std::move(node);
    return item;
}

using Items = std::list<Item>;

/// What each reading thread keeps for itself.
struct Reader {
    Reader(const SearchCriteria& criteria, RecordContent content, RunState& state)
        : tester(criteria, content, state), watch(state.reads.addSlot()) {}
    FileTester tester;
    SubdirectoryOpener opener;
    ReadWatch::Slot& watch; ///< where the thread is, for a look from another thread
};

} // namespace

struct ReadAheadWalk::Impl {
    Impl(const SearchCriteria& searchCriteria, SearchObserver& runObserver, RunState& runState,
         RecordContent recordContent, PriorityClass threadPriority)
        : criteria(searchCriteria), observer(runObserver), state(runState), content(recordContent),
          priority(threadPriority), wantsProgress(runObserver.wantsProgress()),
          walkReader(searchCriteria, recordContent, runState),
          entriesPerPiece(searchCriteria.text.enabled && !searchCriteria.text.text.empty()
                              ? EntriesPerPieceWithText
                              : EntriesPerPiece) {}

    const SearchCriteria& criteria;
    SearchObserver& observer;
    RunState& state;
    RecordContent content;
    PriorityClass priority;
    bool wantsProgress;
    Reader walkReader;
    std::uint32_t entriesPerPiece;

    // Set before a search starts, read by every thread during it.
    WildcardPattern pattern{""};
    bool includeSubdirectories = true;
    FileSystemId startFileSystem;

    std::mutex mutex;
    std::condition_variable workCv; ///< helpers wait for work
    std::condition_variable doneCv; ///< the walk waits for its next piece
    std::condition_variable restCv; ///< helpers beyond the limit wait to be let in
    Items items;                    ///< what is left of the walk, in its order
    unsigned working = 0;           ///< pieces taken and not yet done
    std::size_t waiting = 0;        ///< pieces no thread has taken yet
    unsigned idleHelpers = 0;
    /// Pieces the walk has handed out since helpers went idle with work
    /// waiting beyond the look-ahead: they are woken once for a batch of them.
    std::size_t movedSinceIdle = 0;
    bool blockedByLookahead = false;
    std::atomic<std::uint64_t> finished{0}; ///< pieces done so far, to spin on
    bool searching = false;                 ///< helpers may take pieces
    bool quit = false;
    /// Helpers that may work at once. All of them while reads wait on the
    /// disk, which answers many requests at once; a tree in the page cache
    /// keeps the processors busy with fewer, and more would only queue for
    /// them, ahead of the window's own thread.
    unsigned helperCount = 0;
    unsigned helperLimit = 0;
    unsigned warmHelperLimit = 1;
    unsigned busyHelpers = 0;
    unsigned piecesLooked = 0;
    unsigned piecesWaited = 0;
    std::vector<std::thread> helpers;
    /// Made on the walk's thread before the helpers start: a reader's clock
    /// reads the time zone when it is made.
    std::deque<Reader> helperReaders;

    void helperLoop(Reader& reader);
    Items::iterator firstWaiting();
    void insertWaiting(Items::iterator before, Item item);
    void take(Items::iterator it);
    bool mayTakeMore() const;
    void run(Item& item, Reader& reader);
    [[nodiscard]] bool runWaited(Item& item, Reader& reader);
    void finish(Items::iterator it);
    void notePiece(bool waited);

    void listDirectory(Item& item, Reader& reader);
    void testFiles(Item& item, Reader& reader, std::uint32_t begin, std::uint32_t end);
    void findSubdirectories(Item& item, Reader& reader, std::size_t most);
    void findSubdirectory(Item& item, Reader& reader);
    void insertSubdirectories(Items::iterator it);
    bool spinUntilFinished(std::uint64_t seen);
    void wakeHelpersBlockedByLookahead();
    void afterListing(Items::iterator it);
    void afterFiles(Items::iterator it);
    void afterSubdirectory(Items::iterator it);
    void releaseDir(Node& node);

    SearchOutcome consume();
    SearchOutcome deliver(Item& item);
    SearchOutcome deliverFiles(Item& item);
    SearchOutcome deliverLater(Node& node);
    SearchOutcome report(Shown& shown, const std::string& directory);
    SearchOutcome fail(const Node& node, const Failure& failure);
};

ReadAheadWalk::ReadAheadWalk(const SearchCriteria& criteria, SearchObserver& observer,
                             RunState& state, RecordContent content, PriorityClass priority,
                             unsigned helpers)
    : impl_(std::make_unique<Impl>(criteria, observer, state, content, priority)) {
    // Set before any helper runs; fewer helpers than asked for only leave it high.
    impl_->helperCount = helpers;
    impl_->helperLimit = helpers;
    // The walk's own thread reads too.
    impl_->warmHelperLimit = std::max(1U, posix::usableProcessors() - 1);
    for (unsigned i = 0; i < helpers; ++i) {
        Reader& reader = impl_->helperReaders.emplace_back(criteria, content, state);
        try {
            impl_->helpers.emplace_back(
                [impl = impl_.get(), &reader] { impl->helperLoop(reader); });
        } catch (const std::system_error&) {
            break; // fewer helpers: the walk reads the rest itself
        }
    }
}

ReadAheadWalk::~ReadAheadWalk() {
    {
        const std::lock_guard lock(impl_->mutex);
        impl_->quit = true;
    }
    impl_->workCv.notify_all();
    impl_->restCv.notify_all();
    for (std::thread& helper : impl_->helpers)
        helper.join();
}

SearchOutcome ReadAheadWalk::search(const std::string& directory, std::string_view pattern,
                                    bool includeSubdirectories) {
    Impl& walk = *impl_;
    walk.pattern = WildcardPattern(pattern);
    walk.includeSubdirectories = includeSubdirectories;
    auto root = std::make_shared<Node>();
    root->path = directory;
    {
        const std::lock_guard lock(walk.mutex);
        walk.insertWaiting(walk.items.end(), listing(std::move(root)));
        walk.searching = true;
    }
    walk.workCv.notify_all();

    const SearchOutcome outcome = walk.consume();

    // Whatever the outcome, no helper may still look at this tree once the
    // pieces go.
    std::unique_lock lock(walk.mutex);
    walk.searching = false;
    walk.doneCv.wait(lock, [&] { return walk.working == 0; });
    Items left = std::move(walk.items);
    walk.items.clear();
    walk.waiting = 0;
    lock.unlock();
    left.clear(); // closes the directories still open, outside the lock
    return outcome;
}

// ---- the helpers -----------------------------------------------------------

void ReadAheadWalk::Impl::helperLoop(Reader& reader) {
    // Every helper asks for the priority itself: what a new thread inherits
    // differs between its parts (nice, I/O class). A refusal was reported
    // by the walk's own thread already.
    (void)posix::setThreadPriority(priority);
    ::pthread_setname_np(::pthread_self(), ReadAheadHelperName);
    std::unique_lock lock(mutex);
    for (;;) {
        if (quit)
            return;
        if (!mayTakeMore()) {
            restCv.wait(lock);
            continue;
        }
        const auto it = searching ? firstWaiting() : items.end();
        if (it == items.end()) {
            const std::uint64_t seen = finished.load();
            lock.unlock();
            const bool moved = spinUntilFinished(seen);
            lock.lock();
            // A piece done since the spin ended may have left work too.
            if (moved || finished.load() != seen || quit)
                continue;
            ++idleHelpers;
            workCv.wait(lock);
            --idleHelpers;
            continue;
        }
        take(it);
        ++busyHelpers;
        lock.unlock();
        const bool waited = runWaited(*it, reader);
        lock.lock();
        --busyHelpers;
        finish(it);
        notePiece(waited);
    }
}

// Under the mutex.
bool ReadAheadWalk::Impl::mayTakeMore() const {
    return busyHelpers < helperLimit;
}

// Outside the mutex: runs the piece and returns whether the thread slept in
// it, which in a piece of work means it waited for the disk.
bool ReadAheadWalk::Impl::runWaited(Item& item, Reader& reader) {
    const long before = voluntarySwitches();
    run(item, reader);
    return voluntarySwitches() != before;
}

// Under the mutex: every few pieces, sets how many helpers may work at once
// from how many of the last pieces waited for the disk.
void ReadAheadWalk::Impl::notePiece(bool waited) {
    ++piecesLooked;
    piecesWaited += waited ? 1 : 0;
    if (piecesLooked < PiecesPerLook)
        return;
    const unsigned limit = piecesWaited * WaitedShareForAllHelpers >= piecesLooked
                               ? helperCount
                               : std::min(helperCount, warmHelperLimit);
    piecesLooked = 0;
    piecesWaited = 0;
    if (limit > helperLimit)
        restCv.notify_all();
    helperLimit = limit;
}

// The first piece no thread has taken, within the look-ahead.
Items::iterator ReadAheadWalk::Impl::firstWaiting() {
    if (waiting == 0 || state.stopping())
        return items.end();
    std::size_t looked = 0;
    for (auto it = items.begin(); it != items.end(); ++it, ++looked) {
        if (looked == Lookahead) {
            if (!blockedByLookahead)
                movedSinceIdle = 0;
            blockedByLookahead = true;
            return items.end();
        }
        if (it->progress == Progress::Waiting)
            return it;
    }
    return items.end();
}

// Outside the mutex: whether another piece was done within the spin time.
bool ReadAheadWalk::Impl::spinUntilFinished(std::uint64_t seen) {
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    do {
        for (int i = 0; i < 32; ++i) {
            if (finished.load(std::memory_order_relaxed) != seen)
                return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

void ReadAheadWalk::Impl::insertWaiting(Items::iterator before, Item item) {
    items.insert(before, std::move(item));
    ++waiting;
}

// Under the mutex. A long range of files is split, so that the rest can go
// to another thread.
void ReadAheadWalk::Impl::take(Items::iterator it) {
    Item& item = *it;
    item.progress = Progress::Taken;
    ++working;
    --waiting;
    switch (item.job) {
    case Job::List:
        break;
    case Job::Files:
        if (item.end - item.begin > entriesPerPiece) {
            Item rest = files(item.node, item.begin + entriesPerPiece, item.end, item.lastFiles);
            item.end = rest.begin;
            item.lastFiles = false;
            ++item.node->dirUsers;
            insertWaiting(std::next(it), std::move(rest));
            if (idleHelpers > 0)
                workCv.notify_one();
        }
        break;
    case Job::Children:
        ++item.node->dirUsers;
        break;
    }
}

void ReadAheadWalk::Impl::run(Item& item, Reader& reader) {
    reader.opener.stayOn(startFileSystem);
    reader.watch.enter(item.node->path);
    switch (item.job) {
    case Job::List:
        listDirectory(item, reader);
        break;
    case Job::Files:
        testFiles(item, reader, item.begin, item.end);
        break;
    case Job::Children:
        findSubdirectory(item, reader);
        break;
    }
    reader.watch.idle();
}

void ReadAheadWalk::Impl::listDirectory(Item& item, Reader& reader) {
    Node& node = *item.node;
    if (node.parent) {
        const Node& parent = *node.parent;
        node.entering = reader.opener.open(parent.dir, parent.path, parent.listing,
                                           parent.listing.entries()[node.indexInParent], node.dir);
    } else {
        node.entering = node.dir.open(node.path) == 0 ? Entering::Enter : Entering::Skip;
    }
    if (node.entering != Entering::Enter)
        return;
    // A read that fails midway leaves the entries read so far; so does a
    // stop, which the walk then sees.
    (void)node.dir.read(node.listing, &state.stopRequested);
    // A small directory is done whole by whoever lists it: one piece instead
    // of three.
    const std::size_t size = node.listing.size();
    if (size <= entriesPerPiece) {
        testFiles(item, reader, 0, static_cast<std::uint32_t>(size));
        item.lastFiles = true;
    }
    if (includeSubdirectories)
        findSubdirectories(item, reader, node.depth < HeldLevels ? SubdirectoriesAtOnce : 1);
}

// The next subdirectories of item's directory to go into, at most `most`.
void ReadAheadWalk::Impl::findSubdirectories(Item& item, Reader& reader, std::size_t most) {
    Node& node = *item.node;
    const std::size_t size = node.listing.size();
    while (item.subdirectories.size() < most && node.nextChild < size) {
        reader.watch.step();
        const std::size_t found =
            reader.opener.nextSubdirectory(node.dir, node.listing, node.nextChild);
        if (found < size)
            item.subdirectories.push_back(static_cast<std::uint32_t>(found));
        node.nextChild = found < size ? found + 1 : size;
    }
}

// Tests every candidate of the range. A failure among the files that are
// neither hidden nor system ends the range, as it ends the walk there; a
// dot-name's failure only ends the dot-names, which come after all the rest.
void ReadAheadWalk::Impl::testFiles(Item& item, Reader& reader, std::uint32_t begin,
                                    std::uint32_t end) {
    const Node& node = *item.node;
    const ListedDirectory where{node.dir, node.path, node.listing};
    const auto& entries = node.listing.entries();
    item.filesTested = true;
    for (std::uint32_t i = begin; i < end; ++i) {
        if (state.stopping())
            return;
        const auto& entry = entries[i];
        const std::string_view name = node.listing.name(entry);
        const bool dotName = isDotName(name);
        if (!posix::mayBeRegularFile(entry) || (dotName && item.laterFailure.failed()) ||
            !pattern.matches(name))
            continue;
        reader.watch.step();
        const FileVerdict verdict = reader.tester.test(where, i);
        if (verdict.gathered == FileVerdict::Gathered::Failed) {
            (dotName ? item.laterFailure : item.failure) = {i, verdict.error};
            if (dotName)
                continue;
            return;
        }
        if (!verdict.shown())
            continue;
        const FileFacts& facts = reader.tester.facts();
        Shown shown{i, verdict.match, verdict.textError ? facts.textError : 0,
                    makeResultRecord(facts, content)};
        (dotName || verdict.hiddenOrSystem ? item.later : item.first).push_back(std::move(shown));
    }
}

// A directory given up on the way down is opened again by path; one that is
// gone or has moved to another file system has no more subdirectories.
void ReadAheadWalk::Impl::findSubdirectory(Item& item, Reader& reader) {
    Node& node = *item.node;
    const std::size_t size = node.listing.size();
    if (!node.dir.isOpen() && node.nextChild < size) {
        if (node.dir.open(node.path) != 0 || !reader.opener.sameFileSystem(node.dir)) {
            node.dir.close();
            node.nextChild = size;
        }
    }
    findSubdirectories(item, reader, node.depth < HeldLevels ? SubdirectoriesAtOnce : 1);
}

// Under the mutex: the piece is done, and the pieces it leads to take its
// place in the order.
void ReadAheadWalk::Impl::finish(Items::iterator it) {
    switch (it->job) {
    case Job::List:
        afterListing(it);
        break;
    case Job::Files:
        afterFiles(it);
        break;
    case Job::Children:
        afterSubdirectory(it);
        break;
    }
    it->progress = Progress::Done;
    --working;
    finished.fetch_add(1, std::memory_order_relaxed);
    if (it == items.begin() || working == 0)
        doneCv.notify_one();
}

void ReadAheadWalk::Impl::afterListing(Items::iterator it) {
    Node& node = *it->node;
    if (node.parent) {
        releaseDir(*node.parent);
        node.parent.reset();
    } else if (node.entering == Entering::Enter) {
        startFileSystem = SubdirectoryOpener::fileSystemOf(node.dir);
    }
    if (node.entering != Entering::Enter || node.listing.empty())
        return;
    if (!it->filesTested) {
        ++node.dirUsers;
        insertWaiting(std::next(it),
                      files(it->node, 0, static_cast<std::uint32_t>(node.listing.size()), true));
    }
    insertSubdirectories(it);
    if (idleHelpers > 0)
        workCv.notify_all();
}

// Under the mutex: the subdirectories found by the piece at it go in line
// after it (and after the files it put there), each with its own listing to
// read, then the step to the next ones while the directory has more.
void ReadAheadWalk::Impl::insertSubdirectories(Items::iterator it) {
    const std::shared_ptr<Node>& node = it->node;
    auto after = std::next(it);
    while (after != items.end() && after->node == node && after->job == Job::Files)
        ++after;
    for (const std::uint32_t index : it->subdirectories) {
        auto child = std::make_shared<Node>();
        const auto& entry = node->listing.entries()[index];
        child->path.reserve(node->path.size() + entry.nameLength + 1);
        child->path.assign(node->path).append(node->listing.name(entry)).push_back('/');
        child->depth = node->depth + 1;
        child->indexInParent = index;
        child->parent = node;
        ++node->dirUsers;
        insertWaiting(after, listing(std::move(child)));
    }
    if (includeSubdirectories && node->nextChild < node->listing.size())
        insertWaiting(after, nextSubdirectory(node));
}

void ReadAheadWalk::Impl::afterFiles(Items::iterator it) {
    releaseDir(*it->node);
}

void ReadAheadWalk::Impl::afterSubdirectory(Items::iterator it) {
    insertSubdirectories(it);
    if (idleHelpers > 0 && !it->subdirectories.empty())
        workCv.notify_one();
    releaseDir(*it->node);
}

// Under the mutex: one piece less will use node's descriptor. A deep level
// gives it up once none does.
void ReadAheadWalk::Impl::releaseDir(Node& node) {
    if (--node.dirUsers == 0 && node.depth >= HeldLevels)
        node.dir.close();
}

// ---- the walk's own thread ---------------------------------------------------

// Takes the pieces in order; one that no helper has taken yet, the walk
// does itself rather than wait.
SearchOutcome ReadAheadWalk::Impl::consume() {
    for (;;) {
        Item item;
        {
            std::unique_lock lock(mutex);
            if (items.empty())
                return SearchOutcome::Finished;
            const auto head = items.begin();
            while (head->progress != Progress::Done) {
                // While a helper reads the next piece, the walk does one
                // further on rather than sit idle; it waits only when there
                // is nothing left to take.
                const auto next = head->progress == Progress::Waiting ? head : firstWaiting();
                if (next != items.end()) {
                    take(next);
                    lock.unlock();
                    run(*next, walkReader);
                    lock.lock();
                    finish(next);
                    continue;
                }
                const std::uint64_t seen = finished.load();
                lock.unlock();
                const bool moved = spinUntilFinished(seen);
                lock.lock();
                if (!moved && head->progress != Progress::Done)
                    doneCv.wait(lock);
            }
            item = std::move(*head);
            items.pop_front();
            wakeHelpersBlockedByLookahead();
        }
        if (state.stopping())
            return SearchOutcome::Cancelled;
        if (const SearchOutcome outcome = deliver(item); outcome != SearchOutcome::Finished)
            return outcome;
    }
}

// Under the mutex: helpers that went idle because the work waiting lay
// beyond the look-ahead are woken once the walk has moved a good way on, not
// for every piece.
void ReadAheadWalk::Impl::wakeHelpersBlockedByLookahead() {
    if (!blockedByLookahead || idleHelpers == 0)
        return;
    if (++movedSinceIdle < Lookahead / 8)
        return;
    blockedByLookahead = false;
    workCv.notify_all();
}

SearchOutcome ReadAheadWalk::Impl::deliver(Item& item) {
    switch (item.job) {
    case Job::List:
        // Going into a subdirectory shows where the walk is, as the walk on
        // one thread does: the directory it comes from.
        if (item.node->depth > 0 && item.node->entering != Entering::Skip && wantsProgress) {
            const std::string& path = item.node->path;
            const std::size_t parentLength =
                path.rfind('/', path.size() - 2) + 1; // path ends in '/'
            observer.progress(progressText(state.found(), path.substr(0, parentLength)));
        }
        return item.filesTested ? deliverFiles(item) : SearchOutcome::Finished;
    case Job::Files:
        return deliverFiles(item);
    case Job::Children:
        return SearchOutcome::Finished;
    }
    return SearchOutcome::Finished;
}

SearchOutcome ReadAheadWalk::Impl::deliverFiles(Item& item) {
    Node& node = *item.node;
    for (Shown& shown : item.first) {
        if (const SearchOutcome outcome = report(shown, node.path);
            outcome != SearchOutcome::Finished)
            return outcome;
    }
    if (item.failure.failed())
        return fail(node, item.failure);
    std::move(item.later.begin(), item.later.end(), std::back_inserter(node.later));
    if (item.laterFailure.failed() && !node.laterFailure.failed())
        node.laterFailure = item.laterFailure;
    return item.lastFiles ? deliverLater(node) : SearchOutcome::Finished;
}

// The hidden and system files of a directory, up to a dot-name whose facts
// failed.
SearchOutcome ReadAheadWalk::Impl::deliverLater(Node& node) {
    for (Shown& shown : node.later) {
        if (shown.index > node.laterFailure.index)
            break;
        if (const SearchOutcome outcome = report(shown, node.path);
            outcome != SearchOutcome::Finished)
            return outcome;
    }
    node.later.clear();
    node.later.shrink_to_fit();
    if (node.laterFailure.failed())
        return fail(node, node.laterFailure);
    return SearchOutcome::Finished;
}

SearchOutcome ReadAheadWalk::Impl::report(Shown& shown, const std::string& directory) {
    if (shown.textError != 0)
        observer.textError(shown.record.fullPath(), shown.textError);
    if (shown.match) {
        const std::int32_t found = state.countMatch();
        if (wantsProgress)
            observer.progress(progressText(found, directory));
        observer.record(std::move(shown.record));
    }
    return state.stopping() ? SearchOutcome::Cancelled : SearchOutcome::Finished;
}

SearchOutcome ReadAheadWalk::Impl::fail(const Node& node, const Failure& failure) {
    const auto& entry = node.listing.entries()[failure.index];
    observer.factsFailed(std::string(node.path).append(node.listing.name(entry)), failure.error);
    return SearchOutcome::Failed;
}

// Measured on two processors with the page cache dropped: a name search of
// /usr took 3.0-3.3 s with one thread, 1.4-2.2 s with 4, 1.5-1.8 s with 8
// and 1.6-1.8 s with 16; a text search 2.7 s, 1.6-1.8 s, 1.3-1.5 s and
// 1.3 s. Warm, 8 threads cost no more than 4.
unsigned defaultReadThreads() noexcept {
    return std::clamp(posix::usableProcessors() * 4, 4U, 16U);
}

} // namespace quarry
