#pragma once

#include <QAccessibleWidget>

class QCheckBox;

namespace quarry::gui {

/// What assistive technology learns of a three-state check box: checked, unchecked or
/// indeterminate ("mixed"), and a toggle that steps to the next state as a click does.
/// Qt's own interface reports the indeterminate state as checked.
class ThreeStateCheckBoxAccessible : public QAccessibleWidget {
public:
    explicit ThreeStateCheckBoxAccessible(QCheckBox* box);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QCheckBox* checkBox() const;
};

} // namespace quarry::gui
