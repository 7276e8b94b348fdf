#include "results/DetailColumnWidths.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace quarry {

namespace {

constexpr int NameColumn = static_cast<int>(ResultColumn::Name);
constexpr int EasColumn = static_cast<int>(ResultColumn::Eas);
constexpr int FullPathColumn = static_cast<int>(ResultColumn::FullPath);
constexpr int TextColumnIndex = static_cast<int>(ResultColumn::Text);

/// Widths in average characters of the view's font.
constexpr int NameBeforeAnyRecord = 24;
constexpr int NameAtLeast = 16;
constexpr int NameAtMost = 48;
constexpr int EasAtMost = 24;
constexpr int TextAtMost = 64;
constexpr int FullPathAtLeast = 24;

/// The share of names (and of paths) that fit whole in their column, in percent.
constexpr int NamesThatFit = 90;

/// Returns the width below which `percent` percent of `widths` lie.
int percentile(std::vector<int> widths, int percent) {
    const auto at =
        widths.begin() +
        static_cast<std::ptrdiff_t>((widths.size() - 1) * static_cast<std::size_t>(percent) / 100);
    std::nth_element(widths.begin(), at, widths.end());
    return *at;
}

/// Returns the width of the longest line of `text` (the EAs column holds one name a line).
int widestLine(const QFontMetrics& metrics, const QString& text) {
    if (!text.contains(QLatin1Char('\n'))) {
        return metrics.horizontalAdvance(text);
    }
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

} // namespace

DetailColumnWidths::DetailColumnWidths(QTableView& view) : QObject(&view), view_(view) {
    QHeaderView* header = view_.horizontalHeader();
    // Full Path takes what is left, not the last column.
    header->setStretchLastSection(false);
    header->viewport()->installEventFilter(this);
    view_.viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int /*oldWidth*/, int /*newWidth*/) { noteResized(column); });
    const QAbstractItemModel* model = view_.model();
    connect(
        model, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex& /*parent*/, int first, int last) { recordsAdded(first, last); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { forgetRows(); });
    forgetRows();
    fit();
}

bool DetailColumnWidths::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_.horizontalHeader()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: // a double click on a border fits the column
            headerPressed_ = true;
            break;
        case QEvent::MouseButtonRelease:
            headerPressed_ = false;
            break;
        default:
            break;
        }
    } else if (watched == view_.viewport() && event->type() == QEvent::Resize) {
        shareTheRest();
    } else if (watched == view_.viewport() && event->type() == QEvent::Show && samplePending_) {
        sampleAll(view_.model()->rowCount());
        fit();
    }
    return false;
}

void DetailColumnWidths::recordsAdded(int first, int last) {
    const int records = last + 1; // a search appends
    if (first < MeasuredRecords) {
        measureRows(first, std::min(last, MeasuredRecords - 1), 1);
        measuredAt_ = std::min(records, MeasuredRecords);
    } else if (records >= 2 * measuredAt_) {
        // The first records come from the top of the tree; those found later, deeper
        // down, often have longer names. Each time the count doubles, a sample spread
        // over all of them replaces the last. A sample costs the window thread some
        // 15 ms: while the results are out of sight, it waits until they are shown.
        if (!view_.isVisible()) {
            samplePending_ = true;
            return;
        }
        sampleAll(records);
    } else {
        return;
    }
    fit();
}

void DetailColumnWidths::measureRows(int first, int last, int step) {
    const QAbstractItemModel* model = view_.model();
    const QFontMetrics metrics = view_.fontMetrics();
    for (int column = 0; column < ResultColumnCount; ++column) {
        // The view's own measure of a cell costs some 20 us: measured once, it gives
        // the margins and the icon, and the text of each cell its width.
        if (padding_[column] < 0) {
            const QModelIndex cell = model->index(first, column);
            padding_[column] =
                view_.sizeHintForIndex(cell).width() - widestLine(metrics, cell.data().toString());
        }
        for (int row = first; row <= last; row += step) {
            measured_[column].push_back(
                widestLine(metrics, model->index(row, column).data().toString()) +
                padding_[column]);
        }
    }
}

void DetailColumnWidths::sampleAll(int records) {
    for (std::vector<int>& widths : measured_) {
        widths.clear();
    }
    if (records > 0) {
        measureRows(0, records - 1, std::max(1, records / MeasuredRecords));
    }
    measuredAt_ = records;
    samplePending_ = false;
}

void DetailColumnWidths::forgetRows() {
    for (std::vector<int>& widths : measured_) {
        widths.clear();
    }
    padding_.fill(-1);
    measuredAt_ = 0;
    samplePending_ = false;
}

void DetailColumnWidths::fit() {
    for (int column = 0; column < ResultColumnCount; ++column) {
        if (column != FullPathColumn && column != TextColumnIndex && !setByHand_[column]) {
            resizeColumn(column, fittingWidth(column));
        }
    }
    shareTheRest();
}

void DetailColumnWidths::shareTheRest() {
    const QHeaderView* header = view_.horizontalHeader();
    int space = view_.viewport()->width();
    for (int column = 0; column < ResultColumnCount; ++column) {
        if (column != FullPathColumn && column != TextColumnIndex) {
            space -= header->sectionSize(column);
        }
    }
    // The paths come first: the excerpts get what most paths leave, at least the
    // title's width, at most what they need.
    if (!setByHand_[TextColumnIndex]) {
        const int paths = setByHand_[FullPathColumn] ? header->sectionSize(FullPathColumn)
                                                     : fittingWidth(FullPathColumn);
        const int title = header->sectionSizeHint(TextColumnIndex);
        resizeColumn(TextColumnIndex,
                     std::max(title, std::min(space - paths, fittingWidth(TextColumnIndex))));
    }
    if (!setByHand_[FullPathColumn]) {
        const int atLeast = std::max(header->sectionSizeHint(FullPathColumn),
                                     FullPathAtLeast * view_.fontMetrics().averageCharWidth());
        resizeColumn(FullPathColumn,
                     std::max(space - header->sectionSize(TextColumnIndex), atLeast));
    }
}

void DetailColumnWidths::noteResized(int column) {
    if (resizing_ || !headerPressed_ || column < 0 || column >= ResultColumnCount) {
        return;
    }
    setByHand_[column] = true;
    // The path gives or takes what the user's column took or gave.
    shareTheRest();
}

int DetailColumnWidths::fittingWidth(int column) const {
    const int character = view_.fontMetrics().averageCharWidth();
    const int title = view_.horizontalHeader()->sectionSizeHint(column);
    const std::vector<int>& values = measured_[column];
    if (column == NameColumn) {
        const int names =
            values.empty() ? NameBeforeAnyRecord * character : percentile(values, NamesThatFit);
        return std::clamp(std::max(names, title), NameAtLeast * character, NameAtMost * character);
    }
    if (column == FullPathColumn) {
        return std::max(values.empty() ? 0 : percentile(values, NamesThatFit), title);
    }
    const int widest = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    int width = std::max(widest, title);
    if (column == EasColumn) {
        width = std::min(width, std::max(title, EasAtMost * character));
    } else if (column == TextColumnIndex) {
        width = std::min(width, std::max(title, TextAtMost * character));
    }
    return width;
}

void DetailColumnWidths::resizeColumn(int column, int width) {
    resizing_ = true;
    view_.horizontalHeader()->resizeSection(column, width);
    resizing_ = false;
}

} // namespace quarry
