/*
 * The accessible interface for a check box: it reports checked and mixed as separate flags, and
 * derives a name from the label when none is set. Its toggle and press actions go through click(),
 * so the box's own click handling decides the next state.
 */
#include "platform/gui/ThreeStateCheckBoxAccessible.h"

#include "platform/gui/Mnemonic.h"

#include <QCheckBox>

namespace quarry::gui {

ThreeStateCheckBoxAccessible::ThreeStateCheckBoxAccessible(QCheckBox* box)
    : QAccessibleWidget(box, QAccessible::CheckBox) {}

QCheckBox* ThreeStateCheckBoxAccessible::checkBox() const {
    return qobject_cast<QCheckBox*>(object());
}

QAccessible::State ThreeStateCheckBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = checkBox()->checkState() == Qt::Checked;
    // A partially checked box reports mixed and not checked, so the two flags never hold together.
    state.checkStateMixed = checkBox()->checkState() == Qt::PartiallyChecked;
    return state;
}

QString ThreeStateCheckBoxAccessible::text(QAccessible::Text t) const {
    QString text = QAccessibleWidget::text(t);
    // With no accessible name set, the name comes from the box's label, passed through the
    // mnemonic helpers so the mnemonic marker is not read out.
    if (t == QAccessible::Name && text.isEmpty()) {
        text = withoutMnemonic(fromQtMnemonic(checkBox()->text()));
    }
    return text;
}

QStringList ThreeStateCheckBoxAccessible::actionNames() const {
    QStringList names;
    // A disabled box offers no toggle action.
    if (checkBox()->isEnabled()) {
        names << toggleAction();
    }
    return names << QAccessibleWidget::actionNames();
}

void ThreeStateCheckBoxAccessible::doAction(const QString& actionName) {
    if (actionName == toggleAction() || actionName == pressAction()) {
        // A click, so the page hears of it and the box takes its next state in turn.
        if (checkBox()->isEnabled()) {
            // A disabled box ignores the action, but the action still counts as handled and is not
            // passed to the base class.
            checkBox()->click();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace quarry::gui
