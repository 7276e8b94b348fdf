/*
 * Example: a screen area of 1920x1080 at (0,0) with a 640x480 template gives a 1280x720 window at
 * (320,180).
 */
#include "app/FirstStartGeometry.h"

#include <algorithm>

namespace quarry {

QRect firstStartGeometry(const QRect& available, const QSize& templateSize) {
    const QSize size = (available.size() * 2 / 3).expandedTo(templateSize);
    const int x = available.x() + std::max(0, (available.width() - size.width()) / 2);
    const int y = available.y() + std::max(0, (available.height() - size.height()) / 2);
    return {QPoint(x, y), size};
}

} // namespace quarry
