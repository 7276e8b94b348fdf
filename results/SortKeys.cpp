#include "results/SortKeys.h"

#include <algorithm>
#include <string_view>

namespace quarry {

namespace {

/// Letters a to z become A to Z; every other byte stays, whatever its encoding.
char upperAsciiLetter(char byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

std::uint64_t dateKey(const RecordDate& date) {
    // The year is signed; the bias keeps the key's order that of the numbers.
    return (static_cast<std::uint64_t>(static_cast<std::int64_t>(date.year) + 0x8000) << 16) |
           (static_cast<std::uint64_t>(date.month) << 8) | date.day;
}

std::uint64_t timeKey(const RecordTime& time) {
    return (static_cast<std::uint64_t>(time.hour) << 16) |
           (static_cast<std::uint64_t>(time.minute) << 8) | time.second;
}

} // namespace

SortKeys::SortKeys(ResultColumn column) : column_(column) {
    switch (column) {
    case ResultColumn::Date:
    case ResultColumn::Time:
    case ResultColumn::Size:
    case ResultColumn::EaSize:
        kind_ = Kind::Number;
        break;
    case ResultColumn::Text:
        kind_ = Kind::Text;
        break;
    default:
        column_ = column == ResultColumn::FullPath ? column : ResultColumn::Name;
        kind_ = Kind::FoldedText;
        break;
    }
}

void SortKeys::reserve(std::size_t records) {
    entries_.reserve(records);
    // Room enough for most names and paths; pages not written are never taken.
    if (kind_ != Kind::Number) {
        text_.reserve(records * (column_ == ResultColumn::FullPath ? 96 : 32));
    }
}

void SortKeys::add(const ResultRecord& record, std::uint32_t row) {
    switch (column_) {
    case ResultColumn::Date:
        entries_.push_back({dateKey(record.date), 0, 0, row});
        return;
    case ResultColumn::Time:
        entries_.push_back({timeKey(record.time), 0, 0, row});
        return;
    case ResultColumn::Size:
        // All 64 bits, unsigned: a file over 2 GiB is larger, not negative.
        entries_.push_back({record.size, 0, 0, row});
        return;
    case ResultColumn::EaSize:
        // The column's text read as a number: the size, or 0 for "N/A".
        entries_.push_back({record.eaSize.value_or(0), 0, 0, row});
        return;
    case ResultColumn::FullPath:
        addText(record.fullPath(), row);
        return;
    default:
        // Text sorts the names as stored, not the text column.
        addText(record.name(), row);
        return;
    }
}

void SortKeys::addText(std::string_view text, std::uint32_t row) {
    const std::size_t offset = text_.size();
    text_.append(text);
    char* const copied = text_.data() + offset;
    if (kind_ == Kind::FoldedText) {
        std::transform(copied, copied + text.size(), copied, upperAsciiLetter);
    }
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(text.size(), 8); ++i) {
        prefix |= static_cast<std::uint64_t>(static_cast<unsigned char>(copied[i])) << (56 - 8 * i);
    }
    entries_.push_back({prefix, offset, static_cast<std::uint32_t>(text.size()), row});
}

int SortKeys::compareEntries(const Entry& first, const Entry& second) const {
    if (first.key != second.key) {
        return first.key < second.key ? -1 : 1;
    }
    if (kind_ == Kind::Number) {
        return 0;
    }
    // Bytes as unsigned values; a text that is a prefix of the other comes first.
    const std::string_view a(text_.data() + first.offset, first.length);
    const std::string_view b(text_.data() + second.offset, second.length);
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int SortKeys::compare(std::size_t first, std::size_t second) const {
    return compareEntries(entries_[first], entries_[second]);
}

std::vector<std::uint32_t> SortKeys::sortedRows(bool ascending) {
    std::sort(entries_.begin(), entries_.end(), [this, ascending](const Entry& a, const Entry& b) {
        const int order = compareEntries(a, b);
        if (order != 0) {
            return ascending ? order < 0 : order > 0;
        }
        return a.row < b.row;
    });
    std::vector<std::uint32_t> rows;
    rows.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        rows.push_back(entry.row);
    }
    entries_ = {};
    text_ = {};
    return rows;
}

} // namespace quarry
