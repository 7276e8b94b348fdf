/*
 * Draws a sunken frame line, vertical for Qt::Vertical and horizontal otherwise, that never takes
 * keyboard focus.
 */
#include "platform/gui/RuleLine.h"

namespace quarry::gui {

RuleLine::RuleLine(Qt::Orientation orientation, QWidget* parent) : QFrame(parent) {
    setFrameShape(orientation == Qt::Vertical ? QFrame::VLine : QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace quarry::gui
