#pragma once

#include "engine/FileFacts.h"
#include "engine/RecordContent.h"
#include "engine/RunState.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchObserver.h"
#include "engine/SearchOutcome.h"
#include "engine/TextFinder.h"
#include "engine/WildcardPattern.h"
#include "engine/XattrPrefetch.h"
#include "platform/posix/Directory.h"
#include "platform/posix/DirectoryListing.h"
#include "platform/posix/EntryFacts.h"
#include "platform/posix/LocalTime.h"
#include "platform/posix/ReadableFile.h"
#include "platform/posix/XattrList.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

/// Which thread lists the xattrs of files when the walk needs those of every
/// candidate (for the records' EA and attribute columns, or for a test). A
/// directory of fewer than a handful of candidates is always read by the walk
/// itself: handing it over would cost more than it saves.
enum class XattrReading {
    Automatic,    ///< a second one where the walk may use more than one processor
    WalkThread,   ///< the walk's own, between the other calls of each file
    SecondThread, ///< a second one, alongside the walk
};

/// The directory walk of one run: lists each directory once, tests its files
/// that match the name pattern and reports every match, then goes down into
/// its subdirectories, depth first. Within one directory the order is: files
/// that are neither hidden nor system, then hidden and system files, then the
/// subtree of each subdirectory that is neither hidden nor system, each group
/// in the directory's own order.
///
/// The walk is iterative, so any depth fits. It stays on the file system of
/// its start directory and never follows a link to a directory. One object
/// serves every start path of a run and reuses its buffers.
class SearchDirectory {
public:
    SearchDirectory(const SearchCriteria& criteria, SearchObserver& observer, RunState& state,
                    RecordContent content = RecordContent::AllColumns,
                    XattrReading xattrReading = XattrReading::Automatic);
    ~SearchDirectory();
    SearchDirectory(const SearchDirectory&) = delete;
    SearchDirectory& operator=(const SearchDirectory&) = delete;

    /// Searches directory (absolute, ending in '/') for files whose names
    /// match pattern, and the directories below it when includeSubdirectories.
    /// A directory that cannot be opened yields nothing and is no failure.
    /// Returns Cancelled when a stop was requested, Failed when the facts of a
    /// listed file could not be read for a reason other than its being gone or
    /// out of reach, else Finished.
    SearchOutcome search(const std::string& directory, std::string_view pattern,
                         bool includeSubdirectories);

private:
    struct Frame {
        posix::Directory dir;
        posix::DirectoryListing listing;
        std::size_t next = 0;       ///< next entry to consider as a subdirectory
        std::size_t pathLength = 0; ///< length of path_ while in this directory
        bool released = false;      ///< descriptor given up while deeper levels are searched
    };

    /// What the tests of one file came to. A file whose text could not be read
    /// is reported with the error even when it does not match.
    struct Verdict {
        bool match = false;
        bool textError = false;
        bool shown() const noexcept { return match || textError; }
    };

    /// A hidden or system file met among the others, reported after them.
    struct Deferred {
        std::size_t index = 0;
        FileFacts facts;
        Verdict verdict;
    };

    enum class Gathered { Candidate, Skip, Failed };
    enum class Entry { Enter, EnterUnreadable, Skip };

    SearchOutcome walk(const std::string& directory);
    SearchOutcome searchFiles(const Frame& frame);
    SearchOutcome searchPass(const Frame& frame, bool hiddenPass);
    void startPrefetch(const Frame& frame);
    Gathered testFile(const Frame& frame, std::size_t index, Verdict& verdict);
    Gathered readFacts(const Frame& frame, const posix::DirectoryEntry& entry, int& openError);
    Gathered xattrFacts(const Frame& frame, std::size_t index, bool& eaPassed);
    Gathered readXattrFacts(const Frame& frame, const posix::DirectoryEntry& entry, bool& eaPassed);
    void takeAttributes(std::uint8_t attributes) noexcept;
    bool textMatches(const Frame& frame, const posix::DirectoryEntry& entry, int openError,
                     bool& readError);
    Gathered passOverOrFail(std::string_view name, int error);
    void report(const FileFacts& facts, Verdict verdict);
    posix::FileRef fileRef(int dirFd, std::string_view name);

    SearchOutcome walkSubdirectories();
    const posix::DirectoryEntry* nextSubdirectory(Frame& frame);
    Entry enter(const Frame& parent, const posix::DirectoryEntry& entry, Frame& child);
    bool isHiddenOrSystem(const Frame& parent, const Frame& child, std::string_view name);
    bool sameFileSystem(const posix::Directory& dir) const noexcept;
    void reopen(Frame& frame);
    void closeFrame(std::size_t depth);

    Frame& frame(std::size_t depth);

    const SearchCriteria& criteria_;
    SearchObserver& observer_;
    RunState& state_;
    std::optional<TextFinder> textFinder_;
    bool wantsProgress_;
    RecordContent content_;
    XattrReading xattrReading_;

    WildcardPattern pattern_{""};
    bool includeSubdirectories_ = true;
    bool xattrsDecide_ = false;   ///< the EA or attribute test looks at the xattrs
    bool statNeeded_ = true;      ///< a test or the records need more than the type
    bool prefetchXattrs_ = false; ///< every candidate's xattrs are read, on a second thread
    std::uint64_t startDevice_ = 0;
    std::uint64_t startMount_ = 0;

    std::deque<Frame> frames_; ///< one per level of the current path, reused
    std::string path_;         ///< the directory being searched, ending in '/'
    std::string fullPath_;     ///< path_ + the name of the entry at hand, for old kernels
    std::vector<Deferred> deferred_;
    FileFacts facts_;

    posix::LocalTime clock_;
    posix::EntryFacts entryFacts_;
    posix::XattrList xattrs_;
    posix::ReadableFile file_;
    XattrPrefetch prefetch_; ///< last: its thread ends before the rest goes
};

} // namespace quarry
