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

// Errors that say an entry is gone or out of our reach: it is passed over.
// Anything else (an I/O error, say) means the file system cannot be trusted
// and the run fails.
bool isOutOfReach(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case EACCES:
    case EPERM:
    case ENAMETOOLONG:
    case ESTALE:
        return true;
    default:
        return false;
    }
}

bool isDotName(std::string_view name) {
    return !name.empty() && name.front() == '.';
}

// Whether the EA or the attribute test can come out differently for the
// xattrs a file has: the EA test, a has-EAs requirement, or any attribute
// requirement (user.DOSATTRIB may hold each of the four bits).
bool xattrsDecide(const SearchCriteria& criteria) {
    const AttributeCriterion& wanted = criteria.attributes;
    const auto any = [](TriState t) { return t != TriState::DontCare; };
    return criteria.ea.enabled ||
           (wanted.enabled && (any(wanted.readOnly) || any(wanted.system) || any(wanted.hidden) ||
                               any(wanted.archive) || any(wanted.hasEas)));
}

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
    : criteria_(criteria), observer_(observer), state_(state),
      wantsProgress_(observer.wantsProgress()), content_(content), xattrReading_(xattrReading) {
    if (criteria_.text.enabled && !criteria_.text.text.empty())
        textFinder_.emplace(criteria_.text.text, criteria_.text.caseSensitive);
}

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
    xattrsDecide_ = xattrsDecide(criteria_);
    statNeeded_ = content_ == RecordContent::AllColumns || criteria_.date.enabled ||
                  criteria_.time.enabled || criteria_.size.enabled || xattrsDecide_;
    prefetchXattrs_ = secondThreadWanted(xattrReading_) &&
                      (xattrsDecide_ ||
                       (content_ == RecordContent::AllColumns && everyCandidateShown(criteria_)));
    includeSubdirectories_ = includeSubdirectories;
    const SearchOutcome outcome = walk(directory);
    for (std::size_t depth = 0; depth < frames_.size(); ++depth)
        closeFrame(depth);
    return outcome;
}

SearchOutcome SearchDirectory::walk(const std::string& directory) {
    path_ = directory;
    Frame& root = frame(0);
    root.pathLength = path_.size();
    root.next = 0;
    root.listing.clear();
    if (root.dir.open(path_) != 0)
        return SearchOutcome::Finished;
    startDevice_ = root.dir.device();
    startMount_ = root.dir.mountId();
    // A read that fails midway leaves the entries read so far; so does a stop,
    // which the first file then sees.
    root.dir.read(root.listing, &state_.stopRequested);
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
    SearchOutcome outcome = searchPass(frame, false);
    if (outcome == SearchOutcome::Finished)
        outcome = searchPass(frame, true);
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
SearchOutcome SearchDirectory::searchPass(const Frame& frame, bool hiddenPass) {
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
            Verdict verdict;
            const Gathered gathered = testFile(frame, i, verdict);
            if (gathered == Gathered::Failed)
                return SearchOutcome::Failed;
            if (gathered == Gathered::Skip)
                continue;
            // A file that leaves no trace has no place in the order either:
            // whether it is hidden need not be known.
            if (verdict.shown()) {
                if (!hiddenPass && (facts_.hidden || facts_.system))
                    deferred_.push_back({i, facts_, verdict});
                else
                    report(facts_, verdict);
            }
        }
        if (state_.stopping())
            return SearchOutcome::Cancelled;
    }
    return SearchOutcome::Finished;
}

// Every step runs for every candidate, the text test too, even when an
// earlier step has already ruled the file out.
//
// The xattrs (one listing per file, more calls for each EA) are read before
// the tests only when the EA or attribute test looks at them. Otherwise they
// change nothing but what a shown file carries: its EA columns and its
// hidden and system bits, which put it in the second pass. So they are read
// only for a file that is shown (a match, or a text error); a text search
// passes the whole rest of a tree without them.
SearchDirectory::Gathered SearchDirectory::testFile(const Frame& frame, std::size_t index,
                                                    Verdict& verdict) {
    const posix::DirectoryEntry& entry = frame.listing.entries()[index];
    int openError = 0;
    if (const Gathered gathered = readFacts(frame, entry, openError);
        gathered != Gathered::Candidate)
        return gathered;
    bool match = true;
    if (xattrsDecide_) {
        if (const Gathered gathered = xattrFacts(frame, index, match);
            gathered != Gathered::Candidate)
            return gathered;
    }
    match = dateMatches(criteria_.date, facts_) && match;
    match = timeMatches(criteria_.time, facts_) && match;
    match = attributesMatch(criteria_.attributes, facts_) && match;
    match = sizeMatches(criteria_.size, facts_) && match;
    if (textFinder_)
        match = textMatches(frame, entry, openError, verdict.textError) && match;
    verdict.match = match;
    if (!xattrsDecide_ && content_ == RecordContent::AllColumns && verdict.shown()) {
        bool eaPassed = true; // the EA step cannot fail without an EA or attribute test
        return xattrFacts(frame, index, eaPassed);
    }
    return Gathered::Candidate;
}

