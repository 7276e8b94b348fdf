#pragma once

#include <QWidget>

namespace quarry::gui {

/// The top-level widget of a Frame window (the main window). A class of its own so that
/// assistive technology is told it is a frame, not a plain panel.
class FrameWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

} // namespace quarry::gui
