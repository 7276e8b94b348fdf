/*
 * Qt test checking the icon resource paths. The program icon and each busy-animation frame must
 * resolve to an existing SVG that renders visible pixels at 16, 32 and 256 pixels. The animation
 * must have eight frames with distinct paths, and unknown ids must have an empty path.
 * QTEST_GUILESS_MAIN runs each private slot as a test.
 */
#include "resources/IconPaths.h"

#include "resources/ControlIds.h"

#include <set>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace quarry::resources {

class IconPathsTest : public QObject {
    Q_OBJECT

private slots:
    void everyIconRendersAtTheSizesItIsShownAt();
    void busyAnimationHasEightDistinctFrames();
    void unknownIdHasNoPath();
};

namespace {

// Returns true when `image` has at least one pixel that is not fully transparent.
bool hasVisiblePixels(const QImage& image) {
    // Stops at the first pixel with nonzero alpha; only an all-transparent image is scanned to the
    // end.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void IconPathsTest::everyIconRendersAtTheSizesItIsShownAt() {
    std::vector<int> iconIds{ids::icon::Program};
    for (int id : busyAnimationIconIds()) {
        iconIds.push_back(id);
    }
    for (int id : iconIds) {
        const QString path = QString::fromUtf8(iconResourcePath(id));
        QVERIFY2(!path.isEmpty(), qPrintable(QString::number(id)));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QSvgRenderer renderer(path);
        QVERIFY2(renderer.isValid(), qPrintable(path));
        for (int size : {16, 32, 256}) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            // QImage starts with uninitialised data, so it is cleared first; otherwise leftover
            // bytes could pass for visible pixels.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            // Ends painting before the pixels are read.
            painter.end();
            QVERIFY2(hasVisiblePixels(image), qPrintable(path));
        }
    }
}

void IconPathsTest::busyAnimationHasEightDistinctFrames() {
    const std::span<const int> ids = busyAnimationIconIds();
    QCOMPARE(ids.size(), 8U);
    // A set, so two frames sharing one path leave fewer than eight entries.
    std::set<std::string_view> paths;
    for (int id : ids) {
        paths.insert(iconResourcePath(id));
    }
    QCOMPARE(paths.size(), 8U);
}

void IconPathsTest::unknownIdHasNoPath() {
    // Both ids are expected to give an empty path.
    QVERIFY(iconResourcePath(0).empty());
    QVERIFY(iconResourcePath(1011).empty());
}

} // namespace quarry::resources

QTEST_GUILESS_MAIN(quarry::resources::IconPathsTest)
#include "IconPathsTest.moc"
