/*
 * Turns a plain Delete, a plain F2 and a middle-button double click, on the page or any widget
 * given to watch(), into the page's callbacks and consumes them; every other event passes on
 * unchanged.
 */
#include "results/PageEventFilter.h"

#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace quarry {

PageEventFilter::PageEventFilter(QWidget& page, Actions actions)
    : QObject(&page), actions_(std::move(actions)) {
    page.installEventFilter(this);
}

void PageEventFilter::watch(QWidget& widget) {
    widget.installEventFilter(this);
}

bool PageEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the keypad flag is masked, so the keypad's Delete still counts as plain while
        // Shift+Delete or Ctrl+F2 reach the widget.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (key->key() == Qt::Key_Delete && plain) {
            actions_.deletePressed();
            return true;
        }
        if (key->key() == Qt::Key_F2 && plain) {
            actions_.renamePressed();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick &&
               static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        actions_.middleDoubleClicked();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quarry
