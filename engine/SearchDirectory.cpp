#include "engine/SearchDirectory.h"

#include "engine/FileChecks.h"
#include "engine/ResultRecord.h"
#include "engine/RunTexts.h"
#include "platform/posix/DosAttrib.h"
#include "platform/posix/FileAttributes.h"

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

bool mayBeFile(const posix::DirectoryEntry& entry) {
    return entry.type != posix::EntryType::Directory && entry.type != posix::EntryType::Other;
}

bool isDotName(std::string_view name) {
    return !name.empty() && name.front() == '.';
}

} // namespace

SearchDirectory::SearchDirectory(const SearchCriteria& criteria, SearchObserver& observer,
                                 RunState& state)
    : criteria_(criteria), observer_(observer), state_(state) {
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
    // A read that fails midway leaves the entries read so far.
    root.dir.read(root.listing);
    const SearchOutcome outcome = searchFiles(root);
    if (outcome != SearchOutcome::Finished || !includeSubdirectories_)
        return outcome;
    return walkSubdirectories();
}

// ---- files of one directory ------------------------------------------------

SearchOutcome SearchDirectory::searchFiles(const Frame& frame) {
    deferred_.clear();
    const SearchOutcome outcome = searchPass(frame, false);
    return outcome != SearchOutcome::Finished ? outcome : searchPass(frame, true);
}

// The first pass takes the files that are neither hidden nor system and puts
// the hidden and system ones it meets aside; the second takes dot-names and
// the files put aside, each in the directory's order.
SearchOutcome SearchDirectory::searchPass(const Frame& frame, bool hiddenPass) {
    const auto& entries = frame.listing.entries();
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        FileFacts* facts = &facts_;
        bool eaPassed = true;
        if (hiddenPass && waiting < deferred_.size() && deferred_[waiting].index == i) {
            facts = &deferred_[waiting].facts;
            eaPassed = deferred_[waiting].eaPassed;
            ++waiting;
        } else {
            const std::string_view name = frame.listing.name(entry);
            if (!mayBeFile(entry) || isDotName(name) != hiddenPass || !pattern_.matches(name))
                continue;
            const Gathered gathered = gatherFacts(frame, entry, facts_, eaPassed);
            if (gathered == Gathered::Failed)
                return SearchOutcome::Failed;
            if (gathered == Gathered::Skip)
                continue;
            if (!hiddenPass && (facts_.hidden || facts_.system)) {
                deferred_.push_back({i, facts_, eaPassed});
                continue;
            }
        }
        testAndReport(frame, entry, *facts, eaPassed);
        if (state_.stopping())
            return SearchOutcome::Cancelled;
    }
    return SearchOutcome::Finished;
}

// Reads what the listing does not tell: date, time, size, attributes and the
// EA facts, then makes the EA step of the tests, whose outcome goes to eaPassed.
SearchDirectory::Gathered SearchDirectory::gatherFacts(const Frame& frame,
                                                       const posix::DirectoryEntry& entry,
                                                       FileFacts& facts, bool& eaPassed) {
    const char* cName = frame.listing.cName(entry);
    const int statError = posix::readEntryFacts(frame.dir.fd(), cName, clock_, entryFacts_);
    if (statError != 0)
        return isOutOfReach(statError) ? Gathered::Skip : Gathered::Failed;
    // Directories met through an unknown entry type, links to them, dangling
    // and looping links, FIFOs, sockets and devices are no candidates.
    if (!entryFacts_.isCandidate())
        return Gathered::Skip;

    const std::string_view name = frame.listing.name(entry);
    facts.name.assign(name);
    facts.directory.assign(path_);
    const posix::DateTime& written = entryFacts_.lastWrite;
    facts.year = written.year;
    facts.month = written.month;
    facts.day = written.day;
    facts.hour = written.hour;
    facts.minute = written.minute;
    facts.second = written.second;
    facts.size = entryFacts_.size;
    facts.textExcerpt.clear();

    fullPath_.assign(path_).append(name);
    const int xattrError = xattrs_.load(fullPath_.c_str());
    std::uint8_t attributes = 0;
    const int attributeError =
        posix::FileAttributes::read(fullPath_.c_str(), name, entryFacts_.mode, xattrs_,
                                    frame.dir.isFatFileSystem(), attributes);
    if (attributeError != 0)
        return isOutOfReach(attributeError) ? Gathered::Skip : Gathered::Failed;
    facts.readOnly = (attributes & posix::AttrReadOnly) != 0;
    facts.hidden = (attributes & posix::AttrHidden) != 0;
    facts.system = (attributes & posix::AttrSystem) != 0;
    facts.archive = (attributes & posix::AttrArchive) != 0;

    EaQuery query;
    query.known = xattrError == 0 && xattrs_.listSize(fullPath_.c_str(), query.listSize) == 0;
    query.names = xattrs_.eaNames();
    eaPassed = eaMatches(criteria_, query, facts);
    return Gathered::Candidate;
}

