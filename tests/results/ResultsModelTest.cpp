/*
 * Unit tests of ResultsModel and RecordDisplay, with the model built from the Results page's
 * column templates in the dialog resources. Each slot makes records through the local helpers and
 * fills a fresh model with appendRecords. It then reads the model back through the item-model
 * interface (data, flags, roles) or through the model's own accessors. Together the slots cover
 * locale formatting, names whose bytes are not UTF-8, reordering under a live selection, and
 * removal, replacement and clearing with their counters.
 */
#include "results/ResultsModel.h"

#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "results/RecordDisplay.h"

#include <QIcon>
#include <QItemSelectionModel>
#include <QTest>

namespace quarry {

namespace {

// Dereferences both lookups without a check, so the Results dialog and its Container control must
// exist in the resources for any test here to run.
std::span<const resources::ColumnTemplate> columns() {
    const resources::DialogTemplate* page = resources::findDialog(ids::results::Dialog);
    return resources::findControl(*page, ids::results::Container)->columns;
}

// Every record gets the same fixed date and time, which the Date and Time checks below compare
// against; size defaults to zero.
ResultRecord record(const std::string& path, std::uint64_t size = 0) {
    ResultRecord made(path);
    made.size = size;
    made.date = {2024, 1, 31};
    made.time = {15, 4, 5};
    return made;
}

std::vector<ResultRecord> records(std::initializer_list<const char*> paths) {
    std::vector<ResultRecord> made;
    for (const char* path : paths) {
        made.push_back(record(path));
    }
    return made;
}

} // namespace

class ResultsModelTest : public QObject {
    Q_OBJECT

private slots:
    void showsDatesTimesAndSizesInFull() {
        // 5 × 1024³ + 3 = 5368709123 bytes, beyond 32 bits, so Size must show the full count with
        // no grouping and no unit, even in the German locale.
        ResultRecord file = record("/data/big.iso", 5ULL * 1024 * 1024 * 1024 + 3);
        file.setEaNames({"one", "two", "three"});
        // With no EA size, the EaSize column shows N/A rather than a number.
        file.eaSize = std::nullopt;
        const RecordDisplay us(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(us.text(file, ResultColumn::Date), QStringLiteral("1/31/24"));
        // The locale's own form, with the seconds it leaves out by itself.
        QVERIFY(us.text(file, ResultColumn::Time).startsWith(QStringLiteral("3:04:05")));
        QVERIFY(us.text(file, ResultColumn::Time).endsWith(QStringLiteral("PM")));
        const RecordDisplay de(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(de.text(file, ResultColumn::Date), QStringLiteral("31.01.24"));
        QCOMPARE(de.text(file, ResultColumn::Time), QStringLiteral("15:04:05"));
        QCOMPARE(de.text(file, ResultColumn::Size), QStringLiteral("5368709123"));
        QCOMPARE(de.text(file, ResultColumn::EaSize), QStringLiteral("N/A"));
        // Each EA name goes on its own line, which is why lineCount reports three lines for this
        // row below.
        QCOMPARE(de.text(file, ResultColumn::Eas), QStringLiteral("one\ntwo\nthree"));

        ResultsModel model(columns());
        model.appendRecords({file});
        QCOMPARE(model.lineCount(0), 3);
        // The Name column (0) is editable for renaming; the Full Path column (7) is not.
        QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
        QVERIFY(!model.flags(model.index(0, 7)).testFlag(Qt::ItemIsEditable));
        // Size (column 4) is right-aligned like a number, and EAs (column 6) is top-aligned so
        // that its several lines start at the top of a tall row.
        QCOMPARE(model.data(model.index(0, 4), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(model.data(model.index(0, 6), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignLeft | Qt::AlignTop);
        // The Name cell carries an icon as its decoration.
        QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
    }

    void namesThatAreNotUtf8ShowMarksAndTheirBytesInTheToolTip() {
        ResultsModel model(columns());
        // The first path holds a byte that is not valid UTF-8 plus a literal backslash; the second
        // path is valid UTF-8.
        model.appendRecords(records({"/data/caf\xE9\\x.txt", "/data/gr\xC3\xBC\xC3\x9F.txt"}));
        // The bad byte shows as the replacement character U+FFFD in the shown name, and the
        // backslash stays as it is.
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("caf\uFFFD\\x.txt"));
        // The tooltip spells the bad byte as an escape and doubles the real backslash, so an
        // escape and a literal backslash can't be mistaken for each other.
        QCOMPARE(model.data(model.index(0, 0), Qt::ToolTipRole).toString(),
                 QStringLiteral("/data/caf\\xE9\\\\x.txt"));
        // Valid UTF-8 reads as it is.
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("gr\u00fc\u00df.txt"));
        // The Full Path tooltip is the whole path, decoded.
        QCOMPARE(model.data(model.index(1, 7), Qt::ToolTipRole).toString(),
                 QStringLiteral("/data/gr\u00fc\u00df.txt"));
        // The record keeps the raw bytes.
        QCOMPARE(std::string(model.record(0).name()), std::string("caf\xE9\\x.txt"));
    }

    void newOrderMovesRecordsWithTheirSelectionAndLeavesLaterRows() {
        ResultsModel model(columns());
        model.appendRecords(records({"/d/a", "/d/b", "/d/c", "/d/d", "/d/late"}));
        QItemSelectionModel selection(&model);
        selection.select(model.index(0, 0),
                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection.setCurrentIndex(model.index(3, 0), QItemSelectionModel::NoUpdate);
        // Only the first four rows were sorted: a fifth came while the sort ran.
        const std::uint32_t order[] = {3, 2, 0, 1};
        model.applyOrder(order);
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row) {
            names << model.data(model.index(row, 0)).toString();
        }
        QCOMPARE(names, (QStringList{"d", "c", "a", "b", "late"}));
        // The selection followed a from row 0 to row 2, and the current index followed d from row
        // 3 to row 0.
        QVERIFY(selection.isRowSelected(2, {}));
        QCOMPARE(selection.selectedRows().size(), 1);
        QCOMPARE(selection.currentIndex().row(), 0);
    }

    void storageSurvivesRemovalAndClear() {
        ResultsModel model(columns());
        model.appendRecords(records({"/d/a", "/d/b", "/d/c"}));
        // The counter is checked relative to its value here, so the test does not depend on what
        // appendRecords does to it.
        const auto removals = model.removalCount();
        model.removeRecord(1);
        QCOMPARE(model.removalCount(), removals + 1);
        // The rows after the removed one shift up, so c moves from row 2 to row 1.
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("c"));
        std::vector<std::string> paths;
        for (const ResultRecord& each : model.records()) {
            paths.emplace_back(each.fullPath());
        }
        QCOMPARE(paths, (std::vector<std::string>{"/d/a", "/d/c"}));
        // Replaces row 0 in place; its Full Path (column 7) shows the new record's path.
        model.replaceRecord(0, record("/d/renamed"));
        QCOMPARE(model.data(model.index(0, 7)).toString(), QStringLiteral("/d/renamed"));
        const auto clears = model.clearCount();
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.clearCount(), clears + 1);
    }
};

} // namespace quarry

// QTEST_MAIN builds the application object and runs each private slot in turn.
QTEST_MAIN(quarry::ResultsModelTest)
#include "ResultsModelTest.moc"
