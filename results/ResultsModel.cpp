#include "results/ResultsModel.h"

namespace quarry {

namespace {

Qt::Alignment alignmentOf(const resources::ColumnTemplate& column) {
    using resources::HorizontalAlignment;
    using resources::VerticalAlignment;
    Qt::Alignment alignment = Qt::AlignLeft;
    if (column.horizontal == HorizontalAlignment::Right) {
        alignment = Qt::AlignRight;
    } else if (column.horizontal == HorizontalAlignment::Centre) {
        alignment = Qt::AlignHCenter;
    }
    return alignment |
           (column.vertical == VerticalAlignment::Top ? Qt::AlignTop : Qt::AlignVCenter);
}

} // namespace

ResultsModel::ResultsModel(std::span<const resources::ColumnTemplate> columns, QObject* parent)
    : QAbstractTableModel(parent) {
    for (const auto& column : columns) {
        columns_.push_back(
            {QString::fromUtf8(column.title.data(), static_cast<qsizetype>(column.title.size())),
             alignmentOf(column)});
    }
}

bool ResultsModel::setColumnTitle(int column, const QString& title) {
    if (column < 0 || column >= columnCount()) {
        return false;
    }
    columns_[static_cast<std::size_t>(column)].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
    return true;
}

int ResultsModel::rowCount(const QModelIndex& /*parent*/) const {
    return 0;
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columnCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(columns_[static_cast<std::size_t>(index.column())].alignment);
    }
    return {};
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return columns_[static_cast<std::size_t>(section)].title;
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    return {};
}

} // namespace quarry
