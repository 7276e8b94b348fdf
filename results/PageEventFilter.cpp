#include "results/PageEventFilter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace quarry {

PageEventFilter::PageEventFilter(QWidget& page, std::function<void()> deletePressed,
                                 std::function<void()> middleDoubleClicked)
    : QObject(&page), deletePressed_(std::move(deletePressed)),
      middleDoubleClicked_(std::move(middleDoubleClicked)) {
    page.installEventFilter(this);
}

bool PageEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            deletePressed_();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick &&
               static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        middleDoubleClicked_();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quarry
