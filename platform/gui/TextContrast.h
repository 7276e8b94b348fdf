#pragma once

#include <QColor>

namespace quarry::gui {

/// The smallest contrast ratio at which normal-sized text stays readable (WCAG 2, level
/// AA).
inline constexpr double ReadableTextContrast = 4.5;

/// The contrast ratio of two colours, from 1 (the same luminance) to 21 (black on
/// white), by the relative luminance of their sRGB values; alpha is ignored.
double contrastRatio(const QColor& first, const QColor& second);

/// Whether text in `text` stays readable on `background` (ReadableTextContrast or more).
bool isReadableText(const QColor& text, const QColor& background);

} // namespace quarry::gui
