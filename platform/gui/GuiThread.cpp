#include "platform/gui/GuiThread.h"

#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

namespace quarry::gui {

void postToGuiThread(std::function<void()> function) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(app, std::move(function), Qt::QueuedConnection);
}

} // namespace quarry::gui
