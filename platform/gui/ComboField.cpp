/*
 * Emits listShown() just before the combo box opens its list.
 */
#include "platform/gui/ComboField.h"

namespace quarry::gui {

void ComboField::showPopup() {
    emit listShown();
    QComboBox::showPopup();
}

} // namespace quarry::gui
