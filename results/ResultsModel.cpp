#include "results/ResultsModel.h"

#include <iterator>
#include <utility>

#include <QStringList>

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

QString fromBytes(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString displayText(const ResultRecord& record, ResultColumn column) {
    switch (column) {
    case ResultColumn::Name:
        return fromBytes(record.name());
    case ResultColumn::Date:
        return QString::asprintf("%04d-%02d-%02d", record.date.year, record.date.month,
                                 record.date.day);
    case ResultColumn::Time:
        return QString::asprintf("%02d:%02d:%02d", record.time.hour, record.time.minute,
                                 record.time.second);
    case ResultColumn::Attributes:
        return fromBytes(attributeText(record.attributes));
    case ResultColumn::Size:
        return QString::number(record.size);
    case ResultColumn::EaSize:
        return fromBytes(eaSizeText(record));
    case ResultColumn::Eas: {
        QStringList names;
        for (const std::string& name : record.eaNames()) {
            names << fromBytes(name);
        }
        return record.eaNamesState() == EaNames::Unavailable ? QStringLiteral("N/A")
                                                             : names.join('\n');
    }
    case ResultColumn::FullPath:
        return fromBytes(record.fullPath());
    case ResultColumn::Text:
        return fromBytes(textColumnText(record));
    }
    return {};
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

void ResultsModel::appendRecords(std::vector<ResultRecord> records) {
    if (records.empty()) {
        return;
    }
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(records.size()) - 1);
    records_.insert(records_.end(), std::make_move_iterator(records.begin()),
                    std::make_move_iterator(records.end()));
    endInsertRows();
}

void ResultsModel::clear() {
    beginResetModel();
    records_.clear();
    records_.shrink_to_fit();
    endResetModel();
}

void ResultsModel::removeRecord(int row) {
    beginRemoveRows({}, row, row);
    records_.erase(records_.begin() + row);
    endRemoveRows();
}

void ResultsModel::replaceRecord(int row, ResultRecord record) {
    records_[static_cast<std::size_t>(row)] = std::move(record);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

const ResultRecord& ResultsModel::record(int row) const {
    return records_[static_cast<std::size_t>(row)];
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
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
    if (role == Qt::DisplayRole && index.row() < rowCount()) {
        return displayText(record(index.row()), static_cast<ResultColumn>(index.column()));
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
