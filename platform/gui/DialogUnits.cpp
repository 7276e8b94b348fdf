#include "platform/gui/DialogUnits.h"

#include <cmath>

#include <QFont>
#include <QFontMetricsF>

namespace quarry::gui {

namespace {

/// The average width of the letters a-z and A-Z: what dialog units have always been
/// measured in. A font's own "average width" leaves out how wide real text runs.
double averageLetterWidth(const QFont& font) {
    static const QString letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return QFontMetricsF(font).horizontalAdvance(letters) / static_cast<double>(letters.size());
}

} // namespace

DialogUnits::DialogUnits(const QFont& font)
    : DialogUnits(averageLetterWidth(font), QFontMetricsF(font).height()) {}

DialogUnits::DialogUnits(double averageCharWidth, double charHeight)
    : charWidth_(averageCharWidth), charHeight_(charHeight) {}

int DialogUnits::toPixelsX(int units) const {
    return static_cast<int>(std::lround(units * charWidth_ / 4.0));
}

int DialogUnits::toPixelsY(int units) const {
    return static_cast<int>(std::lround(units * charHeight_ / 8.0));
}

QRect DialogUnits::toPixels(int x, int y, int cx, int cy, int parentHeight) const {
    const int left = toPixelsX(x);
    const int right = toPixelsX(x + cx);
    const int top = parentHeight - toPixelsY(y + cy);
    const int bottom = parentHeight - toPixelsY(y);
    return {left, top, right - left, bottom - top};
}

} // namespace quarry::gui
