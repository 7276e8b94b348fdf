#pragma once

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
};

} // namespace quarry
