#pragma once

#include "engine/ResultRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quarry {

/// Result records in fixed chunks, addressed by slot: a slot never moves, so adding
/// the millionth record copies none of the others, and no block of twice the size is
/// ever needed. Slots are only added, or all dropped at once.
class RecordStore {
public:
    RecordStore() = default;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;
    RecordStore(RecordStore&&) = delete;
    RecordStore& operator=(RecordStore&&) = delete;
    ~RecordStore() { clear(); }

    /// Number of slots.
    std::size_t size() const { return size_; }

    /// Puts `record` into a new slot and returns the slot.
    std::uint32_t add(ResultRecord record) {
        if ((size_ & ChunkMask) == 0) {
            chunks_.push_back(std::allocator<ResultRecord>().allocate(ChunkSize));
        }
        std::construct_at(&(*this)[size_], std::move(record));
        return static_cast<std::uint32_t>(size_++);
    }

    ResultRecord& operator[](std::size_t slot) {
        return chunks_[slot >> ChunkBits][slot & ChunkMask];
    }
    const ResultRecord& operator[](std::size_t slot) const {
        return chunks_[slot >> ChunkBits][slot & ChunkMask];
    }

    /// Drops every record and its memory.
    void clear() {
        for (std::size_t slot = 0; slot < size_; ++slot) {
            std::destroy_at(&(*this)[slot]);
        }
        for (ResultRecord* chunk : chunks_) {
            std::allocator<ResultRecord>().deallocate(chunk, ChunkSize);
        }
        chunks_.clear();
        chunks_.shrink_to_fit();
        size_ = 0;
    }

private:
    static constexpr std::size_t ChunkBits = 12;
    static constexpr std::size_t ChunkSize = std::size_t{1} << ChunkBits;
    static constexpr std::size_t ChunkMask = ChunkSize - 1;

    std::vector<ResultRecord*> chunks_; ///< each holds ChunkSize slots, the first size_ built
    std::size_t size_ = 0;
};

} // namespace quarry
