/*
 * Checks contrastRatio, which compares the relative luminance of two colours, and isReadableText,
 * which judges a text colour against a background. A template's fixed separator grey is tested
 * against light and dark schemes.
 */
#include "platform/gui/TextContrast.h"

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

TEST(TextContrast, RatiosFollowTheRelativeLuminanceOfBothColours) {
    struct Case {
        QColor text;
        QColor background;
        double ratio;
    };
    // Black on white gives the largest ratio, 21, and equal colours give 1. Swapping text and
    // background leaves the ratio unchanged.
    const Case cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0}, // the order does not matter
        {QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77), 1.0},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54}, // the lightest grey readable on white
        {QColor(4, 4, 4), QColor(0x35, 0x35, 0x35), 1.67},
    };
    for (const Case& c : cases) {
        // The expected ratios are rounded to two decimals, hence the 0.01 tolerance.
        EXPECT_NEAR(contrastRatio(c.text, c.background), c.ratio, 0.01)
            << c.text.name().toStdString() << " on " << c.background.name().toStdString();
    }
}

TEST(TextContrast, TheTemplateSeparatorGreyIsReadableOnLightSchemesOnly) {
    const QColor separatorGrey(4, 4, 4);
    EXPECT_TRUE(isReadableText(separatorGrey, QColor(0xef, 0xef, 0xef)));  // Fusion light
    EXPECT_TRUE(isReadableText(separatorGrey, QColor(0x80, 0x80, 0x80)));  // mid grey
    // The first test gives this pair a ratio near 1.67, which isReadableText rejects.
    EXPECT_FALSE(isReadableText(separatorGrey, QColor(0x35, 0x35, 0x35))); // Fusion dark
    EXPECT_FALSE(isReadableText(separatorGrey, QColor(0x31, 0x36, 0x3b))); // a dark desktop scheme
    EXPECT_FALSE(isReadableText(separatorGrey, Qt::black));
}

} // namespace
} // namespace quarry::gui
