/*
 * Handles drag-and-drop events for the widgets it watches. Every drag is accepted as a move. A
 * drop is split into local-file paths in the file-system encoding plus a flag for anything else,
 * and both go to the stored handler.
 */
#include "search/PathDropFilter.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace quarry {

void PathDropFilter::watch(QWidget* widget) {
    if (widget != nullptr) {
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }
}

bool PathDropFilter::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        drag->setDropAction(Qt::MoveAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths;
        bool other = false;
        if (const QMimeData* data = drop->mimeData(); data != nullptr && data->hasUrls()) {
            for (const QUrl& url : data->urls()) {
                if (url.isLocalFile()) {
                    // QFile::encodeName gives the bytes of the name in the local file-name
                    // encoding, the form the operating system's file calls take.
                    paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
                } else {
                    other = true;
                }
            }
        } else {
            // A drop carrying no URL list at all counts as other content: the handler then gets no
            // paths and the flag set.
            other = true;
        }
        drop->setDropAction(Qt::MoveAction);
        // The drop is accepted even when nothing in it was usable.
        drop->accept();
        if (onDrop_) {
            onDrop_(paths, other);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace quarry
