#pragma once

namespace quarry {

/// Result of a directory search and exit code of the search thread.
enum class SearchOutcome : int { Finished = 0, Cancelled = 1, Failed = -1 };

} // namespace quarry
