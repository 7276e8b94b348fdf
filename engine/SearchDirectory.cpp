#include "engine/SearchDirectory.h"

#include "engine/FileChecks.h"
#include "engine/ResultRecord.h"
#include "engine/RunTexts.h"
#include "platform/posix/DosAttrib.h"
#include "platform/posix/FileAttributes.h"
#include "platform/posix/ThreadPriority.h"

#include <cerrno>
#include <sys/stat.h>

namespace quarry {

namespace {

// Levels that keep their directory open while the walk is below them. Deeper
// ones give their descriptor (and its read buffer) up and open it again by
// path when the walk comes back, so a tree thousands of levels deep needs
// neither thousands of descriptors nor thousands of buffers.
constexpr std::size_t HeldLevels = 64;

// The fewest candidates for which a directory's xattrs are worth handing to
// the second thread: below, handing over costs more than it saves.
constexpr std::size_t MinimumPrefetch = 4;

// Whether the listing holds at least `wanted` candidates of the pattern.
bool holdsCandidates(const posix::DirectoryListing& listing, const WildcardPattern& pattern,
                     std::size_t wanted) {
    std::size_t found = 0;
    for (const posix::DirectoryEntry& entry : listing.entries()) {
        if (found == wanted)
            return true;
        if (posix::mayBeRegularFile(entry) && pattern.matches(listing.name(entry)))
            ++found;
    }
    return found == wanted;
}

// Whether every file that matches the name pattern passes all tests, and so
// is shown with its xattrs.
bool everyCandidateShown(const SearchCriteria& criteria) {
    return !criteria.date.enabled && !criteria.time.enabled && !criteria.size.enabled &&
           !(criteria.text.enabled && !criteria.text.text.empty());
}

bool secondThreadWanted(XattrReading reading) {
    switch (reading) {
    case XattrReading::Automatic:
        return posix::usableProcessors() > 1;
    case XattrReading::WalkThread:
        return false;
    case XattrReading::SecondThread:
        return true;
    }
    return false;
}

} // namespace

SearchDirectory::SearchDirectory(const SearchCriteria& criteria, SearchObserver& observer,
                                 RunState& state, RecordContent content, XattrReading xattrReading)
    : criteria_(criteria), observer_(observer), state_(state), watch_(state.reads.addSlot()),
      tester_(criteria, content, state), wantsProgress_(observer.wantsProgress()),
      content_(content), xattrReading_(xattrReading) {}

SearchDirectory::~SearchDirectory() = default;

SearchDirectory::Frame& SearchDirectory::frame(std::size_t depth) {
    // A deque keeps references to the frames above valid while it grows.
    if (depth == frames_.size())
        frames_.emplace_back();
    return frames_[depth];
}

void SearchDirectory::closeFrame(std::size_t depth) {
    Frame& f = frames_[depth];
    if (depth >= HeldLevels)
        f.dir = posix::Directory{}; // frees the read buffer too
    else
        f.dir.close();
    f.released = false;
}

SearchOutcome SearchDirectory::search(const std::string& directory, std::string_view pattern,
                                      bool includeSubdirectories) {
    pattern_ = WildcardPattern(pattern);
    prefetchXattrs_ = secondThreadWanted(xattrReading_) &&
                      (tester_.xattrsDecide() ||
                       (content_ == RecordContent::AllColumns && everyCandidateShown(criteria_)));
    includeSubdirectories_ = includeSubdirectories;
    const SearchOutcome outcome = walk(directory);
    for (std::size_t depth = 0; depth < frames_.size(); ++depth)
        closeFrame(depth);
    watch_.idle();
    return outcome;
}

SearchOutcome SearchDirectory::walk(const std::string& directory) {
    path_ = directory;
    Frame& root = frame(0);
    root.pathLength = path_.size();
    root.next = 0;
    root.listing.clear();
    watch_.enter(path_);
    if (root.dir.open(path_) != 0)
        return SearchOutcome::Finished;
    opener_.stayOn(root.dir);
    // A read that fails midway leaves the entries read so far; so does a stop,
    // which the first file then sees.
    (void)root.dir.read(root.listing, &state_.stopRequested);
    const SearchOutcome outcome = searchFiles(root);
    if (outcome != SearchOutcome::Finished || !includeSubdirectories_)
        return outcome;
    return walkSubdirectories();
}

// ---- files of one directory ------------------------------------------------

SearchOutcome SearchDirectory::searchFiles(const Frame& frame) {
    // A stop may have cut the listing short.
    if (state_.stopping())
        return SearchOutcome::Cancelled;
    deferred_.clear();
    startPrefetch(frame);
    SearchOutcome outcome = searchPass(frame, Pass::Others);
    if (outcome == SearchOutcome::Finished)
        outcome = searchPass(frame, Pass::HiddenAndSystem);
    prefetch_.finish();
    return outcome;
}

void SearchDirectory::startPrefetch(const Frame& frame) {
    if (!prefetchXattrs_ || !holdsCandidates(frame.listing, pattern_, MinimumPrefetch))
        return;
    if (!prefetch_.start(
            {frame.dir.fd(), frame.dir.isFatFileSystem(), path_, &frame.listing, &pattern_}))
        prefetchXattrs_ = false;
}

// The first pass takes the files that are neither hidden nor system and puts
// the hidden and system ones it meets aside; the second takes dot-names and
// the files put aside, each in the directory's order.
SearchOutcome SearchDirectory::searchPass(const Frame& frame, Pass pass) {
    const bool hiddenPass = pass == Pass::HiddenAndSystem;
    const ListedDirectory where{frame.dir, path_, frame.listing};
    XattrPrefetch* ahead = prefetch_.active() ? &prefetch_ : nullptr;
    const auto& entries = frame.listing.entries();
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (hiddenPass && waiting < deferred_.size() && deferred_[waiting].index == i) {
            report(deferred_[waiting].facts, deferred_[waiting].verdict);
            ++waiting;
        } else {
            const auto& entry = entries[i];
            const std::string_view name = frame.listing.name(entry);
            if (!posix::mayBeRegularFile(entry) || isDotName(name) != hiddenPass ||
                !pattern_.matches(name))
                continue;
            watch_.step();
            const FileVerdict verdict = tester_.test(where, i, ahead);
            if (verdict.gathered == FileVerdict::Gathered::Failed) {
                observer_.factsFailed(std::string(path_).append(name), verdict.error);
                return SearchOutcome::Failed;
            }
            // A file that leaves no trace has no place in the order either:
            // whether it is hidden need not be known.
            if (verdict.shown()) {
                if (!hiddenPass && verdict.hiddenOrSystem)
                    deferred_.push_back({i, tester_.facts(), verdict});
                else
                    report(tester_.facts(), verdict);
            }
        }
        if (state_.stopping())
            return SearchOutcome::Cancelled;
    }
    return SearchOutcome::Finished;
}

