#pragma once

#include "engine/ResultRecord.h"

#include <cstddef>
#include <deque>
#include <span>
#include <vector>

namespace quarry {

/// Records that have reached the window but are not in the results yet, in the batches
/// they came in. The window adds them a slice at a time, so that a burst of records (the
/// last ones of a finished run among them) never holds it for one long turn. Nothing is
/// copied or moved on the way in.
class RecordBacklog {
public:
    /// Puts `records` after those already waiting, keeping their order.
    void append(std::vector<ResultRecord> records);

    /// Returns the next `most` records at most, oldest first, for the caller to move
    /// from; they stay counted until drop(). Empty when none wait.
    [[nodiscard]] std::span<ResultRecord> peek(std::size_t most);
    /// Forgets the first `count` records, which the last peek() returned.
    void drop(std::size_t count);

    [[nodiscard]] bool empty() const { return batches_.empty(); }

    /// Forgets every waiting record.
    void clear();

private:
    std::deque<std::vector<ResultRecord>> batches_;
    std::size_t next_ = 0; ///< the first record of the front batch not taken yet
};

} // namespace quarry
