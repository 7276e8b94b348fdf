#include "platform/gui/FixedColour.h"

#include "platform/gui/TextContrast.h"

#include <array>

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace quarry::gui {

namespace {

/// The roles a control draws its text in, whatever its kind.
constexpr std::array TextRoles{QPalette::WindowText, QPalette::Text, QPalette::ButtonText};

} // namespace

void FixedColour::attach(QWidget& widget, const QColor& colour) {
    auto* keeper = new FixedColour(widget, colour);
    widget.installEventFilter(keeper);
    keeper->apply();
}

FixedColour::FixedColour(QWidget& widget, const QColor& colour)
    : QObject(&widget), widget_(widget), colour_(colour) {}

bool FixedColour::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &widget_ && (event->type() == QEvent::PaletteChange ||
                                event->type() == QEvent::ApplicationPaletteChange ||
                                event->type() == QEvent::ParentChange)) {
        scheduleCheck();
    }
    return false;
}

void FixedColour::scheduleCheck() {
    // A new application palette reaches the widgets one by one, the parent not always
    // first: the background is judged once all of them have it.
    if (checkPending_) {
        return;
    }
    checkPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            checkPending_ = false;
            apply();
        },
        Qt::QueuedConnection);
}

void FixedColour::apply() {
    // Only the text roles are ever set on the widget, so the background it reports is
    // the one it inherits; without the fixed colour it inherits the palette's text too.
    const QColor background = widget_.palette().color(QPalette::Active, widget_.backgroundRole());
    const bool useFixed = isReadableText(colour_, background);
    if (useFixed == applied_) {
        return; // also ends the round of the palette change that setPalette() sends
    }
    applied_ = useFixed;
    if (!useFixed) {
        widget_.setPalette(QPalette()); // nothing set: every role inherited again
        return;
    }
    QPalette palette;
    for (const QPalette::ColorRole role : TextRoles) {
        palette.setColor(QPalette::Active, role, colour_);
        palette.setColor(QPalette::Inactive, role, colour_);
    }
    widget_.setPalette(palette);
}

} // namespace quarry::gui