// Every step runs for every candidate, the text test too, even when an
// earlier step has already ruled the file out.
void SearchDirectory::testAndReport(const Frame& frame, const posix::DirectoryEntry& entry,
                                    FileFacts& facts, bool eaPassed) {
    bool match = eaPassed;
    match = dateMatches(criteria_.date, facts) && match;
    match = timeMatches(criteria_.time, facts) && match;
    match = attributesMatch(criteria_.attributes, facts) && match;
    match = sizeMatches(criteria_.size, facts) && match;
    if (textFinder_)
        match = textMatches(frame, entry, facts) && match;
    if (!match)
        return;
    const std::int32_t found = state_.filesFound.load(std::memory_order_relaxed) + 1;
    state_.filesFound.store(found, std::memory_order_relaxed);
    observer_.progress(progressText(found, path_));
    observer_.record(makeResultRecord(facts));
}

// A file that cannot be opened or read stays in play, with the error as its
// text.
bool SearchDirectory::textMatches(const Frame& frame, const posix::DirectoryEntry& entry,
                                  FileFacts& facts) {
    TextFinder::Result result;
    if (const int error = file_.openAt(frame.dir.fd(), frame.listing.cName(entry)); error != 0) {
        result = {TextFinder::Status::ReadError, {}, error};
    } else {
        result = textFinder_->search(file_);
        file_.close();
    }
    switch (result.status) {
    case TextFinder::Status::Found:
        facts.textExcerpt = std::move(result.excerpt);
        return true;
    case TextFinder::Status::NotFound:
        return false;
    case TextFinder::Status::ReadError:
        facts.textExcerpt = textErrorText(facts.name, result.error);
        observer_.textError(facts.textExcerpt);
        return true;
    }
    return true;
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
        observer_.progress(progressText(state_.filesFound.load(std::memory_order_relaxed), path_));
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
            child.dir.read(child.listing);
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
    if (!sameFileSystem(child.dir) || isHiddenOrSystem(child, parent.listing.name(entry))) {
        child.dir.close();
        return Entry::Skip;
    }
    return Entry::Enter;
}

// Dot-names are filtered before; this finds the DOS bits of the others.
bool SearchDirectory::isHiddenOrSystem(const Frame& child, std::string_view name) {
    fullPath_.assign(path_).append(name);
    if (xattrs_.load(fullPath_.c_str()) != 0)
        return false;
    if (!xattrs_.hasDosAttrib() && !child.dir.isFatFileSystem())
        return false;
    std::uint8_t attributes = 0;
    if (posix::FileAttributes::read(fullPath_.c_str(), name, S_IFDIR, xattrs_,
                                    child.dir.isFatFileSystem(), attributes) != 0)
        return false;
    return (attributes & (posix::AttrHidden | posix::AttrSystem)) != 0;
}

bool SearchDirectory::sameFileSystem(const posix::Directory& dir) const noexcept {
    if (startMount_ != 0 && dir.mountId() != 0)
        return dir.mountId() == startMount_;
    return dir.device() == startDevice_;
}

} // namespace quarry
