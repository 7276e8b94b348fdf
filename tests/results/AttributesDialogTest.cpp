/*
 * Tests the attributes dialog against real files in a temporary tree. It covers how the read-only,
 * system, hidden and archive check boxes start from the selection, the dialog's layout and texts,
 * applying the boxes to each selected file, the question shown when a change fails, and the modal
 * entry point. Each test loads a results page, adds and selects paths, then opens the dialog over
 * that page through OpenDialog, which loads it on construction and unloads it on destruction.
 * Message boxes shown while a ScriptedBoxes is alive are recorded in it and answered from its
 * list. Tests that need stored attributes skip where the tree has no user.* xattrs.
 */
#include "results/AttributesDialog.h"

#include "generated/ProjectInfo.h"
#include "platform/posix/DosAttrib.h"
#include "platform/posix/FileAttributes.h"
#include "results/FileActions.h"
#include "tests/results/LoadedResults.h"
#include "tests/results/ResultsFilesTests.h"
#include "tests/support/LayoutChecks.h"
#include "tests/support/TempTree.h"

#include <sys/stat.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace quarry {

namespace {

using gui::MessageResult;
namespace attr = ids::attributes;

// Single-bit masks combined with | to describe a file's attributes, as in S | A for a system,
// archive file.
constexpr std::uint8_t R = posix::AttrReadOnly;
constexpr std::uint8_t S = posix::AttrSystem;
constexpr std::uint8_t H = posix::AttrHidden;
constexpr std::uint8_t A = posix::AttrArchive;

// The values checkState returns and setCheckState takes; Indeterminate is what a box shows when no
// single file decides it.
constexpr int Unchecked = 0;
constexpr int Checked = 1;
constexpr int Indeterminate = 2;

/// The boxes' states in the order R, S, H, A.
using BoxStates = std::vector<int>;

// Must stay in the same order as BoxStates, because states() and setStates() index both with the
// same position.
constexpr int BoxIds[] = {attr::ReadOnlyBox, attr::SystemBox, attr::HiddenBox, attr::ArchiveBox};

// A failed read gives 0xFF, so it shows up as a mismatch in a comparison instead of passing as "no
// attributes".
std::uint8_t attributesOf(const std::string& path) {
    const ErrnoOr<std::uint8_t> attributes = posix::FileAttributes::read(path.c_str());
    return attributes.ok() ? attributes.value() : 0xFF;
}

/// A file with the attributes given; false when the file system cannot keep them.
bool makeFile(const testing::TempTree& tree, const std::string& name, std::uint8_t attributes,
              std::string& path) {
    // Writes the attributes and reads them back; a file system that drops any bit makes this
    // false, and callers turn that into a failed QVERIFY.
    path = tree.file(name);
    return posix::FileAttributes::write(path.c_str(), attributes) == 0 &&
           attributesOf(path) == attributes;
}

/// The dialog loaded over the page, not yet run.
class OpenDialog {
public:
    // procedure_ is declared before dialog_ so it is built first; dialog_ is handed it at
    // construction, and reordering the members would pass it unconstructed.
    explicit OpenDialog(test::LoadedResults& results)
        : procedure_(results.context()),
          dialog_(attr::Dialog, gui::WindowKind::Dialog, procedure_) {
        // Tests check loaded() before touching any control, since controls of an unloaded dialog
        // would not exist.
        loaded_ = dialog_.load(&results.page());
    }
    // Unloading on scope exit is what lets a test close an inner block and then inspect files and
    // records after the dialog is gone.
    ~OpenDialog() { dialog_.unload(); }
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;

    bool loaded() const { return loaded_; }
    gui::WindowObject& window() { return dialog_; }
    gui::ControlRef control(int id) { return {dialog_, id, gui::ButtonClass}; }
    BoxStates states() {
        BoxStates states;
        for (const int id : BoxIds) {
            states.push_back(control(id).checkState());
        }
        return states;
    }
    // Sets only as many boxes as the vector holds, pairing states[i] with BoxIds[i].
    void setStates(const BoxStates& states) {
        for (std::size_t i = 0; i < states.size(); ++i) {
            control(BoxIds[i]).setCheckState(states[i]);
        }
    }

private:
    AttributesDialog procedure_;
    gui::WindowObject dialog_;
    bool loaded_ = false;
};

} // namespace

