#pragma once

#include "engine/PriorityClass.h"
#include "engine/RecordContent.h"
#include "engine/RunState.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchObserver.h"
#include "engine/SearchOutcome.h"

#include <memory>
#include <string>
#include <string_view>

namespace quarry {

/// The directory walk of SearchDirectory, with helper threads that do the
/// slow part ahead of it: they open and list directories, read each
/// candidate's facts and xattrs, and run the text test, several requests to
/// the disk at a time. The thread that calls search() stays the one that
/// reports, and it reports exactly what SearchDirectory would, in the same
/// order: per directory its files that are neither hidden nor system, then
/// its hidden and system files, then the subtree of each subdirectory. It
/// takes up the next piece of work itself whenever no helper has.
///
/// The helpers work at most a fixed number of pieces ahead (a directory's
/// listing, a range of its entries, the step to its next subdirectory), so a
/// huge directory or a very deep tree costs about what it costs one thread.
/// A stop reaches every helper between two files and between two blocks of
/// a file; search() returns only once no helper looks at its tree any more.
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
    /// Returns what SearchDirectory::search returns for the same tree.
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
