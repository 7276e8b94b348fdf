/*
 * Tests RenameRecord, which renames the file behind a result record and updates the record to
 * match, through a Results page loaded by LoadedResults. Each case builds its own TempTree and
 * page, so one rename cannot affect the next. ScriptedBoxes catches any message box, which checks
 * that refused names stay silent while a vanished file is reported. The long-name test also reads
 * back the user..LONGNAME extended attribute written on the renamed file.
 */
#include "generated/ProjectInfo.h"
#include "platform/posix/FileEntry.h"
#include "platform/posix/FileHandle.h"
#include "results/FileActions.h"
#include "tests/results/LoadedResults.h"
#include "tests/results/ResultsFilesTests.h"
#include "tests/support/DeepFile.h"
#include "tests/support/TempTree.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include <QTest>

namespace quarry {

namespace {

// Reads a whole file, to tell which file ended up under a given name.
std::string contentOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool exists(const std::string& path) {
    // Uses lstat rather than stat, so a symbolic link counts even if its target is gone.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

class RecordRenameTest : public QObject {
    Q_OBJECT

private slots:
    // Each case renames "file" in a directory that also holds "other" and "dir":
    // nothing is ever replaced, and a refused or unchanged name leaves record and file
    // as they were, without a word.
    void renamesInPlaceAndNeverReplaces() {
        // A 255-byte name passes and a 256-byte one does not. The current name, any existing
        // entry, the empty name, dots, a slash and a newline all return false.
        struct Case {
            std::string newName;
            bool renamed;
        } const cases[] = {
            {"renamed.txt", true},
            {"FILE", true}, // only the case changes
            {"file", false},
            {"other", false},
            {"dir", false},
            {"", false},
            {".", false},
            {"..", false},
            {"sub/name", false},
            {"two\nlines", false},
            {std::string(256, 'n'), false},
            {std::string(255, 'n'), true},
        };
        // A fresh tree and page are made for each case, because a successful case moves the file.
        for (const Case& c : cases) {
            testing::TempTree tree;
            const std::string path = tree.file("file", "mine");
            tree.file("other", "theirs");
            tree.dir("dir");
            test::LoadedResults results;
            QVERIFY(results.loaded());
            results.add({path});
            test::ScriptedBoxes boxes;

            // RenameRecord returns whether the file and the record took the new name.
            QCOMPARE(RenameRecord(results.context(), 0, c.newName), c.renamed);

            // On refusal the file keeps "file"; on success the new name is expected in the same
            // folder.
            const std::string expected = tree.path(c.renamed ? c.newName : "file");
            QCOMPARE(results.paths(), std::vector<std::string>{expected});
            QCOMPARE(std::string(results.model().record(0).name()),
                     c.renamed ? c.newName : std::string("file"));
            // The content follows the name and "other" keeps its own, so nothing was overwritten.
            QCOMPARE(contentOf(expected), std::string("mine"));
            QCOMPARE(contentOf(tree.path("other")), std::string("theirs"));
            // After a rename the old name must be gone, so the file was moved rather than copied.
            QVERIFY(!c.renamed || !exists(path));
            QVERIFY(boxes.boxes.empty());
        }
    }

    // Also a file deeper than PATH_MAX, which the path calls cannot reach: the file and
    // its record take the new name, and the name is kept as its ".LONGNAME".
    void theNewNameIsKeptAsTheLongName() {
        testing::TempTree tree;
        // Skipped where the file system takes no user xattrs, since the long name could not be
        // stored.
        if (!tree.xattrsSupported()) {
            QSKIP("no user.* xattrs here");
        }
        for (const std::string& path :
             {tree.file("short"), testing::MakeDeepFile(tree.root(), 4096, "deep")}) {
            test::LoadedResults results;
            QVERIFY(results.loaded());
            results.add({path});
            test::ScriptedBoxes boxes;
            QVERIFY(RenameRecord(results.context(), 0, "A longer name"));
            // Only the last path component changes.
            const std::string renamed = path.substr(0, path.rfind('/') + 1) + "A longer name";
            QCOMPARE(results.paths(), std::vector<std::string>{renamed});
            QVERIFY(!posix::FileEntry::exists(path));
            // The attribute name is "user." followed by ".LONGNAME", and it holds the new name
            // exactly as given.
            QCOMPARE(posix::FileHandle(renamed).readXattr("user..LONGNAME").value(),
                     std::string("A longer name"));
            QVERIFY(boxes.boxes.empty());
        }
    }

    void aVanishedFileIsReportedAndKeepsItsName() {
        testing::TempTree tree;
        const std::string gone = tree.path("gone");
        test::LoadedResults results;
        QVERIFY(results.loaded());
        results.add({gone});
        test::ScriptedBoxes boxes;
        // A missing file makes the rename fail and raises exactly the not-found box.
        QVERIFY(!RenameRecord(results.context(), 0, "new"));
        QCOMPARE(boxes.texts(), std::vector<std::string>{"File not found : " + gone});
        // The box carries the program title as its caption and the page as its owner.
        QCOMPARE(boxes.boxes[0].caption, std::string(project::ProgramTitle));
        QCOMPARE(boxes.boxes[0].owner, &results.page());
        QCOMPARE(results.paths(), std::vector<std::string>{gone});
        // No file is created under the new name.
        QVERIFY(!exists(tree.path("new")));
    }
};

// Runs every slot and returns the result of QTest::qExec.
int runRecordRenameTests(int argc, char** argv) {
    RecordRenameTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quarry

#include "RecordRenameTest.moc"
