/*
 * Drags found files out of the results. run rejects an out-of-range row, lets pickRows choose the
 * rows, turns them into full paths and shows those on every status line. It then draws up to
 * MaxShownIcons of their icons into one picture and hands the paths to a QDrag as FileDragData.
 * Copying paths to the clipboard also uses mimeData, so both hand over the same formats.
 */
#include "results/FileDrag.h"

#include "engine/ResultRecord.h"
#include "platform/gui/ContainerView.h"
#include "platform/gui/TextFileLines.h"
#include "platform/posix/FileEntry.h"
#include "resources/StringIds.h"
#include "results/FileDragData.h"
#include "results/PathMessage.h"
#include "results/ResultsContext.h"
#include "results/ResultsModel.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QDrag>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>

namespace quarry {

namespace {

// U+2026 takes three bytes in UTF-8; statusText cuts that many bytes more, so the text with it
// still fits MaxStatusBytes.
constexpr std::string_view Ellipsis = "\u2026";

std::vector<std::string> pathsOf(const ResultsModel& model, const std::vector<int>& rows) {
    std::vector<std::string> paths;
    paths.reserve(rows.size());
    for (const int row : rows) {
        paths.emplace_back(model.record(row).fullPath());
    }
    return paths;
}

/// The icon the results show for a row, else the file's icon from the desktop.
QIcon iconOf(const ResultsModel& model, int row, QFileIconProvider& provider) {
    // Column 0's decoration is the icon the view draws for the row; a missing or null one falls
    // through to the desktop provider.
    const QVariant shown = model.data(model.index(row, 0), Qt::DecorationRole);
    if (shown.canConvert<QIcon>()) {
        const QIcon icon = shown.value<QIcon>();
        if (!icon.isNull()) {
            return icon;
        }
    }
    const std::string_view path = model.record(row).fullPath();
    return provider.icon(
        QFileInfo(QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())))));
}

std::vector<QIcon> shownIcons(const ResultsModel& model, const std::vector<int>& rows) {
    QFileIconProvider provider;
    std::vector<QIcon> icons;
    // Only the first MaxShownIcons rows are looked up, so dragging thousands of files asks for at
    // most that many icons.
    const std::size_t shown = std::min(rows.size(), std::size_t{FileDrag::MaxShownIcons});
    for (std::size_t i = 0; i < shown; ++i) {
        icons.push_back(iconOf(model, rows[i], provider));
    }
    return icons;
}

} // namespace

std::vector<int> FileDrag::pickRows(const ResultsContext& context, int row) {
    const std::vector<int> selected = SelectedRows(context.container);
    // binary_search needs SelectedRows to return rows in ascending order.
    if (!std::binary_search(selected.begin(), selected.end(), row)) {
        return {row};
    }
    std::vector<int> rows;
    rows.reserve(selected.size());
    for (const int each : selected) {
        const std::string path(context.model.record(each).fullPath());
        // Only selected rows are checked. If none of their files exist, the result is empty, and
        // run shows an empty status text and starts no drag.
        if (posix::FileEntry::exists(path.c_str())) {
            rows.push_back(each);
        } else {
            ShowPathError(&context.page, string_id::FileNotFound, path);
        }
    }
    return rows;
}

QMimeData* FileDrag::mimeData(const std::vector<std::string>& paths) {
    return new FileDragData(paths);
}

std::string FileDrag::statusText(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        if (!text.empty()) {
            text += ' ';
        }
        text += path;
        // Example: with MaxStatusBytes 2048, joining stops once the text passes 2048 bytes. The
        // text is then cut to at most 2045 bytes, and the three-byte ellipsis brings it to at most
        // 2048.
        if (text.size() > MaxStatusBytes) {
            break; // the rest would be cut anyway
        }
    }
    if (text.size() <= MaxStatusBytes) {
        return text;
    }
    text = gui::cutUtf8(std::move(text), MaxStatusBytes - Ellipsis.size());
    text += Ellipsis;
    return text;
}

FileDrag::Picture FileDrag::picture(const std::vector<QIcon>& icons, int iconSize,
                                    qreal devicePixelRatio) {
    const int shown = static_cast<int>(std::min(icons.size(), std::size_t{MaxShownIcons}));
    if (shown == 0) {
        return {};
    }
    // Example with iconSize 32: one icon gives step 16 and side 32, two give 16 and 48, four give
    // 8 and 56, five give 6 and 56.
    const int step = shown <= 2 ? iconSize / 2 : iconSize / shown;
    const int side = iconSize + step * (shown - 1);
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The last icon is painted first so that the first one lies on top, under the pointer.
    for (int i = shown - 1; i >= 0; --i) {
        // Icon i sits i steps right and shown-1-i steps down, so the first is at the bottom left
        // and the last at the top right.
        const QRect place(i * step, (shown - 1 - i) * step, iconSize, iconSize);
        icons[static_cast<std::size_t>(i)].paint(&painter, place);
    }
    painter.end();
    // The hot spot is the first icon's middle: for three 32-pixel icons, with step 10, it is (16,
    // 36).
    return {pixmap, QPoint(iconSize / 2, (shown - 1) * step + iconSize / 2)};
}

void FileDrag::run(const ResultsContext& context, int row) {
    if (row < 0 || row >= context.model.rowCount()) {
        return;
    }
    const std::vector<int> rows = pickRows(context, row);
    const std::vector<std::string> paths = pathsOf(context.model, rows);
    ShowOnAllStatusLines(context, statusText(paths));
    if (paths.empty()) {
        return;
    }
    QWidget* source = context.container.currentView();
    const int iconSize = source->style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, source);
    const Picture shown =
        picture(shownIcons(context.model, rows), iconSize, source->devicePixelRatioF());
    // Qt deletes the drag once it is over.
    auto* drag = new QDrag(source);
    drag->setMimeData(mimeData(paths));
    drag->setPixmap(shown.pixmap);
    drag->setHotSpot(shown.hotSpot);
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
}

} // namespace quarry
