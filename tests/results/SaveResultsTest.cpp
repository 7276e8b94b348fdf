// Save Results As and Copy Path(s) on a Results page loaded offscreen, over real files.

#include "engine/SearchRun.h"
#include "results/FileActions.h"
#include "results/ResultsFile.h"
#include "results/SaveResultsDialog.h"
#include "tests/results/LoadedResults.h"
#include "tests/support/AsNobody.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/TempTree.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTest>

namespace quarry {

namespace {

using Row = std::vector<std::string>;
using testing::TempTree;

/// Names every format must carry through: the separators, quotes and line breaks of
/// csv, the escapes of tsv, and bytes that are not UTF-8.
const std::vector<std::string> AwkwardNames = {"plain.txt",
                                               "comma,name",
                                               "quote\"d\"",
                                               "tab\there",
                                               "new\nline",
                                               "cr\rreturn",
                                               "back\\slash",
                                               "latin1-\xe9t\xe9",
                                               "sp ace",
                                               "\xc3\xbcnic\xc3\xb6"
                                               "de",
                                               "\"\",\n"};

// Reads the whole file as raw bytes. Binary mode keeps CR LF pairs and bytes that are not UTF-8
// exactly as written, which the byte-for-byte comparisons below depend on. A file that cannot be
// opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Names of the entries of `folder`, dot-names too.
QStringList entriesOf(const std::string& folder) {
    // Hidden is needed to list dot-names, so a temporary file left behind by a save would show up
    // here. The list is sorted so it can be compared with fixed lists whatever order the folder
    // yields.
    QStringList names = QDir(QString::fromStdString(folder))
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Runs the binary named by the QUARRY_FIND_BINARY build macro with the given arguments and returns
// only its standard output. waitForFinished gives it up to 60 seconds, and whatever output exists
// by then is returned.
std::string quarryFindOutput(const QStringList& arguments) {
    QProcess find;
    find.start(QStringLiteral(QUARRY_FIND_BINARY), arguments);
    find.waitForFinished(60000);
    return find.readAllStandardOutput().toStdString();
}

/// The rows of an RFC 4180 text: fields split at commas, records at CR LF, quoted
/// fields taken whole with doubled quotes made single.
std::vector<Row> parseCsv(std::string_view text) {
    // Only records closed by CR LF are returned; text after the last CR LF is dropped. Characters
    // after a closing quote join the same field. Example: a,"b""c" followed by CR LF gives one row
    // with the fields a and b"c. The comma ends a, the doubled quote becomes one quote, and the
    // last quote ends quoting before CR LF closes the record.
    std::vector<Row> rows;
    Row row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote and skips its second character.
            // A single quote ends quoting, and commas, CR and LF are kept as field text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::exchange(field, {}));
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(std::exchange(field, {}));
            rows.push_back(std::exchange(row, {}));
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

/// The rows of a tsv text, each field's escapes undone.
std::vector<Row> parseTsv(std::string_view text) {
    // The escapes t, n and r become tab, LF and CR. Any other escaped character is kept as it is,
    // so a doubled backslash gives one, and a backslash that is the last character is kept
    // literally. Records end at LF, and a last record without LF is dropped.
    std::vector<Row> rows;
    Row row;
    std::string field;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char escaped = text[++i];
            field += escaped == 't'   ? '\t'
                     : escaped == 'n' ? '\n'
                     : escaped == 'r' ? '\r'
                                      : escaped;
        } else if (c == '\t') {
            row.push_back(std::exchange(field, {}));
        } else if (c == '\n') {
            row.push_back(std::exchange(field, {}));
            rows.push_back(std::exchange(row, {}));
        } else {
            field += c;
        }
    }
    return rows;
}

/// While it lives, Save Results As saves to the paths given, one per save, without a
/// dialog ("" answers Cancel).
class ScriptedSaveDialog {
public:
    // Installs a presenter that answers each Save Results As with the next path, and with an empty
    // string, meaning Cancel, once the list is used up. The lambda captures this, so the object
    // must outlive every save it answers, and copying is deleted for that reason.
    explicit ScriptedSaveDialog(std::vector<std::string> answers) : answers_(std::move(answers)) {
        SaveResultsDialog::setPresenter(
            [this] { return next_ < answers_.size() ? answers_[next_++] : std::string(); });
    }
    // Replaces the presenter with an empty function, so none still points at this object once it
    // is gone.
    ~ScriptedSaveDialog() { SaveResultsDialog::setPresenter({}); }
    ScriptedSaveDialog(const ScriptedSaveDialog&) = delete;
    ScriptedSaveDialog& operator=(const ScriptedSaveDialog&) = delete;

private:
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
};

/// A page holding what a search of `tree` finds, in the engine's order.
void fillBySearch(test::LoadedResults& results, const TempTree& tree) {
    // Keeps each record the run reports, in the order reported, and ignores progress, per-path
    // totals and the end of the run.
    struct Collect : SearchObserver {
        std::vector<ResultRecord> records;
        void progress(const std::string& /*text*/) override {}
        void record(ResultRecord record) override { records.push_back(std::move(record)); }
        void startPathDone(std::int32_t /*files*/, const std::string& /*title*/) override {}
        void runEnded(SearchOutcome /*outcome*/, std::int32_t /*files*/) override {}
    } found;
    // The run uses default criteria over the tree's root and its result is discarded. The page
    // receives the records only after the run returns, in the engine's order.
    SearchRun run(SearchCriteria{}, {StartPath{true, tree.root()}}, PriorityClass::NoChange);
    (void)run.run(found);
    results.model().appendRecords(std::move(found.records));
}

/// Saves the page's results as Save Results As does, to `path`, and waits for the end.
bool saveTo(test::LoadedResults& results, ResultsPage& page, const std::string& path) {
    // The scripted dialog lives only through this call, so each save uses exactly the one path
    // given. The result only says that isSaving turned false within 60 seconds, not that the save
    // worked, and the failure test relies on that.
    const ScriptedSaveDialog dialog({path});
    results.page().sendCommand(ids::menu::SaveResultsAs);
    return QTest::qWaitFor([&page] { return !page.isSaving(); }, 60000);
}

} // namespace

class SaveResultsTest : public QObject {
    Q_OBJECT

private slots:
    void everyFormatReadsBackAsTheRowsShown() {
        TempTree tree;
        // Each awkward name becomes a file holding x in folder d. The row count check expects one
        // record per name and none for d itself.
        for (const std::string& name : AwkwardNames) {
            tree.file("d/" + name, "x");
        }
        test::LoadedResults results;
        QVERIFY(results.loaded());
        fillBySearch(results, tree);
        QCOMPARE(results.model().rowCount(), static_cast<int>(AwkwardNames.size()));
        ResultsPage& page = pageOf(results);
        const TempTree out;

        // The engine's order, as quarry-find writes it: the same bytes.
        QVERIFY(saveTo(results, page, out.path("r.tsv")));
        const std::string tsv = readFile(out.path("r.tsv"));
        // The page's tsv file must equal, byte for byte, the tsv the command-line tool writes for
        // the same root.
        QCOMPARE(tsv, quarryFindOutput({"--format", "tsv", QString::fromStdString(tree.root())}));
        // An upper-case .JSON extension must still select the json format, since the file is
        // compared with the tool's json output.
        QVERIFY(saveTo(results, page, out.path("r.JSON")));
        QCOMPARE(readFile(out.path("r.JSON")),
                 quarryFindOutput({"--format", "json", QString::fromStdString(tree.root())}));
        QVERIFY(results.statusLine().starts_with("Results saved to " + out.path("r.JSON")));

        // csv holds the same rows as tsv, whatever bytes the names hold.
        QVERIFY(saveTo(results, page, out.path("r.csv")));
        const std::vector<Row> csvRows = parseCsv(readFile(out.path("r.csv")));
        // One row more than the names: a header row. The tsv must carry the same header, because
        // the next check compares the whole row lists.
        QCOMPARE(csvRows.size(), AwkwardNames.size() + 1);
        QVERIFY(csvRows == parseTsv(tsv));

        // After a sort, the file follows the rows as the page shows them.
        results.page().sendCommand(ids::menu::SortAscending);
        // The sort gets up to 10 seconds to finish before the save, so the file sees the sorted
        // order.
        QVERIFY(QTest::qWaitFor([&page] { return !page.isSorting(); }, 10000));
        QVERIFY(saveTo(results, page, out.path("r.txt")));
        std::string paths;
        // A .txt save holds only the full paths, each followed by LF, in the order the page now
        // shows.
        for (const std::string& path : results.paths()) {
            paths += path + "\n";
        }
        QCOMPARE(readFile(out.path("r.txt")), paths);
        QVERIFY(saveTo(results, page, out.path("sorted.csv")));
        const std::vector<Row> sorted = parseCsv(readFile(out.path("sorted.csv")));
        // Row 1 is the first data row after the header. Field 7 holds the full path and field 0
        // the name of the first shown record.
        QCOMPARE(sorted.at(1).at(7), results.paths().front());
        QCOMPARE(sorted.at(1).at(0), std::string(results.model().record(0).name()));
        // Nothing is left beside the files.
        QCOMPARE(entriesOf(out.root()),
                 (QStringList{"r.JSON", "r.csv", "r.tsv", "r.txt", "sorted.csv"}));
    }

