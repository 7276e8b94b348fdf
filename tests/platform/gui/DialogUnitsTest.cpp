#include "platform/gui/DialogUnits.h"

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

TEST(DialogUnits, ConvertsUnitsAndFlipsTheOrigin) {
    // A font 6 pixels wide on average and 16 high: x unit 1.5, y unit 2.
    const DialogUnits units(6.0, 16.0);
    const struct {
        int x, y, cx, cy, parentHeight;
        QRect expected;
    } cases[] = {
        {0, 0, 40, 10, 100, QRect(0, 80, 60, 20)},     // on the bottom edge
        {10, 40, 20, 10, 100, QRect(15, 0, 30, 20)},   // touching the top edge
        {3, 18, 170, 118, 280, QRect(5, 8, 255, 236)}, // odd units round per edge
    };
    for (const auto& c : cases) {
        EXPECT_EQ(units.toPixels(c.x, c.y, c.cx, c.cy, c.parentHeight), c.expected)
            << c.x << "," << c.y;
    }
}

TEST(DialogUnits, NeighboursThatTouchInUnitsTouchInPixels) {
    const DialogUnits units(5.3, 13.7);
    // Two buttons side by side and two rows one above the other.
    const QRect left = units.toPixels(7, 4, 37, 12, 300);
    const QRect right = units.toPixels(44, 4, 37, 12, 300);
    EXPECT_EQ(left.right() + 1, right.left());
    const QRect lower = units.toPixels(5, 19, 60, 7, 300);
    const QRect upper = units.toPixels(5, 26, 60, 7, 300);
    EXPECT_EQ(upper.bottom() + 1, lower.top());
}

} // namespace
} // namespace quarry::gui