class AttributesDialogTest : public QObject {
    Q_OBJECT

private slots:
    // A single selected file fixes each box to its own bit, and the dot-name file shows Hidden
    // without any attribute written to it. Two files, a path that does not exist, or an empty
    // selection leave all four boxes indeterminate.
    void startsFromALoneFilesAttributesElseIndeterminate() {
        testing::TempTree tree;
        if (!tree.xattrsSupported()) {
            QSKIP("no user.* xattrs here");
        }
        std::string readOnly;
        std::string systemArchive;
        QVERIFY(makeFile(tree, "read-only", R, readOnly));
        QVERIFY(makeFile(tree, "system-archive", S | A, systemArchive));
        const std::string hidden = tree.file(".hidden");
        const std::string gone = tree.path("gone");
        const BoxStates allIndeterminate(4, Indeterminate);
        struct Case {
            std::vector<std::string> paths;
            std::vector<int> selected;
            BoxStates expected;
        } const cases[] = {
            {{readOnly}, {0}, {Checked, Unchecked, Unchecked, Unchecked}},
            {{systemArchive}, {0}, {Unchecked, Checked, Unchecked, Checked}},
            {{hidden}, {0}, {Unchecked, Unchecked, Checked, Unchecked}},
            {{readOnly, systemArchive}, {0, 1}, allIndeterminate},
            {{gone}, {0}, allIndeterminate},
            {{readOnly}, {}, allIndeterminate},
        };
        // A fresh results page per case, so one case's rows and selection cannot leak into the
        // next.
        for (const Case& c : cases) {
            test::LoadedResults results;
            QVERIFY(results.loaded());
            results.add(c.paths);
            results.select(c.selected);
            OpenDialog dialog(results);
            QVERIFY(dialog.loaded());
            QCOMPARE(dialog.states(), c.expected);
        }
    }

    // Layout faults are checked both before and after controlsMovedFromTopLeft, whose list of
    // moved controls must be empty.
    void growsFromItsTopLeftCornerWithItsTextsWhole() {
        test::LoadedResults results;
        QVERIFY(results.loaded());
        OpenDialog dialog(results);
        QVERIFY(dialog.loaded());
        QVERIFY2(test::layoutFaults(dialog.window()).empty(),
                 test::joinedLines(test::layoutFaults(dialog.window())).c_str());
        const std::vector<std::string> moved = test::controlsMovedFromTopLeft(dialog.window());
        QVERIFY2(moved.empty(), test::joinedLines(moved).c_str());
        QVERIFY2(test::layoutFaults(dialog.window()).empty(),
                 test::joinedLines(test::layoutFaults(dialog.window())).c_str());
    }

    // Texts are compared verbatim, including the '~' characters as the string table holds them.
    void textsComeFromTheStringTable() {
        test::LoadedResults results;
        QVERIFY(results.loaded());
        OpenDialog dialog(results);
        QVERIFY(dialog.loaded());
        QCOMPARE(dialog.window().title(), std::string("Change Attributes"));
        const std::pair<int, std::string> texts[] = {{attr::ReadOnlyBox, "~R (Read Only)"},
                                                     {attr::SystemBox, "~S (System)"},
                                                     {attr::HiddenBox, "~H (Hidden)"},
                                                     {attr::ArchiveBox, "~A (Archive)"},
                                                     {attr::ApplyButton, "A~pply"},
                                                     {attr::CancelButton, "~Cancel"},
                                                     {attr::HelpButton, "~Help"}};
        for (const auto& [id, text] : texts) {
            QCOMPARE(dialog.control(id).text(), text);
        }
    }

