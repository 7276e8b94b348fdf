#pragma once

#include "engine/RecordContent.h"
#include "engine/RunState.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchObserver.h"
#include "engine/SearchOutcome.h"
#include "platform/posix/PriorityClass.h"

#include <memory>
#include <string>
#include <string_view>

namespace quarry {

/// The directory walk of a run: lists each directory once, tests its files
/// that match the name pattern and reports every match, then goes down into
/// its subdirectories, depth first. Within one directory the order is: files
/// that are neither hidden nor system, then hidden and system files, then the
/// subtree of each subdirectory that is neither hidden nor system, each group
/// in the directory's own order. It stays on the file system of its start
/// directory, never follows a link to a directory, and fits any depth.
///
/// The work is cut into pieces (a directory's listing, a range of its
/// entries, the step to its next subdirectories). The thread that calls
/// search() reports, in the order above, and runs every piece no helper has
/// taken; helper threads, when there are any, run pieces ahead of it, several
/// requests to the disk at a time. With no helpers the calling thread runs
/// every piece itself and no other thread is started. The answer is the same
/// for any number of helpers.
///
/// The helpers work at most a fixed number of pieces ahead, so a huge
/// directory or a very deep tree costs about what it costs one thread. A stop
/// reaches every helper between two files and between two blocks of a file;
/// search() returns only once no helper looks at its tree any more.
class ReadAheadWalk {
public:
    /// Starts `helpers` threads, each put into the priority class (on top of
    /// what they inherit). The observer is called on the thread of search()
    /// only.
    ReadAheadWalk(const SearchCriteria& criteria, SearchObserver& observer, RunState& state,
                  RecordContent content, PriorityClass priority, unsigned helpers);
    /// Ends and joins the helpers.
    ~ReadAheadWalk();
    ReadAheadWalk(const ReadAheadWalk&) = delete;
    ReadAheadWalk& operator=(const ReadAheadWalk&) = delete;

    /// Searches directory (absolute, ending in '/') for files whose names
    /// match pattern, and the directories below it when includeSubdirectories.
    /// A directory that cannot be opened yields nothing and is no failure.
    /// Returns Cancelled when a stop was requested, Failed when the facts of a
    /// listed file could not be read for a reason other than its being gone or
    /// out of reach (factsFailed() has then been called), else Finished.
    SearchOutcome search(const std::string& directory, std::string_view pattern,
                         bool includeSubdirectories);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The name of the helper threads, as top -H and /proc show it.
inline constexpr const char* ReadAheadHelperName = "quarry-read";

/// The most threads a search may read with.
inline constexpr unsigned MaxReadThreads = 64;

/// How many threads read for a search by default: the walk and its helpers.
/// Cold storage answers several requests at once even on few processors, so
/// this is more than the processors the process may use, within bounds.
unsigned defaultReadThreads() noexcept;

} // namespace quarry