    void aFailedSaveSaysWhyAndLeavesTheOldFile() {
        // Needs a tmpfs it can mount; without one the test is skipped rather than failed.
        testing::MountedTmpfs disk;
        if (!disk.mounted()) {
            QSKIP("no tmpfs can be mounted here");
        }
        const std::string old = disk.file("old.tsv", "old content\n");
        QCOMPARE(::mkdir(disk.path("folder").c_str(), 0755), 0);
        // The remount shrinks the disk to 64 kB only after old.tsv and folder exist, so the setup
        // fits while the saves below run out of space.
        QCOMPARE(::mount(nullptr, disk.path("").c_str(), nullptr, MS_REMOUNT, "size=64k"), 0);
        test::LoadedResults results;
        QVERIFY(results.loaded());
        // Long paths: a hundred records are some 40 kB, two hundred fill the disk.
        std::vector<std::string> paths;
        // 400 paths of about 210 bytes each. At some 400 bytes per saved record, as the note above
        // says, that needs about 160 kB, well past 64 kB.
        for (int i = 0; i < 400; ++i) {
            paths.push_back("/data/" + std::string(200, 'p') + std::to_string(i));
        }
        results.add(paths);
        ResultsPage& page = pageOf(results);
        struct Case {
            std::string path;
            std::string reason;
        };
        // Three failures: overwriting old.tsv runs out of space, a parent folder that does not
        // exist, and a target that is a folder. Each message is the fixed prefix, the path, LF and
        // the system's error text.
        const Case cases[] = {
            {old, "No space left on device"},
            {disk.path("gone/r.tsv"), "No such file or directory"},
            {disk.path("folder"), "Is a directory"},
        };
        for (const Case& c : cases) {
            // A fresh box recorder per case, so each case must show exactly one box of its own.
            test::ScriptedBoxes boxes;
            QVERIFY(saveTo(results, page, c.path));
            QCOMPARE(boxes.texts().size(), std::size_t{1});
            QCOMPARE(boxes.texts().front(),
                     "Failed to save the results to " + c.path + "\n" + c.reason);
            // After each failure the old file keeps its bytes and the disk holds only its two
            // entries: no partial output, no temporary file and no gone folder.
            QCOMPARE(readFile(old), std::string("old content\n"));
            QCOMPARE(entriesOf(disk.path("")), (QStringList{"folder", "old.tsv"}));
        }
    }

