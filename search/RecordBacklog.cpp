/*
 * Keeps record batches in arrival order without merging them. peek() returns a slice of the front
 * batch only, and drop() moves the offset into it, popping the batch once it is used up. For
 * example, with a front batch of 5, next_ at 3 and most at 10, peek() returns the last 2.
 */
#include "search/RecordBacklog.h"

#include <algorithm>
#include <utility>

namespace quarry {

void RecordBacklog::append(std::vector<ResultRecord> records) {
    if (!records.empty()) {
        batches_.push_back(std::move(records));
    }
}

std::span<ResultRecord> RecordBacklog::peek(std::size_t most) {
    if (batches_.empty()) {
        return {};
    }
    std::vector<ResultRecord>& front = batches_.front();
    return std::span(front).subspan(next_, std::min(most, front.size() - next_));
}

void RecordBacklog::drop(std::size_t count) {
    if (batches_.empty()) {
        return;
    }
    next_ += count;
    if (next_ >= batches_.front().size()) {
        batches_.pop_front();
        next_ = 0;
    }
}

void RecordBacklog::clear() {
    batches_.clear();
    next_ = 0;
}

} // namespace quarry
