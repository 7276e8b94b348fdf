/*
 * Tests DeleteSelected on a loaded results page. It checks the confirmation asked first, the move
 * of each file to the trash, the report on a file that cannot go while the walk goes on, and a
 * second question before permanently deleting files the trash refuses. Each test checks the
 * message boxes recorded by ScriptedBoxes, the files left on disk, the remaining records and
 * selection, the title count and the status line. Cases that need a tmpfs mount or a working trash
 * skip where these are missing.
 */
#include "generated/ProjectInfo.h"
#include "platform/desktop/Trash.h"
#include "platform/posix/FileEntry.h"
#include "results/FileActions.h"
#include "tests/results/LoadedResults.h"
#include "tests/results/ResultsFilesTests.h"
#include "tests/support/DeepFile.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/TempTree.h"

#include <sys/stat.h>

#include <QTest>

namespace quarry {

namespace {

using gui::MessageResult;

// Uses lstat, so a symbolic link counts as existing by itself whether or not its target does.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<int> selectedRows(test::LoadedResults& results) {
    return SelectedRows(results.container());
}

} // namespace

class DeleteActionTest : public QObject {
    Q_OBJECT

private slots:
    void theQuestionComesFirstAndOnlyYesDeletes() {
        testing::TempTree tree;
        const std::string path = tree.file("a");
        test::LoadedResults results;
        QVERIFY(results.loaded());
        results.add({path});

        {
            // No answers are scripted, so any box shown here would be a failure; with nothing
            // selected, none is asked.
            test::ScriptedBoxes boxes;
            DeleteSelected(results.context());
            QVERIFY(boxes.boxes.empty()); // nothing selected: nothing asked
        }
        results.select({0});
        // Neither No nor Cancel may delete; the file and its record both stay.
        for (const MessageResult answer : {MessageResult::No, MessageResult::Cancel}) {
            test::ScriptedBoxes boxes({answer});
            DeleteSelected(results.context());
            QCOMPARE(boxes.boxes.size(), std::size_t{1});
            const gui::MessageRequest& question = boxes.boxes.front();
            QCOMPARE(question.boxId, 14);
            QCOMPARE(question.owner, &results.mainWindow());
            QCOMPARE(question.caption, std::string("Quarry"));
            QCOMPARE(question.style, unsigned{gui::MessageYesNo | gui::MessageQuery |
                                              gui::MessageMovable | gui::MessageDefaultButton2});
            QVERIFY(exists(path));
            QCOMPARE(results.model().rowCount(), 1);
        }
    }

    // Three selected files, the second on a read-only mount: the first and third go to
    // the trash, the second is reported and stays, selected; the title counts one less
    // for each file gone.
    void aFileThatCannotGoIsReportedAndTheWalkGoesOn() {
        testing::TempTree tree;
        testing::MountedTmpfs readOnly;
        // The file is made while the mount is still writable, so it exists but cannot be removed
        // once the mount turns read-only.
        const std::string stuck = readOnly.mounted() ? readOnly.file("stuck") : std::string();
        if (!readOnly.makeReadOnly()) {
            QSKIP("cannot mount a read-only tmpfs here");
        }
        const std::string first = tree.file("first");
        const std::string third = tree.file("third");
        test::LoadedResults results;
        QVERIFY(results.loaded());
        results.add({tree.file("unselected"), first, stuck, third});
        QCOMPARE(results.title(), std::string("4  files matching search pattern"));
        results.select({1, 2, 3});

        // Yes answers the confirmation and Ok the failure report for stuck.
        test::ScriptedBoxes boxes({MessageResult::Yes, MessageResult::Ok});
        DeleteSelected(results.context());

        QCOMPARE(boxes.boxes.size(), std::size_t{2});
        QCOMPARE(boxes.boxes[1].text, "Failed to delete file : " + stuck);
        QCOMPARE(boxes.boxes[1].caption, std::string(project::ProgramTitle));
        QCOMPARE(boxes.boxes[1].owner, &results.mainWindow());
        QCOMPARE(boxes.boxes[1].style,
                 unsigned{gui::MessageOk | gui::MessageError | gui::MessageMovable});
        QVERIFY(!exists(first) && !exists(third));
        QVERIFY(exists(stuck));
        // Stuck's record stays selected and moves up to row 1 once first and third are removed;
        // the title count drops from 4 to 2.
        QCOMPARE(results.paths(), (std::vector<std::string>{tree.path("unselected"), stuck}));
        QCOMPARE(selectedRows(results), std::vector<int>{1});
        QCOMPARE(results.title(), std::string("2  files matching search pattern"));
        if (exists(test::trashFolder())) { // else the tree lies where no trash is
            QVERIFY(exists(test::trashFolder() + "/files/first"));
            QVERIFY(exists(test::trashFolder() + "/files/third"));
        }
    }