// Reads the date, time and size. With a text test, a file the directory
// calls regular is opened at once and its facts come from the open file
// (whose check refuses anything else): that saves one look-up per file. Links
// and entries of unknown type are looked at first, so that only what the
// directory or the look-up calls a regular file is ever opened. A failed open
// is kept in openError for the text test.
SearchDirectory::Gathered
SearchDirectory::readFacts(const Frame& frame, const posix::DirectoryEntry& entry, int& openError) {
    const char* cName = frame.listing.cName(entry);
    bool opened = false;
    if (textFinder_ && entry.type == posix::EntryType::RegularFile) {
        openError = file_.openAt(frame.dir.fd(), cName);
        opened = openError == 0;
    }
    if (opened) {
        posix::readOpenFileFacts(file_, clock_, entryFacts_);
    } else if (statNeeded_ || entry.type != posix::EntryType::RegularFile) {
        const int statError = posix::readEntryFacts(frame.dir.fd(), cName, clock_, entryFacts_);
        if (statError != 0)
            return passOverOrFail(frame.listing.name(entry), statError);
        // Directories met through an unknown entry type, links to them,
        // dangling and looping links, FIFOs, sockets and devices are no
        // candidates.
        if (!entryFacts_.isCandidate())
            return Gathered::Skip;
    }
    // Otherwise the listing has said it is a regular file, and nothing needs
    // more: the facts stay unread, which is most of the cost of a walk.

    facts_.name.assign(frame.listing.name(entry));
    facts_.directory.assign(path_);
    const posix::DateTime& written = entryFacts_.lastWrite;
    facts_.year = written.year;
    facts_.month = written.month;
    facts_.day = written.day;
    facts_.hour = written.hour;
    facts_.minute = written.minute;
    facts_.second = written.second;
    facts_.size = entryFacts_.size;
    // Until the xattrs are read (if ever), nothing is known to be hidden or system.
    facts_.readOnly = facts_.hidden = facts_.system = facts_.archive = false;
    facts_.textExcerpt.clear();
    facts_.textError = 0;
    return Gathered::Candidate;
}

// The xattr step of the entry at index, from what the second thread learnt
// where it has come to the file and could tell all.
SearchDirectory::Gathered SearchDirectory::xattrFacts(const Frame& frame, std::size_t index,
                                                      bool& eaPassed) {
    const posix::DirectoryEntry& entry = frame.listing.entries()[index];
    const PrefetchedXattrs* ahead = prefetch_.active() ? prefetch_.take(index) : nullptr;
    if (ahead == nullptr || ahead->kind != PrefetchedXattrs::Kind::Ready)
        return readXattrFacts(frame, entry, eaPassed);
    takeAttributes(posix::FileAttributes::combine(ahead->storedBits, entryFacts_.mode,
                                                  frame.listing.name(entry)));
    EaQuery query; // no EA: the list size of an empty list
    query.known = ahead->listError == 0;
    eaPassed = eaMatches(criteria_, query, facts_);
    return Gathered::Candidate;
}

void SearchDirectory::takeAttributes(std::uint8_t attributes) noexcept {
    facts_.readOnly = (attributes & posix::AttrReadOnly) != 0;
    facts_.hidden = (attributes & posix::AttrHidden) != 0;
    facts_.system = (attributes & posix::AttrSystem) != 0;
    facts_.archive = (attributes & posix::AttrArchive) != 0;
}

// Reads the attributes and the EA facts and makes the EA step of the tests,
// whose outcome goes to eaPassed. One xattr listing serves both.
SearchDirectory::Gathered SearchDirectory::readXattrFacts(const Frame& frame,
                                                          const posix::DirectoryEntry& entry,
                                                          bool& eaPassed) {
    const posix::FileRef file = fileRef(frame.dir.fd(), frame.listing.name(entry));
    const int xattrError = xattrs_.load(file);
    std::uint8_t attributes = 0;
    const int attributeError = posix::FileAttributes::read(file, entryFacts_.mode, xattrs_,
                                                           frame.dir.isFatFileSystem(), attributes);
    if (attributeError != 0)
        return passOverOrFail(frame.listing.name(entry), attributeError);
    takeAttributes(attributes);

    EaQuery query;
    query.known = xattrError == 0 && xattrs_.listSize(file, query.listSize) == 0;
    query.names = xattrs_.eaNames();
    eaPassed = eaMatches(criteria_, query, facts_);
    return Gathered::Candidate;
}

// An entry gone or out of reach is passed over; any other error fails the run,
// and the observer learns which file and why.
SearchDirectory::Gathered SearchDirectory::passOverOrFail(std::string_view name, int error) {
    if (isOutOfReach(error))
        return Gathered::Skip;
    fullPath_.assign(path_).append(name);
    observer_.factsFailed(fullPath_, error);
    return Gathered::Failed;
}

// The entry by its directory's descriptor, and by its full path for kernels
// without the *xattrat calls.
posix::FileRef SearchDirectory::fileRef(int dirFd, std::string_view name) {
    fullPath_.assign(path_).append(name);
    return {dirFd, fullPath_.c_str() + path_.size(), fullPath_.c_str()};
}

