#pragma once

#include "engine/FileFacts.h"
#include "engine/FileTester.h"
#include "engine/RecordContent.h"
#include "engine/RunState.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchObserver.h"
#include "engine/SearchOutcome.h"
#include "engine/SubdirectoryOpener.h"
#include "engine/WildcardPattern.h"
#include "engine/XattrPrefetch.h"
#include "platform/posix/Directory.h"
#include "platform/posix/DirectoryListing.h"
#include "platform/posix/EntryFacts.h"
#include "platform/posix/LocalTime.h"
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

    /// A hidden or system file met among the others, reported after them.
    struct Deferred {
        std::size_t index = 0;
        FileFacts facts;
        FileVerdict verdict;
    };

    enum class Pass { Others, HiddenAndSystem };

    SearchOutcome walk(const std::string& directory);
    SearchOutcome searchFiles(const Frame& frame);
    SearchOutcome searchPass(const Frame& frame, Pass pass);
    void startPrefetch(const Frame& frame);
    void report(const FileFacts& facts, FileVerdict verdict);

    SearchOutcome walkSubdirectories();
    const posix::DirectoryEntry* nextSubdirectory(Frame& frame);
    void reopen(Frame& frame);
    void closeFrame(std::size_t depth);

    Frame& frame(std::size_t depth);

    const SearchCriteria& criteria_;
    SearchObserver& observer_;
    RunState& state_;
    ReadWatch::Slot& watch_; ///< where this walk is, for a look from another thread
    FileTester tester_;
    bool wantsProgress_;
    RecordContent content_;
    XattrReading xattrReading_;

    WildcardPattern pattern_{""};
    bool includeSubdirectories_ = true;
    bool prefetchXattrs_ = false; ///< every candidate's xattrs are read, on a second thread

    std::deque<Frame> frames_; ///< one per level of the current path, reused
    std::string path_;         ///< the directory being searched, ending in '/'
    std::vector<Deferred> deferred_;

    SubdirectoryOpener opener_;
    XattrPrefetch prefetch_; ///< last: its thread ends before the rest goes
};

} // namespace quarry
