/*
 * Draws one SVG frame at a time inside a button, with a timer that steps through the frames. The
 * constructor loads one renderer per icon id and connects the timer to advance(), which goes back
 * to frame 0 after the last one. setShownFrame() is the only place the shown frame changes, and
 * each change schedules a repaint. paintEvent() then scales the current frame into the button's
 * rectangle.
 */
#include "platform/gui/AnimatedPicture.h"

#include "resources/IconPaths.h"

#include <QPainter>
#include <QSvgRenderer>

namespace quarry::gui {

AnimatedPicture::AnimatedPicture(std::span<const int> frameIds, QWidget* parent)
    : QAbstractButton(parent) {
    for (const int id : frameIds) {
        const std::string_view path = resources::iconResourcePath(id);
        frames_.push_back(std::make_unique<QSvgRenderer>(
            QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()))));
    }
    connect(&timer_, &QTimer::timeout, this, &AnimatedPicture::advance);
    setFocusPolicy(Qt::NoFocus);
}

AnimatedPicture::~AnimatedPicture() = default;

bool AnimatedPicture::setShownFrame(int index) {
    if (index < 0 || index >= frameCount()) {
        return false;
    }
    shown_ = index;
    update();
    return true;
}

void AnimatedPicture::setInterval(int milliseconds) {
    // Negative intervals count as 0, which stops the animation. The timer runs only with at least
    // two frames, since a single frame has nothing to move on to.
    interval_ = milliseconds > 0 ? milliseconds : 0;
    if (interval_ > 0 && frameCount() > 1) {
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

void AnimatedPicture::advance() {
    // Wraps around: with 3 frames, frame 2 moves on to (2 + 1) % 3 = 0. Only the timer calls this,
    // and setInterval starts the timer only when there is more than one frame, so the modulus is
    // never by zero.
    setShownFrame((shown_ + 1) % frameCount());
}

QSize AnimatedPicture::sizeHint() const {
    return {32, 32};
}

void AnimatedPicture::paintEvent(QPaintEvent* /*event*/) {
    // Nothing is drawn when there are no frames or the renderer could not read the file, so the
    // button stays blank.
    if (frames_.empty() || !frames_[static_cast<std::size_t>(shown_)]->isValid()) {
        return;
    }
    QPainter painter(this);
    QSvgRenderer& frame = *frames_[static_cast<std::size_t>(shown_)];
    // Keep the drawing's proportions, centred in the button.
    QSizeF size = frame.defaultSize();
    // Example: a 100×50 drawing in a 32×32 button scales to 32×16 and is placed at (0, 8).
    size.scale(QSizeF(rect().size()), Qt::KeepAspectRatio);
    const QRectF target((width() - size.width()) / 2.0, (height() - size.height()) / 2.0,
                        size.width(), size.height());
    frame.render(&painter, target);
}

} // namespace quarry::gui
