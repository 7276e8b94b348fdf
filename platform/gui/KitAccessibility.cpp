#include "platform/gui/KitAccessibility.h"

#include "platform/gui/ComboField.h"
#include "platform/gui/ComboFieldAccessible.h"
#include "platform/gui/FrameWidget.h"
#include "platform/gui/RuleLine.h"
#include "platform/gui/ThreeStateCheckBox.h"
#include "platform/gui/ThreeStateCheckBoxAccessible.h"

#include <QAccessible>

namespace quarry::gui {

namespace {

bool is(const QString& className, const QMetaObject& type) {
    return className == QLatin1String(type.className());
}

// Qt asks for each class of an object's chain in turn, the most derived first, so the
// kit's classes are answered here before Qt's own factory sees their base classes.
QAccessibleInterface* kitInterface(const QString& className, QObject* object) {
    if (is(className, ComboField::staticMetaObject)) {
        return new ComboFieldAccessible(qobject_cast<ComboField*>(object));
    }
    if (is(className, ThreeStateCheckBox::staticMetaObject)) {
        return new ThreeStateCheckBoxAccessible(qobject_cast<ThreeStateCheckBox*>(object));
    }
    if (is(className, FrameWidget::staticMetaObject)) {
        return new QAccessibleWidget(qobject_cast<QWidget*>(object), QAccessible::Window);
    }
    if (is(className, RuleLine::staticMetaObject)) {
        return new QAccessibleWidget(qobject_cast<QWidget*>(object), QAccessible::Separator);
    }
    return nullptr;
}

} // namespace

void installKitAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(kitInterface);
        return true;
    }();
    (void)installed;
}

} // namespace quarry::gui
