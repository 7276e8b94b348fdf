#pragma once

#include <QComboBox>

namespace quarry::gui {

/// A combo box that says when its drop-down list is about to open.
class ComboField : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;

signals:
    void listShown();
};

} // namespace quarry::gui
