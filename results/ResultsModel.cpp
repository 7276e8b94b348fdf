/*
 * Serves result records to Qt views as a table: records live in a RecordStore whose slots never
 * move, and rows_ maps each visible row to a slot, so sorting, removal and appending touch only
 * that map. Each change is wrapped in the matching begin/end calls or signals so views, selections
 * and editors stay in step.
 */
#include "results/ResultsModel.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quarry {

namespace {

Qt::Alignment alignmentOf(const resources::ColumnTemplate& column) {
    using resources::HorizontalAlignment;
    using resources::VerticalAlignment;
    // Example: a Right/Top column gives AlignRight | AlignTop; anything other than Right or Centre
    // is left-aligned, and anything other than Top is centred vertically.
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
             alignmentOf(column), column.editable});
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
    appendRecords(std::span(records));
}

void ResultsModel::appendRecords(std::span<ResultRecord> records) {
    if (records.empty()) {
        return;
    }
    const int first = rowCount();
    // Views are told the exact new rows first; for example, 3 records after 10 rows announce rows
    // 10 to 12.
    beginInsertRows({}, first, first + static_cast<int>(records.size()) - 1);
    for (ResultRecord& record : records) {
        // Each record is moved into the next store slot, and that slot number becomes the new
        // row's entry.
        rows_.push_back(store_.add(std::move(record)));
    }
    endInsertRows();
}

void ResultsModel::clear() {
    beginResetModel();
    // Assigning an empty vector, unlike calling clear(), also frees the row map's memory.
    rows_ = {};
    store_.clear();
    ++clears_;
    endResetModel();
}

void ResultsModel::removeRecord(int row) {
    beginRemoveRows({}, row, row);
    // The slot stays empty until the next clear; its file's texts go now.
    store_[rows_[static_cast<std::size_t>(row)]] = ResultRecord(std::string());
    rows_.erase(rows_.begin() + row);
    ++removals_;
    endRemoveRows();
}

void ResultsModel::replaceRecord(int row, ResultRecord record) {
    // Only this row's cells are signalled; the slot keeps its number, so rows_ needs no change.
    store_[rows_[static_cast<std::size_t>(row)]] = std::move(record);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

const ResultRecord& ResultsModel::record(int row) const {
    return store_[rows_[static_cast<std::size_t>(row)]];
}

void ResultsModel::applyOrder(std::span<const std::uint32_t> order) {
    const std::size_t count = order.size();
    // A shorter order rearranges only the leading rows. Each entry must be an existing row index,
    // used once.
    if (count < 2 || count > rows_.size()) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Example: rows_ {7,8,9} and order {2,0,1} give {9,7,8}; the temporary is needed because rows_
    // is read while it is being rewritten.
    std::vector<std::uint32_t> moved(count);
    for (std::size_t row = 0; row < count; ++row) {
        moved[row] = rows_[order[row]];
    }
    std::copy(moved.begin(), moved.end(), rows_.begin());
    // Selection, current record and open editors follow their records.
    std::vector<int> newRow(count);
    // This is the inverse map: for order {2,0,1}, old row 2 moves to 0, old row 0 to 1 and old row
    // 1 to 2.
    for (std::size_t row = 0; row < count; ++row) {
        newRow[order[row]] = static_cast<int>(row);
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        const auto row = static_cast<std::size_t>(index.row());
        after.append(row < count ? this->index(newRow[row], index.column()) : index);
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ResultsModel::lineCount(int row) const {
    const ResultRecord& shown = record(row);
    // A row is as tall as its list of EA names, and never less than one line even when the list is
    // empty.
    return shown.eaNamesState() == EaNames::Listed
               ? std::max(1, static_cast<int>(shown.eaNames().size()))
               : 1;
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

Qt::ItemFlags ResultsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid()) {
        flags |= Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
        if (columns_[static_cast<std::size_t>(index.column())].editable) {
            flags |= Qt::ItemIsEditable;
        }
    }
    return flags;
}

QVariant ResultsModel::toolTip(const ResultRecord& record, ResultColumn column) const {
    // Only Name and Full Path get a tooltip, and both show the escaped full path, so the folder's
    // bytes can be seen too.
    if (column != ResultColumn::Name && column != ResultColumn::FullPath) {
        return {};
    }
    // The bytes a name really has, where the drawn text can only show marks.
    return RecordDisplay::escaped(record.fullPath());
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columnCount() || index.row() >= rowCount()) {
        return {};
    }
    // Column numbers are taken as ResultColumn values, so the template order must match that
    // enumeration.
    const auto column = static_cast<ResultColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // An editor starts from the same text that is shown, for example the decoded name.
        return display_.text(record(index.row()), column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columns_[static_cast<std::size_t>(index.column())].alignment);
    case Qt::DecorationRole:
        return column == ResultColumn::Name ? QVariant(icons_.iconFor(record(index.row()).name()))
                                            : QVariant();
    case Qt::ToolTipRole:
        return toolTip(record(index.row()), column);
    default:
        return {};
    }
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
