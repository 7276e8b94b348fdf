/*
 * Checks firstStartGeometry against fixed screens. The window takes two thirds of the available
 * area, centred in it, but is never smaller than the 620 by 320 template, and it starts at the
 * area's corner when the template is larger than the area.
 */
#include "app/FirstStartGeometry.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

TEST(FirstStartGeometry, TwoThirdsOfTheScreenCentredNeverBelowTheTemplate) {
    const QSize templateSize(620, 320);
    struct Case {
        const char* screen;
        QRect available;
        QRect expected;
    };
    // On 800 by 600, two thirds is 533 by 400. The width grows to 620, so x = (800 - 620) / 2 = 90
    // and y = (600 - 400) / 2 = 100.
    const Case cases[] = {
        {"full HD", {0, 0, 1920, 1080}, {320, 180, 1280, 720}},
        {"panels at the left and top", {64, 27, 1856, 1053}, {373, 202, 1237, 702}},
        {"second screen", {1920, 0, 2560, 1440}, {2346, 240, 1707, 960}},
        {"too narrow for two thirds", {0, 0, 800, 600}, {90, 100, 620, 400}},
        {"smaller than the template", {10, 20, 600, 300}, {10, 20, 620, 320}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstStartGeometry(c.available, templateSize), c.expected) << c.screen;
    }
}

} // namespace
} // namespace quarry
