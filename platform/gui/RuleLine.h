#pragma once

#include <QFrame>

namespace quarry::gui {

/// A thin sunken rule between two parts of a window; assistive technology is told it
/// is a separator, not an unnamed frame.
class RuleLine : public QFrame {
    Q_OBJECT
public:
    /// A vertical rule, or a horizontal one.
    RuleLine(Qt::Orientation orientation, QWidget* parent);
};

} // namespace quarry::gui
