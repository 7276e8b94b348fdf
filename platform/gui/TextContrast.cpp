/*
 * Computes the WCAG contrast ratio of two colours from their relative luminance, and tests it
 * against the readable threshold.
 */
#include "platform/gui/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace quarry::gui {

namespace {

double linearChannel(double encoded) {
    // This undoes sRGB's gamma: below 0.04045 the curve is a straight line, and above it a 2.4
    // power.
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The 0.05 added to each side keeps the ratio finite with black. Black on white gives (1 +
    // 0.05) / (0 + 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool isReadableText(const QColor& text, const QColor& background) {
    return contrastRatio(text, background) >= ReadableTextContrast;
}

} // namespace quarry::gui