// A file that cannot be opened or read stays in play, with the error as its
// text.
bool SearchDirectory::textMatches(const Frame& frame, const posix::DirectoryEntry& entry,
                                  int openError, bool& readError) {
    if (!file_.isOpen() && openError == 0)
        openError = file_.openAt(frame.dir.fd(), frame.listing.cName(entry));
    TextFinder::Result result;
    if (openError != 0) {
        result = {TextFinder::Status::ReadError, {}, openError};
    } else {
        result = textFinder_->search(file_, state_);
        file_.close();
    }
    switch (result.status) {
    case TextFinder::Status::Found:
        facts_.textExcerpt = std::move(result.excerpt);
        return true;
    case TextFinder::Status::NotFound:
    case TextFinder::Status::Stopped: // the run ends; the file is not reported
        return false;
    case TextFinder::Status::ReadError:
        facts_.textError = result.error;
        readError = true;
        return true;
    }
    return true;
}

void SearchDirectory::report(const FileFacts& facts, Verdict verdict) {
    if (verdict.textError)
        observer_.textError(facts.fullPath(), facts.textError);
    if (!verdict.match)
        return;
    const std::int32_t found = state_.filesFound.load(std::memory_order_relaxed) + 1;
    state_.filesFound.store(found, std::memory_order_relaxed);
    if (wantsProgress_)
        observer_.progress(progressText(found, path_));
    observer_.record(content_ == RecordContent::AllColumns
                         ? makeResultRecord(facts)
                         : ResultRecord(facts.directory, facts.name));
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
            if (state_.stopping())
                return SearchOutcome::Cancelled;
            continue;
        }

        Frame& child = frame(depth + 1);
        const Entry kind = enter(current, *entry, child);
        if (kind == Entry::Skip)
            continue;
        if (state_.stopping()) {
            child.dir.close();
            return SearchOutcome::Cancelled;
        }
        if (wantsProgress_)
            observer_.progress(
                progressText(state_.filesFound.load(std::memory_order_relaxed), path_));
        path_.append(current.listing.name(*entry)).push_back('/');
        child.pathLength = path_.size();
        child.next = 0;
        child.listing.clear();
        if (depth >= HeldLevels) {
            current.dir = posix::Directory{};
            current.released = true;
        }
        ++depth;
        if (kind == Entry::Enter) {
            child.dir.read(child.listing, &state_.stopRequested);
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
    if (frame.dir.open(path_) != 0 || !sameFileSystem(frame.dir)) {
        frame.dir.close();
        frame.next = frame.listing.size();
    }
}

const posix::DirectoryEntry* SearchDirectory::nextSubdirectory(Frame& frame) {
    const auto& entries = frame.listing.entries();
    while (frame.next < entries.size()) {
        const auto& entry = entries[frame.next++];
        if (entry.type != posix::EntryType::Directory && entry.type != posix::EntryType::Unknown)
            continue;
        if (isDotName(frame.listing.name(entry)))
            continue; // hidden: never entered
        if (entry.type == posix::EntryType::Unknown) {
            const int error = posix::readEntryFacts(frame.dir.fd(), frame.listing.cName(entry),
                                                    clock_, entryFacts_);
            if (error != 0 || !entryFacts_.isDirectory())
                continue;
        }
        return &entry;
    }
    return nullptr;
}

// Opens the subdirectory entry of parent into child. A directory that is
// there but cannot be read is entered all the same and yields nothing.
SearchDirectory::Entry SearchDirectory::enter(const Frame& parent,
                                              const posix::DirectoryEntry& entry, Frame& child) {
    const int error = child.dir.openAt(parent.dir, parent.listing.cName(entry));
    switch (error) {
    case 0:
        break;
    case ENOENT:  // gone since the listing
    case ENOTDIR: // replaced by a file
    case ELOOP:   // replaced by a link, which is never followed
        return Entry::Skip;
    default:
        return Entry::EnterUnreadable;
    }
    if (!sameFileSystem(child.dir) || isHiddenOrSystem(parent, child, parent.listing.name(entry))) {
        child.dir.close();
        return Entry::Skip;
    }
    return Entry::Enter;
}

// Dot-names are filtered before; this finds the DOS bits of the others.
bool SearchDirectory::isHiddenOrSystem(const Frame& parent, const Frame& child,
                                       std::string_view name) {
    const posix::FileRef dir = fileRef(parent.dir.fd(), name);
    if (xattrs_.load(dir) != 0)
        return false;
    if (!xattrs_.hasDosAttrib() && !child.dir.isFatFileSystem())
        return false;
    std::uint8_t attributes = 0;
    if (posix::FileAttributes::read(dir, S_IFDIR, xattrs_, child.dir.isFatFileSystem(),
                                    attributes) != 0)
        return false;
    return (attributes & (posix::AttrHidden | posix::AttrSystem)) != 0;
}

bool SearchDirectory::sameFileSystem(const posix::Directory& dir) const noexcept {
    if (startMount_ != 0 && dir.mountId() != 0)
        return dir.mountId() == startMount_;
    return dir.device() == startDevice_;
}

} // namespace quarry
