#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace quarry::gui {

/// What assistive technology learns of a combo box: a combo box named after what it is
/// for (its accessible name, else its label) whose value is the text it shows, with
/// its drop-down list and, when editable, its text field as children. Qt's own
/// interface names a combo box by its current text on Linux, so a screen reader would
/// announce "=" instead of "Date operator".
class ComboFieldAccessible : public QAccessibleWidget {
public:
    explicit ComboFieldAccessible(QComboBox* combo);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QComboBox* comboBox() const;
};

} // namespace quarry::gui