    // Checked sets, unchecked clears, indeterminate keeps each file's own bit; the
    // Attributes column shows what each file has afterwards.
    void applyChangesOnlyWhatTheBoxesSay() {
        testing::TempTree tree;
        if (!tree.xattrsSupported()) {
            QSKIP("no user.* xattrs here");
        }
        struct Case {
            BoxStates boxes;
            // Worked example for the second case: first starts as S | H, Checked R sets R,
            // Unchecked H clears H and S is kept, giving R | S; second starts as R | A, already
            // has R and no H, so it stays R | A.
            std::uint8_t first, second; // afterwards; before: S | H and R | A
        } const cases[] = {
            {BoxStates(4, Indeterminate), S | H, R | A},
            {{Checked, Indeterminate, Unchecked, Indeterminate}, R | S, R | A},
            {{Unchecked, Unchecked, Checked, Checked}, H | A, H | A},
        };
        for (const Case& c : cases) {
            std::string first;
            std::string second;
            QVERIFY(makeFile(tree, "first", S | H, first));
            QVERIFY(makeFile(tree, "second", R | A, second));
            test::LoadedResults results;
            QVERIFY(results.loaded());
            results.add({first, second}); // records say "____" until the column is refreshed
            results.select({0, 1});
            {
                OpenDialog dialog(results);
                QVERIFY(dialog.loaded());
                dialog.setStates(c.boxes);
                test::ScriptedBoxes boxes;
                // An apply where every file succeeds must show no message box at all; the scripted
                // list is empty.
                dialog.window().sendCommand(attr::ApplyButton);
                QVERIFY(boxes.boxes.empty());
            }
            // Checked after the dialog's scope has closed, both on disk and in the records, which
            // must now match the files.
            QCOMPARE(attributesOf(first), c.first);
            QCOMPARE(attributesOf(second), c.second);
            QCOMPARE(results.model().record(0).attributes, c.first);
            QCOMPARE(results.model().record(1).attributes, c.second);
            // Clears both files before the next case; the write results are deliberately ignored.
            static_cast<void>(posix::FileAttributes::write(first.c_str(), 0));
            static_cast<void>(posix::FileAttributes::write(second.c_str(), 0));
        }
    }

    // Un-hiding a dot-name cannot be done: reported with the file's path; OK goes on
    // with the next file, Cancel stops there.
    void aFailedChangeAsksWhetherToGoOn() {
        // No xattr check here: the dot-name file fails on the hidden bit, and the second file gets
        // read-only through its mode bits.
        testing::TempTree tree;
        const std::string dotName = tree.file(".dotted");
        for (const MessageResult answer : {MessageResult::Ok, MessageResult::Cancel}) {
            const std::string next = tree.file("next");
            ::chmod(next.c_str(), 0644);
            test::LoadedResults results;
            QVERIFY(results.loaded());
            results.add({dotName, next});
            results.select({0, 1});
            OpenDialog dialog(results);
            QVERIFY(dialog.loaded());
            // Checked R with Unchecked H: clearing H on a dot-name cannot succeed, so the first
            // file always fails.
            dialog.setStates({Checked, Indeterminate, Unchecked, Indeterminate});
            test::ScriptedBoxes boxes({answer});
            dialog.window().sendCommand(attr::ApplyButton);

            QCOMPARE(boxes.texts(),
                     std::vector<std::string>{"Failed to change the attributes for the file\n" +
                                              dotName});
            QCOMPARE(boxes.boxes[0].caption, std::string(project::ProgramTitle));
            QCOMPARE(boxes.boxes[0].style,
                     unsigned{gui::MessageOkCancel | gui::MessageError | gui::MessageMovable});
            QCOMPARE(boxes.boxes[0].owner, &dialog.window());
            // The failed file still has only H, so R was not set on it either.
            QCOMPARE(attributesOf(dotName), H);
            // OK goes on to the second file and makes it read-only; Cancel stops before it,
            // leaving it at 0.
            QCOMPARE(attributesOf(next), answer == MessageResult::Ok ? R : std::uint8_t{0});
        }
    }

    // The entry point runs the dialog modally; Cancel changes nothing, Enter applies.
    void theDialogRunsModallyOverThePage() {
        // Mode 0444 makes the file read-only from the start, so only the record tells whether the
        // dialog applied anything.
        testing::TempTree tree;
        const std::string path = tree.file("f");
        ::chmod(path.c_str(), 0444);
        test::LoadedResults results;
        QVERIFY(results.loaded());
        results.add({path});
        results.select({0});
        const struct {
            Qt::Key key;
            std::uint8_t after;
        } cases[] = {{Qt::Key_Escape, 0}, {Qt::Key_Return, R}};
        for (const auto& c : cases) {
            // The timer fires inside the modal loop that ChangeSelectedAttributes starts and sends
            // the key to the active modal widget; without it the call would never return.
            QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog != nullptr);
                QTest::keyClick(dialog, c.key);
            });
            ChangeSelectedAttributes(results.context());
            // After Escape the record keeps the 0 it was added with; after Return the apply
            // refreshes it to R.
            QCOMPARE(results.model().record(0).attributes, c.after);
        }
        QCOMPARE(attributesOf(path), R);
    }
};

// Runs every slot of the test object with the given command-line arguments and returns QTest's
// result.
int runAttributesDialogTests(int argc, char** argv) {
    AttributesDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quarry

#include "AttributesDialogTest.moc"
