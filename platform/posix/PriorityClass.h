#pragma once

namespace quarry {

/// Scheduling class of the search thread. The numbers are the ones the
/// preferences and the platform layer agree on.
enum class PriorityClass : int {
    NoChange = 0,     ///< leave the thread as it is
    IdleTime = 1,     ///< runs only when nothing else wants the processor
    Regular = 2,      ///< normal time sharing
    TimeCritical = 3, ///< ahead of normal work; may need privilege
};

} // namespace quarry
