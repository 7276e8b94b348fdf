#pragma once

#include <QRect>
#include <QSize>

namespace quarry {

/// Returns where the main window opens when no position is stored: two thirds of
/// `available` (the screen less its panels) each way, centred in it, so that the
/// Results page shows a useful number of rows and columns; never smaller than
/// `templateSize` each way. A window larger than `available` keeps its top left corner
/// on it, so its title bar can be reached.
QRect firstStartGeometry(const QRect& available, const QSize& templateSize);

} // namespace quarry
