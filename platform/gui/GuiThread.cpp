/*
 * Both helpers hand work to the application object's event loop, either queued or through a
 * single-shot timer, so it runs on the thread owning that object; with no application the function
 * is dropped unrun.
 */
#include "platform/gui/GuiThread.h"

#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

namespace quarry::gui {

void postToGuiThread(std::function<void()> function) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(app, std::move(function), Qt::QueuedConnection);
}

void postToGuiThreadAfter(std::chrono::milliseconds delay, std::function<void()> function) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    QTimer::singleShot(delay, app, std::move(function));
}

} // namespace quarry::gui
