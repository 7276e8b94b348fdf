#pragma once

#include "engine/RecordFormatter.h"
#include "engine/ResultRecord.h"

#include <atomic>
#include <cstddef>
#include <span>
#include <string>

namespace quarry {

/// How far the writing of a results file has come, shared between the thread that
/// writes and the window that shows it.
struct ResultsFileProgress {
    std::atomic<std::size_t> rowsWritten{0};
    /// Set to give up: the new file is removed and the old one stays.
    std::atomic<bool> stopRequested{false};
};

/// Writes the header of `format` and then `records`, in their order, to `path`, whole
/// or not at all: into a new file in the same folder, which is flushed to the disk and
/// then renamed over `path`. A link at `path` is followed, so the file it names is the
/// one replaced; a replaced file keeps its permissions. Safe on any thread; it touches
/// nothing but the file system and `progress`.
/// Returns 0, ECANCELED once stopRequested was seen, or the errno of the step that
/// failed (EACCES, ENOSPC, ENOENT for a folder that is gone, EISDIR ...); on any
/// failure the new file is removed and whatever was at `path` is left as it was.
[[nodiscard]] int WriteResultsFile(const std::string& path, RecordFormat format,
                                   std::span<const ResultRecord> records,
                                   ResultsFileProgress& progress);

} // namespace quarry