void SearchDirectory::report(const FileFacts& facts, FileVerdict verdict) {
    if (verdict.textError)
        observer_.textError(facts.fullPath(), facts.textError);
    if (!verdict.match)
        return;
    const std::int32_t found = state_.countMatch();
    if (wantsProgress_)
        observer_.progress(progressText(found, path_));
    observer_.record(makeResultRecord(facts, content_));
}

// ---- subdirectories ----------------------------------------------------------

SearchOutcome SearchDirectory::walkSubdirectories() {
    std::size_t depth = 0;
    for (;;) {
        Frame& current = frame(depth);
        reopen(current);
        const posix::DirectoryEntry* entry = nextSubdirectory(current);
        if (entry == nullptr) {
            if (depth == 0)
                return SearchOutcome::Finished;
            closeFrame(depth);
            --depth;
            path_.resize(frame(depth).pathLength);
            watch_.enter(path_);
            if (state_.stopping())
                return SearchOutcome::Cancelled;
            continue;
        }

        Frame& child = frame(depth + 1);
        watch_.enter(path_, current.listing.name(*entry));
        const Entering kind = opener_.open(current.dir, path_, current.listing, *entry, child.dir);
        if (kind == Entering::Skip)
            continue;
        if (state_.stopping()) {
            child.dir.close();
            return SearchOutcome::Cancelled;
        }
        if (wantsProgress_)
            observer_.progress(progressText(state_.found(), path_));
        path_.append(current.listing.name(*entry)).push_back('/');
        child.pathLength = path_.size();
        child.next = 0;
        child.listing.clear();
        if (depth >= HeldLevels) {
            current.dir = posix::Directory{};
            current.released = true;
        }
        ++depth;
        if (kind == Entering::Enter) {
            (void)child.dir.read(child.listing, &state_.stopRequested);
            if (const SearchOutcome outcome = searchFiles(child);
                outcome != SearchOutcome::Finished)
                return outcome;
        }
    }
}

// Opens a directory given up on the way down again, when it still has entries
// to look at; one that is gone or has moved to another file system is done.
void SearchDirectory::reopen(Frame& frame) {
    if (!frame.released || frame.next >= frame.listing.size())
        return;
    frame.released = false;
    if (frame.dir.open(path_) != 0 || !opener_.sameFileSystem(frame.dir)) {
        frame.dir.close();
        frame.next = frame.listing.size();
    }
}

const posix::DirectoryEntry* SearchDirectory::nextSubdirectory(Frame& frame) {
    frame.next = opener_.nextSubdirectory(frame.dir, frame.listing, frame.next);
    if (frame.next == frame.listing.size())
        return nullptr;
    return &frame.listing.entries()[frame.next++];
}

} // namespace quarry
