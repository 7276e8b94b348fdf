#pragma once

#include "engine/ResultRecord.h"
#include "resources/ResourceTypes.h"
#include "results/FileIcons.h"
#include "results/RecordDisplay.h"

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include <QAbstractTableModel>

namespace quarry {

/// The records of the results container, one row per found file, in the detail
/// columns of the container's template. Records live in chunks that never move as
/// the results grow, so a million records arrive without copying the earlier ones.
/// Window thread only.
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// A model with the columns `columns` (titles, alignment, editing) and no records.
    explicit ResultsModel(std::span<const resources::ColumnTemplate> columns,
                          QObject* parent = nullptr);

    /// Replaces the title of `column`; false for a column that does not exist.
    bool setColumnTitle(int column, const QString& title);

    /// Adds `records` after the last row, in their order, with one insertion.
    void appendRecords(std::vector<ResultRecord> records);
    /// Removes every record.
    void clear();
    /// Removes the record of `row`, which must exist; the rows after it move up.
    void removeRecord(int row);
    /// Puts `record` in place of the record of `row`, which must exist, and redraws it.
    void replaceRecord(int row, ResultRecord record);
    /// The record of `row`, which must exist.
    const ResultRecord& record(int row) const;
    /// Every record, in row order.
    const std::deque<ResultRecord>& records() const { return records_; }

    /// Moves the first order.size() rows so that row i holds what row order[i] held,
    /// in one layout change; later rows stay where they are. `order` must be a
    /// permutation of 0 .. order.size()-1 with order.size() <= rowCount().
    void applyOrder(std::span<const std::uint32_t> order);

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
    std::deque<ResultRecord> records_;
    RecordDisplay display_;
    mutable FileIcons icons_;
    std::uint64_t clears_ = 0;
    std::uint64_t removals_ = 0;
};

} // namespace quarry
