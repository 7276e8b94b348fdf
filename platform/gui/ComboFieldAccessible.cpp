/*
 * Presents a combo box to accessibility tools using fixed child slots. Slot 0 is the drop-down
 * list view, and slot 1 is the line edit, which exists only while the box is editable. child(),
 * indexOfChild(), childAt() and focusChild() all go through these slots. text() names the box by
 * its accessible name or label before falling back to what it shows, and both supported actions
 * open or close the list.
 */
#include "platform/gui/ComboFieldAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace quarry::gui {

namespace {

constexpr int ListChild = 0;
constexpr int FieldChild = 1;

} // namespace

ComboFieldAccessible::ComboFieldAccessible(QComboBox* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox) {}

QComboBox* ComboFieldAccessible::comboBox() const {
    return qobject_cast<QComboBox*>(object());
}

int ComboFieldAccessible::childCount() const {
    // A box that is not editable has only its list, so slot 1 is out of range.
    return comboBox()->isEditable() ? 2 : 1;
}

QAccessibleInterface* ComboFieldAccessible::child(int index) const {
    if (index == ListChild) {
        return QAccessible::queryAccessibleInterface(comboBox()->view());
    }
    if (index == FieldChild && comboBox()->isEditable()) {
        return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
    }
    return nullptr;
}

int ComboFieldAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) {
        return -1;
    }
    if (child->object() == comboBox()->view()) {
        return ListChild;
    }
    if (comboBox()->isEditable() && child->object() == comboBox()->lineEdit()) {
        return FieldChild;
    }
    return -1;
}

QAccessibleInterface* ComboFieldAccessible::childAt(int x, int y) const {
    const QLineEdit* field = comboBox()->isEditable() ? comboBox()->lineEdit() : nullptr;
    // x and y are screen coordinates, so the field's rectangle is mapped to global coordinates
    // before the test. Points outside the field give no child.
    if (field != nullptr && QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(x, y)) {
        return child(FieldChild);
    }
    return nullptr;
}

QAccessibleInterface* ComboFieldAccessible::focusChild() const {
    // An editable combo box keeps the focus itself; its text field is what is typed in.
    return comboBox()->isEditable() ? child(FieldChild) : nullptr;
}

QString ComboFieldAccessible::text(QAccessible::Text t) const {
    // For an editable box, the value is what has been typed, which can differ from the text of the
    // current item.
    const QString shown =
        comboBox()->isEditable() ? comboBox()->lineEdit()->text() : comboBox()->currentText();
    switch (t) {
    case QAccessible::Name: {
        // Accessible name, else the label whose buddy it is; a box without either is
        // at least called by what it shows.
        const QString name = QAccessibleWidget::text(t);
        // Falling back to the shown text keeps the name from ever being empty.
        return name.isEmpty() ? shown : name;
    }
    case QAccessible::Value:
        return shown;
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList ComboFieldAccessible::actionNames() const {
    return {showMenuAction(), pressAction()};
}

void ComboFieldAccessible::doAction(const QString& actionName) {
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Both actions toggle the list: a visible list is closed and a hidden one is opened.
    if (comboBox()->view()->isVisible()) {
        comboBox()->hidePopup();
    } else {
        comboBox()->showPopup();
    }
}

QStringList ComboFieldAccessible::keyBindingsForAction(const QString& /*actionName*/) const {
    // No key bindings are reported for any action.
    return {};
}

} // namespace quarry::gui
