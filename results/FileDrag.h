#pragma once

#include <string>
#include <vector>

#include <QIcon>
#include <QPixmap>
#include <QPoint>

class QMimeData;

namespace quarry {

struct ResultsContext;

/// Dragging found files out of the results to other programs (file managers, editors,
/// the trash) as ordinary files.
class FileDrag {
public:
    /// Longest status-line text of a drag, in bytes; a longer list of paths ends in "…".
    static constexpr std::size_t MaxStatusBytes = 2048;
    /// Icons shown in the drag picture at most.
    static constexpr int MaxShownIcons = 5;

    /// A drag picture and the point of it under the pointer.
    struct Picture {
        QPixmap pixmap;
        QPoint hotSpot;
    };

    /// Picks the files of a drag that starts over record `row`, shows their paths on
    /// the status lines and starts the drag, offering copy, move and link; the records
    /// stay whatever the target does. Returns when the drop is done or cancelled.
    static void run(const ResultsContext& context, int row);

    /// The rows a drag over `row` takes: every selected row whose file still exists,
    /// in container order, when `row` is selected (a selected file that is gone is
    /// reported, "File not found : PATH", and left out); else `row` alone, unchecked.
    static std::vector<int> pickRows(const ResultsContext& context, int row);

    /// The files as "text/uri-list" (file URIs of the raw path bytes, CR LF after each)
    /// and as plain text (one path per line). The caller owns the result.
    static QMimeData* mimeData(const std::vector<std::string>& paths);

    /// The paths joined by blanks, cut with "…" after at most MaxStatusBytes bytes,
    /// never inside a UTF-8 character.
    static std::string statusText(const std::vector<std::string>& paths);

    /// Up to MaxShownIcons of `icons`, `iconSize` pixels wide, laid diagonally from
    /// the bottom left upward to the right: half an icon apart for one or two, else
    /// one icon width shared out among those shown. The hot spot is the first icon's
    /// middle.
    static Picture picture(const std::vector<QIcon>& icons, int iconSize,
                           qreal devicePixelRatio = 1.0);
};

} // namespace quarry
