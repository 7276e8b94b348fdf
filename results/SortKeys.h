#pragma once

#include "engine/ResultRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quarry {

/// The sort keys of a run of records, copied out of them so that a worker thread can
/// sort while the records stay with the window thread. Text keys share one buffer and
/// carry their first eight bytes inline, so most comparisons touch no text.
class SortKeys {
public:
    /// Keys for sorting by `column`: Name, Date, Time, Size, EA Size, Full Path or Text
    /// (any other column sorts as Name).
    explicit SortKeys(ResultColumn column);

    /// Makes room for `records` keys.
    void reserve(std::size_t records);
    /// Adds the key of `record` as the next row.
    void add(const ResultRecord& record) { add(record, static_cast<std::uint32_t>(size())); }
    /// Adds the key of `record` as row `row`; keys may come in any order of rows.
    void add(const ResultRecord& record, std::uint32_t row);
    /// Number of keys added.
    std::size_t size() const { return entries_.size(); }

    /// Compares the keys of rows `first` and `second` in ascending order: negative when
    /// the first belongs before the second, 0 when the keys are equal, else positive.
    /// Only before sortedRows().
    int compare(std::size_t first, std::size_t second) const;

    /// Sorts the keys and returns the rows in their new order: element i is the row
    /// that goes to position i. Rows with equal keys keep their order, in both
    /// directions. Safe on any thread; the keys are used up.
    std::vector<std::uint32_t> sortedRows(bool ascending);

private:
    enum class Kind : std::uint8_t { Number, FoldedText, Text };
    struct Entry {
        std::uint64_t key;    ///< the number, or the first eight text bytes big-endian
        std::uint64_t offset; ///< text keys: where the text starts in text_
        std::uint32_t length; ///< text keys: its length
        std::uint32_t row;
    };
    void addText(std::string_view text, std::uint32_t row);
    int compareEntries(const Entry& first, const Entry& second) const;

    ResultColumn column_;
    Kind kind_;
    std::string text_;
    std::vector<Entry> entries_;
};

} // namespace quarry
