/*
 * Tests FileDrag, which drags result records out of the Results page. pickRows chooses which rows
 * a drag over a given row takes, and mimeData packs their paths both as file URIs and as text.
 * statusText writes the paths on the status line within MaxStatusBytes, and picture draws a stack
 * of their icons with a hot spot. DragOut runs the whole drag from a ResultsContext. Each test
 * loads its own offscreen Results page through LoadedResults and answers message boxes through
 * ScriptedBoxes, so vanished files show up as boxes the test can read.
 */
#include "results/FileDrag.h"

#include "results/FileActions.h"
#include "tests/results/LoadedResults.h"
#include "tests/results/ResultsFilesTests.h"
#include "tests/support/TempTree.h"

#include <memory>

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QUrl>

namespace quarry {

namespace {

// A solid 32 by 32 icon, so the colour of a pixel tells which icon lies on top at that point.
QIcon filledIcon(Qt::GlobalColor color) {
    QPixmap pixmap(32, 32);
    pixmap.fill(color);
    return QIcon(pixmap);
}

bool isValidUtf8(const std::string& text) {
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    // Decoding replaces broken sequences, so the round trip gives back the same bytes only when
    // the text is valid UTF-8.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

class FileDragTest : public QObject {
    Q_OBJECT

private slots:
    // A drag over a selected record takes every selected file that still exists, in
    // container order; over an unselected one, that record alone.
    void theRecordUnderThePointerDecidesWhatIsDragged() {
        testing::TempTree tree;
        const std::string a = tree.file("a");
        const std::string gone = tree.path("gone");
        const std::string c = tree.file("c");
        const std::string d = tree.file("d");
        test::LoadedResults results;
        QVERIFY(results.loaded());
        results.add({a, gone, c, d});
        // Rows 0 to 2 are selected, row 1 being the path that was never created; row 3 stays
        // unselected.
        results.select({0, 1, 2});

        test::ScriptedBoxes boxes;
        // Row 3 is unselected, so it alone is taken and no selected file is checked, hence no box.
        QCOMPARE(FileDrag::pickRows(results.context(), 3), std::vector<int>{3});
        QVERIFY(boxes.boxes.empty());
        // Row 2 is selected, so the selection is taken in row order. The missing row 1 drops out
        // and raises one box, owned by the page.
        QCOMPARE(FileDrag::pickRows(results.context(), 2), (std::vector<int>{0, 2}));
        QCOMPARE(boxes.texts(), std::vector<std::string>{"File not found : " + gone});
        QCOMPARE(boxes.boxes[0].owner, &results.page());
    }

    void filesTravelAsFileUrisAndAsText() {
        const std::vector<std::string> paths = {"/home/ann/notes.txt", "/tmp/two words%.txt",
                                                "/srv/caf\xc3\xa9", "/srv/latin1-\xe9"};
        const std::unique_ptr<QMimeData> data(FileDrag::mimeData(paths));
        // Each line is a file URI ending in CRLF. The blank and the percent sign are
        // percent-encoded, and raw bytes are escaped one by one whether or not they form UTF-8.
        QCOMPARE(data->data("text/uri-list"), QByteArray("file:///home/ann/notes.txt\r\n"
                                                         "file:///tmp/two%20words%25.txt\r\n"
                                                         "file:///srv/caf%C3%A9\r\n"
                                                         "file:///srv/latin1-%E9\r\n"));
        QCOMPARE(data->urls().size(), 4);
        QCOMPARE(data->urls()[2].toLocalFile(), QString::fromUtf8("/srv/caf\xc3\xa9"));
        // The text form keeps the paths unescaped, one per line.
        QCOMPARE(data->text().split('\n').size(), 4);
        QCOMPARE(data->text().split('\n')[1], QString("/tmp/two words%.txt"));
    }

    void theStatusLineShowsThePathsAndCutsALongListOnACharacter() {
        QCOMPARE(FileDrag::statusText({"/a/b", "/c d/e"}), std::string("/a/b /c d/e"));
        QCOMPARE(FileDrag::statusText({}), std::string());
        // Two-byte letters every other byte: any cut could split one.
        for (const std::size_t prefix : {0, 1}) {
            const std::vector<std::string> paths(
                200, std::string(prefix, '/') + std::string(20, 'x') + "\xc3\xa9\xc3\xa9");
            const std::string text = FileDrag::statusText(paths);
            QVERIFY(text.size() <= FileDrag::MaxStatusBytes);
            // The cut stays within 8 bytes of the limit while leaving room for the three-byte
            // ellipsis.
            QVERIFY(text.size() > FileDrag::MaxStatusBytes - 8);
            QVERIFY(text.ends_with("\u2026"));
            QVERIFY(isValidUtf8(text));
        }
    }

    // Up to five icons, diagonally from the bottom left: half an icon apart for one or
    // two files, else one icon width shared among those shown.
    void thePictureShowsAtMostFiveIconsDiagonally() {
        // Three files traced: one icon width shared by three gives 32 / 3 = 10 per step, so the
        // side is 32 + 2 * 10 = 52. The hot spot is the centre of the bottom-left icon, (16, 52 -
        // 16).
        const struct {
            int files;
            int side;
            QPoint hotSpot;
        } cases[] = {
            {1, 32, {16, 16}},
            {2, 48, {16, 32}},
            {3, 52, {16, 36}}, // step 10
            {6, 56, {16, 40}}, // five shown, step 6
        };
        for (const auto& c : cases) {
            // Every icon is blue except the first, so red marks where the first one lands.
            std::vector<QIcon> icons(static_cast<std::size_t>(c.files), filledIcon(Qt::blue));
            icons[0] = filledIcon(Qt::red);
            const FileDrag::Picture picture = FileDrag::picture(icons, 32);
            QCOMPARE(picture.pixmap.size(), QSize(c.side, c.side));
            QCOMPARE(picture.hotSpot, c.hotSpot);
            const QImage image = picture.pixmap.toImage();
            // The first icon lies on top at the bottom left; the top right corner is
            // the last one shown.
            QCOMPARE(image.pixelColor(picture.hotSpot), QColor(Qt::red));
            // The top right corner is covered by the last icon shown, which is red only when it is
            // also the first.
            QCOMPARE(image.pixelColor(c.side - 1, 0), QColor(c.files == 1 ? Qt::red : Qt::blue));
        }
    }

    void tenThousandFilesDragAtOnce() {
        testing::TempTree tree(testing::TempTree::Place::Memory);
        std::vector<std::string> paths;
        for (int i = 0; i < 10'000; ++i) {
            paths.push_back(tree.file("file-" + std::to_string(i)));
        }
        test::LoadedResults results;
        QVERIFY(results.loaded());
        results.add(paths);
        results.container().selectionModel()->select(
            QItemSelection(results.model().index(0, 0), results.model().index(9'999, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);

        // Row 5000 lies inside the selection, so the whole selection of 10000 rows is taken.
        const std::vector<int> rows = FileDrag::pickRows(results.context(), 5'000);
        QCOMPARE(rows.size(), std::size_t{10'000});
        const std::unique_ptr<QMimeData> data(FileDrag::mimeData(paths));
        // One CRLF-ended line per file.
        QCOMPARE(data->data("text/uri-list").count("\r\n"), 10'000);
        QVERIFY(FileDrag::statusText(paths).size() <= FileDrag::MaxStatusBytes);
    }

    // The drag itself ends at once offscreen, where nothing can take a drop; the status
    // lines keep the dragged paths.
    void aDragShowsItsFilesOnTheStatusLines() {
        testing::TempTree tree;
        const std::string a = tree.file("a");
        const std::string b = tree.file("b c");
        test::LoadedResults results;
        QVERIFY(results.loaded());
        results.add({a, tree.file("unselected"), b});
        results.select({0, 2});
        test::ScriptedBoxes boxes;
        // Row 2 is selected, so both selected files are dragged, and the status line joins them
        // with a blank.
        DragOut(results.context(), 2);
        QCOMPARE(results.statusLine(), a + " " + b);
        // Row 1 is not selected, so it is dragged alone even though other rows are selected.
        DragOut(results.context(), 1);
        QCOMPARE(results.statusLine(), tree.path("unselected"));
        QVERIFY(boxes.boxes.empty());
    }

    // With every picked file gone there is nothing to drag: the boxes, and no drag.
    void aDragOfOnlyVanishedFilesEndsAfterTheReports() {
        testing::TempTree tree;
        test::LoadedResults results;
        QVERIFY(results.loaded());
        results.add({tree.path("gone-1"), tree.path("gone-2")});
        results.select({0, 1});
        test::ScriptedBoxes boxes;
        // Both files are missing, so each one gets its own box and the status line stays empty.
        DragOut(results.context(), 1);
        QCOMPARE(boxes.boxes.size(), std::size_t{2});
        QCOMPARE(results.statusLine(), std::string());
    }
};

// Runs every slot of the class and returns the result of QTest::qExec, which is zero when all
// pass.
int runFileDragTests(int argc, char** argv) {
    FileDragTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quarry

#include "FileDragTest.moc"