    void cancelAndStopLeaveEverythingAsItWas() {
        const TempTree out;
        const std::string old = out.file("r.tsv", "old\n");
        test::LoadedResults results;
        QVERIFY(results.loaded());
        results.add({"/data/a"});
        ResultsPage& page = pageOf(results);
        // An empty answer is Cancel. saveTo still returns once the page is not saving, and the old
        // file must be untouched.
        QVERIFY(saveTo(results, page, "")); // Cancel
        QCOMPARE(readFile(old), std::string("old\n"));

        // 300,000 records with 106-byte paths, but the stop is requested before the call, so
        // WriteResultsFile must return ECANCELED and leave the old file as it was.
        std::vector<ResultRecord> many(300000, ResultRecord("/data/" + std::string(100, 'x')));
        ResultsFileProgress progress;
        progress.stopRequested = true;
        QCOMPARE(WriteResultsFile(old, RecordFormat::Tsv, many, progress), ECANCELED);
        QCOMPARE(readFile(old), std::string("old\n"));

        // A read-only file is not replaced, though its folder takes new files.
        const std::string locked = out.file("locked.tsv", "locked\n");
        // The folder is opened to all users while the file itself is read-only. Written from
        // inside runAsNobody, even an empty record list must then fail with EACCES rather than
        // replace the file through a new one created in the folder.
        QCOMPARE(::chmod(out.root().c_str(), 0777), 0);
        QCOMPARE(::chmod(locked.c_str(), 0444), 0);
        const int error = testing::runAsNobody([&locked] {
            ResultsFileProgress unstopped;
            return WriteResultsFile(locked, RecordFormat::Tsv, {}, unstopped);
        });
        QCOMPARE(error, EACCES);
        QCOMPARE(readFile(locked), std::string("locked\n"));
        // Only the two files remain, so no temporary file was left behind.
        QCOMPARE(entriesOf(out.root()), (QStringList{"locked.tsv", "r.tsv"}));
    }

