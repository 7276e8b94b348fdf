#pragma once

#include <QCheckBox>

namespace quarry::gui {

/// A check box with an indeterminate state whose clicks cycle unchecked, checked,
/// indeterminate, unchecked (Qt's own order puts indeterminate second).
class ThreeStateCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit ThreeStateCheckBox(QWidget* parent = nullptr);

protected:
    void nextCheckState() override;
};

} // namespace quarry::gui
