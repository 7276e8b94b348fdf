#pragma once

#include "engine/ResultRecord.h"
#include "resources/ResourceTypes.h"

#include <span>
#include <vector>

#include <QAbstractTableModel>

namespace quarry {

/// The records of the results container, one row per found file, in the detail
/// columns of the container's template.
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// A model with the columns `columns` (titles, alignment) and no records.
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
    std::span<const ResultRecord> records() const { return records_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Column {
        QString title;
        Qt::Alignment alignment;
    };
    std::vector<Column> columns_;
    std::vector<ResultRecord> records_;
};

} // namespace quarry