    void copyPutsTheSelectedPathsOnTheClipboardAsTextAndUris() {
        test::LoadedResults results;
        QVERIFY(results.loaded());
        results.add({"/data/a b", "/data/skipped", "/data/caf\xc3\xa9/x\xff%#?"});
        // Rows 0 and 2 are selected and row 1 is not, so the copy must skip a row.
        results.select({0, 2});
        QGuiApplication::clipboard()->clear();
        // The key, as the user presses it on the list of the shown window.
        QWidget* window = results.mainWindow().widget();
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QAbstractItemView* view = results.container().currentView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied != nullptr);
        // Plain text joins the paths with LF, with no trailing LF, and keeps their bytes
        // unchanged, 0xFF included.
        QCOMPARE(copied->data("text/plain"), QByteArray("/data/a b\n/data/caf\xc3\xa9/x\xff%#?"));
        // The URI list percent-encodes in upper-case hex: space as %20, each UTF-8 byte and 0xFF
        // as its own %XX, and %, # and ? too. Each line ends with CR LF.
        QCOMPARE(copied->data("text/uri-list"),
                 QByteArray("file:///data/a%20b\r\nfile:///data/caf%C3%A9/x%FF%25%23%3F\r\n"));
        QCOMPARE(copied->urls().size(), 2);

        // Nothing selected: the clipboard keeps what it holds.
        results.container().selectNone();
        // With nothing selected, Copy Paths must leave the earlier clipboard content in place.
        results.page().sendCommand(ids::menu::CopyPaths);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data("text/plain"),
                 QByteArray("/data/a b\n/data/caf\xc3\xa9/x\xff%#?"));
    }

private:
    // Assumes the page's procedure is a ResultsPage; the static_cast does not check this.
    static ResultsPage& pageOf(test::LoadedResults& results) {
        return static_cast<ResultsPage&>(results.page().procedure());
    }
};

} // namespace quarry

// QTEST_MAIN provides main, creates the application object that widgets and the clipboard need,
// and runs each private slot as a test.
QTEST_MAIN(quarry::SaveResultsTest)
#include "SaveResultsTest.moc"
