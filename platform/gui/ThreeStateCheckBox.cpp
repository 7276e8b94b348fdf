/*
 * Turns on the third state and replaces the click step with a fixed cycle; setCheckState called
 * from code still sets any state directly.
 */
#include "platform/gui/ThreeStateCheckBox.h"

namespace quarry::gui {

ThreeStateCheckBox::ThreeStateCheckBox(QWidget* parent) : QCheckBox(parent) {
    setTristate(true);
}

void ThreeStateCheckBox::nextCheckState() {
    switch (checkState()) {
    case Qt::Unchecked:
        setCheckState(Qt::Checked);
        break;
    case Qt::Checked:
        setCheckState(Qt::PartiallyChecked);
        break;
    case Qt::PartiallyChecked:
        setCheckState(Qt::Unchecked);
        break;
    }
}

} // namespace quarry::gui
