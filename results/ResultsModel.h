#pragma once

#include "engine/ResultRecord.h"
#include "resources/ResourceTypes.h"
#include "results/FileIcons.h"
#include "results/RecordDisplay.h"
#include "results/RecordStore.h"

#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include <QAbstractTableModel>

namespace quarry {

/// The records of the results container, one row per found file, in the detail
/// columns of the container's template. Records live in chunks that never move as
/// the results grow, so a million records arrive without copying the earlier ones; a
/// row names its record's slot, so a sort moves four-byte slot numbers, not records.
/// Window thread only.
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// The records in row order, for reading them all.
    class RecordRange {
    public:
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = ResultRecord;
            using difference_type = std::ptrdiff_t;
            using pointer = const ResultRecord*;
            using reference = const ResultRecord&;
            Iterator() = default;
            Iterator(const RecordStore* store, const std::uint32_t* slot)
                : store_(store), slot_(slot) {}
            reference operator*() const { return (*store_)[*slot_]; }
            pointer operator->() const { return &**this; }
            Iterator& operator++() {
                ++slot_;
                return *this;
            }
            Iterator operator++(int) {
                Iterator before = *this;
                ++slot_;
                return before;
            }
            bool operator==(const Iterator& other) const { return slot_ == other.slot_; }

        private:
            const RecordStore* store_ = nullptr;
            const std::uint32_t* slot_ = nullptr;
        };
        RecordRange(const RecordStore& store, const std::vector<std::uint32_t>& rows)
            : store_(store), rows_(rows) {}
        Iterator begin() const { return {&store_, rows_.data()}; }
        Iterator end() const { return {&store_, rows_.data() + rows_.size()}; }
        std::size_t size() const { return rows_.size(); }
        bool empty() const { return rows_.empty(); }

    private:
        const RecordStore& store_;
        const std::vector<std::uint32_t>& rows_;
    };

    /// A model with the columns `columns` (titles, alignment, editing) and no records.
    explicit ResultsModel(std::span<const resources::ColumnTemplate> columns,
                          QObject* parent = nullptr);

    /// Replaces the title of `column`; false for a column that does not exist.
    bool setColumnTitle(int column, const QString& title);

    /// Adds `records` after the last row, in their order, with one insertion.
    void appendRecords(std::vector<ResultRecord> records);
    /// The same, moving the records out of `records`.
    void appendRecords(std::span<ResultRecord> records);
    /// Removes every record.
    void clear();
    /// Removes the record of `row`, which must exist; the rows after it move up.
    void removeRecord(int row);
    /// Puts `record` in place of the record of `row`, which must exist, and redraws it.
    void replaceRecord(int row, ResultRecord record);
    /// The record of `row`, which must exist.
    const ResultRecord& record(int row) const;
    /// Every record, in row order.
    RecordRange records() const { return {store_, rows_}; }

    /// Moves the first order.size() rows so that row i holds what row order[i] held,
    /// in one layout change; later rows stay where they are. `order` must be a
    /// permutation of 0 .. order.size()-1 with order.size() <= rowCount().
    void applyOrder(std::span<const std::uint32_t> order);

    /// For reading the records in the order they lie in memory: the number of slots,
    /// the record of a slot, and the slot of each row. A slot keeps its record for its
    /// life; a removed record leaves an empty slot that no row names.
    std::size_t slotCount() const { return store_.size(); }
    const ResultRecord& slotRecord(std::size_t slot) const { return store_[slot]; }
    std::span<const std::uint32_t> rowSlots() const { return rows_; }

    /// Counts clear() calls: records sorted before a change of it are gone.
    std::uint64_t clearCount() const { return clears_; }
    /// Counts removeRecord() calls: rows counted before a change of it have moved.
    std::uint64_t removalCount() const { return removals_; }

    /// Number of lines the EAs column of `row` takes (at least 1).
    int lineCount(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Column {
        QString title;
        Qt::Alignment alignment;
        bool editable;
    };
    QVariant toolTip(const ResultRecord& record, ResultColumn column) const;

    std::vector<Column> columns_;
    RecordStore store_;
    std::vector<std::uint32_t> rows_; ///< the slot of each row
    RecordDisplay display_;
    mutable FileIcons icons_;
    std::uint64_t clears_ = 0;
    std::uint64_t removals_ = 0;
};

} // namespace quarry
