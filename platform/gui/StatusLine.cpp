#include "platform/gui/StatusLine.h"

#include <QFontMetrics>

namespace quarry::gui {

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("status-line"));
    setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // The text follows the line's width, never the other way round.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void StatusLine::setFullText(const QString& text) {
    fullText_ = text;
    setAccessibleName(text);
    fitText();
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fitText();
}

void StatusLine::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    fitText();
}

void StatusLine::fitText() {
    // Before the line is shown it has no width of its own to measure against.
    if (!isVisible()) {
        setText(fullText_);
        setToolTip({});
        return;
    }
    // QLabel's own indent beside a frame: half an "x".
    const int indent =
        this->indent() >= 0
            ? this->indent()
            : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    const int room = contentsRect().width() - 2 * margin() - indent;
    const QString shown = fontMetrics().elidedText(fullText_, Qt::ElideRight, room);
    setText(shown);
    setToolTip(shown == fullText_ ? QString() : fullText_);
}

} // namespace quarry::gui