    // The trash refuses a 250-byte name (its ".trashinfo" would be too long), a file
    // deeper than PATH_MAX and a file where no trash is: one more question, No by
    // default, names how many. No keeps them and their records; Yes deletes them, even
    // a read-only one. A file that is gone already is reported and its record goes.
    void filesTheTrashRefusesAreDeletedOnlyAfterASecondYes() {
        testing::TempTree tree;
        testing::MountedTmpfs noTrash;
        if (!noTrash.mounted()) {
            QSKIP("cannot mount a tmpfs here");
        }
        // A probe file shows whether the tree's file system has a trash at all.
        if (MoveToTrash(tree.file("probe")) != TrashOutcome::Trashed) {
            QSKIP("no trash on the file system of the test tree");
        }
        const std::string trashed = tree.file("trashed");
        const std::string longName = tree.file(std::string(250, 'n'));
        // Nested under the tree deeper than PATH_MAX, with 4096 passed to the helper.
        const std::string deep = testing::MakeDeepFile(tree.root(), 4096, "deep");
        // On a tmpfs with no trash, and made read-only below.
        const std::string readOnly = noTrash.file("read-only");
        QCOMPARE(::chmod(readOnly.c_str(), 0444), 0);
        // Never created, so deleting it reports "File not found".
        const std::string gone = tree.path("gone");
        test::LoadedResults results;
        QVERIFY(results.loaded());
        results.add({trashed, longName, gone, deep, readOnly});
        results.select({0, 1, 2, 3, 4});

        {
            // Yes to the confirmation, Ok to the not-found report, and No to the second question
            // about the three refused files.
            test::ScriptedBoxes boxes({MessageResult::Yes, MessageResult::Ok, MessageResult::No});
            DeleteSelected(results.context());
            QCOMPARE(boxes.boxes.size(), std::size_t{3});
            QCOMPARE(boxes.boxes[1].text, "File not found : " + gone);
            const gui::MessageRequest& question = boxes.boxes[2];
            QVERIFY(
                question.text.starts_with("3 of the selected files cannot be moved to the trash"));
            QCOMPARE(question.owner, &results.mainWindow());
            QCOMPARE(question.style, unsigned{gui::MessageYesNo | gui::MessageWarning |
                                              gui::MessageMovable | gui::MessageDefaultButton2});
        }
        QVERIFY(!exists(trashed));
        // The trashed file and the gone one lose their records; the three refused files keep
        // theirs, in their original order.
        QCOMPARE(results.paths(), (std::vector<std::string>{longName, deep, readOnly}));
        // lstat cannot reach a path longer than PATH_MAX, so the deep file is checked through
        // FileEntry.
        QVERIFY(exists(longName) && posix::FileEntry::exists(deep) && exists(readOnly));
        QCOMPARE(results.statusLine(),
                 std::string("3 file(s) kept: the trash could not take them"));
        QCOMPARE(results.title(), std::string("3  files matching search pattern"));

        // The three kept files are now rows 0 to 2.
        results.select({0, 1, 2});
        // Yes to the confirmation and Yes to the second question, so exactly two boxes are shown.
        test::ScriptedBoxes boxes({MessageResult::Yes, MessageResult::Yes});
        DeleteSelected(results.context());
        QCOMPARE(boxes.boxes.size(), std::size_t{2});
        QVERIFY(!exists(longName) && !posix::FileEntry::exists(deep) && !exists(readOnly));
        QCOMPARE(results.statusLine(),
                 std::string("3 file(s) deleted permanently: the trash could not take them"));
        QCOMPARE(results.model().rowCount(), 0);
        QCOMPARE(results.title(), std::string("0  files matching search pattern"));
    }
};

int runDeleteActionTests(int argc, char** argv) {
    DeleteActionTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quarry

#include "DeleteActionTest.moc"
