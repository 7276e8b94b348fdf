/*
 * Drives the launch actions of the Results page (Edit, Run, Open Folder and Command Line) through
 * a real page in a notebook, and checks what gets started and what the user is told. A StubDesktop
 * and a shared RecordedStarts, set up in main before QApplication, catch each started program with
 * its folder and words. init points the message presenter at boxes_, makes a fresh temporary
 * folder dir_, and resets settings so that the editor is the recording program and nothing is
 * asked. Each test loads a LoadedPage from settings_, shows paths, selects rows, presses a control
 * id, and compares the recorded starts, the boxes and the page's status line.
 */
#include "results/LaunchActions.h"

#include "platform/gui/ContainerView.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Notebook.h"
#include "platform/gui/WindowObject.h"
#include "platform/gui/WindowProcedure.h"
#include "results/ResultsModel.h"
#include "resources/ControlIds.h"
#include "results/ResultsPage.h"
#include "settings/AppSettings.h"
#include "tests/platform/desktop/RecordedStarts.h"
#include "tests/platform/desktop/StubDesktop.h"
#include "tests/settings/TempProfile.h"
#include "tests/support/DeepFile.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>

namespace quarry {

namespace fs = std::filesystem;
using test::RecordedStart;
using Words = std::vector<std::string>;

namespace {

using ids::results::EditButton;
using ids::results::RunButton;

/// The main frame with its notebook holding the Results page, as the program has it,
/// so that the status lines can be read.
class LoadedPage {
public:
    // profile_ is declared before procedure_, so its store exists when the page procedure takes
    // it, and the frame and page objects are built after both procedures. Loading then goes frame,
    // notebook, then page as a notebook page.
    explicit LoadedPage(const AppSettings& settings) : procedure_(profile_.store(), settings) {
        frame_.load();
        book_ = frame_.notebook(ids::main_window::Notebook);
        page_.loadAsPage(&frame_);
        pageId_ = book_->insertPage(page_, "~Results");
    }
    // Unloads the page before the frame that holds it.
    ~LoadedPage() {
        page_.unload();
        frame_.unload();
    }

    /// Appends records for `paths` and selects the rows `selected` alone.
    void show(const std::vector<std::string>& paths, const std::vector<int>& selected) {
        std::vector<ResultRecord> records;
        for (const std::string& path : paths) {
            records.emplace_back(path);
        }
        model().appendRecords(std::move(records));
        select(selected);
    }
    void select(const std::vector<int>& rows) {
        QItemSelectionModel* selection = container()->selectionModel();
        // Clearing first makes each call replace the selection rather than add to it.
        selection->clearSelection();
        for (const int row : rows) {
            selection->select(model().index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    void selectAll() {
        // Selects from the first row to the last as a single range.
        container()->selectionModel()->select(
            QItemSelection(model().index(0, 0), model().index(model().rowCount() - 1, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Sends the control id to the page procedure as a command, as a button press or menu choice
    // would.
    void press(int id) { procedure_.command(page_, id); }
    // Reads the status text the notebook keeps for this page's id.
    std::string statusText() const { return book_->statusText(pageId_); }
    gui::WindowObject& page() { return page_; }

private:
    ResultsModel& model() { return *procedure_.model(); }
    gui::ContainerView* container() {
        return gui::ControlRef(page_, ids::results::Container, gui::ContainerClass).container();
    }

    test::TempProfile profile_;
    gui::WindowProcedure frameProcedure_;
    ResultsPage procedure_;
    gui::WindowObject frame_{ids::main_window::Frame, gui::WindowKind::Frame, frameProcedure_};
    gui::WindowObject page_{ids::results::Dialog, gui::WindowKind::Dialog, procedure_};
    gui::Notebook* book_ = nullptr;
    int pageId_ = 0;
};

} // namespace

class LaunchActionsTest : public QObject {
    Q_OBJECT
public:
    explicit LaunchActionsTest(const test::RecordedStarts& starts) : starts_(starts) {}

private slots:
    void init() {
        // Starts and boxes are shared across slots, so each test begins with none.
        starts_.clear();
        boxes_.clear();
        answer_ = gui::MessageResult::Yes;
        // Every message box is recorded and answered with answer_, which a test may change between
        // presses.
        gui::setMessagePresenter([this](const gui::MessageRequest& request) {
            boxes_.push_back(request);
            return answer_;
        });
        std::string pattern = (fs::temp_directory_path() / "quarry-launch-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, which is why the writable buffer of pattern is
        // passed.
        dir_ = ::mkdtemp(pattern.data());
        settings_ = AppSettings{};
        settings_.Editor = QUARRY_RECORD_ARGV;
        // DontAskMe skips the confirmation boxes, so only tests that clear it see them.
        settings_.DontAskMe = 1;
    }
    void cleanup() {
        gui::setMessagePresenter({});
        // The presenter captures this, so it is removed before the test object can go away.
        fs::remove_all(dir_);
    }

    // Paths with blanks, quotes and bytes that are not UTF-8 reach the editor whole.
    void editStartsOneEditorPerFileOrOneForAll() {
        settings_.EditorPrefix = "-n \"+set x\"";
        settings_.EditorSuffix = "--end";
        const std::vector<std::string> paths = {"/tmp/a b.txt", "/tmp/\"q\" caf\xe9.txt",
                                                "/tmp/unselected"};
        {
            LoadedPage page(settings_);
            page.show(paths, {0, 1});
            page.press(EditButton);
            const auto seen = starts_.waitFor(2);
            QCOMPARE(seen.size(), std::size_t{2});
            // In per-file mode there is one start per selected file, each with the split prefix,
            // the whole path, then the suffix. The unselected third path never appears.
            QCOMPARE(seen[0].words, (Words{"-n", "+set x", paths[1], "--end"}));
            QCOMPARE(seen[1].words, (Words{"-n", "+set x", paths[0], "--end"}));
        }
        // The first page is gone once its block ends, so the starts are cleared before the second
        // run.
        starts_.clear();
        settings_.EditorMultiFile = 1;
        settings_.EditorSuffixPerFile = 1;
        LoadedPage page(settings_);
        page.show(paths, {0, 1});
        page.press(EditButton);
        const auto seen = starts_.waitFor(1);
        QCOMPARE(seen.size(), std::size_t{1});
        // Multi-file with suffixPerFile gives one start, with the prefix once and the suffix after
        // each path.
        QCOMPARE(seen[0].words, (Words{"-n", "+set x", paths[0], "--end", paths[1], "--end"}));
        QVERIFY(boxes_.empty());
    }

    void editAndRunAskFirstUnlessToldNotTo() {
        settings_.DontAskMe = 0;
        const std::string data = dataFile("x.qrytest");
        LoadedPage page(settings_);
        page.show({data}, {0});
        // Answering No to both questions must stop both actions.
        answer_ = gui::MessageResult::No;
        page.press(EditButton);
        page.press(RunButton);
        QCOMPARE(boxes_.size(), std::size_t{2});
        // The Edit question comes first as box 11 and the Run question follows as box 5, matching
        // the order of the presses.
        QCOMPARE(boxes_[0].boxId, 11);
        QCOMPARE(boxes_[1].boxId, 5);
        for (const gui::MessageRequest& box : boxes_) {
            QCOMPARE(box.style,
                     unsigned{gui::MessageYesNo | gui::MessageQuery | gui::MessageMovable});
            QCOMPARE(box.owner, page.page().owner());
        }
        // Waiting 500 ms for zero starts shows that nothing started late either.
        QVERIFY(starts_.waitFor(0, std::chrono::milliseconds(500)).empty());

        answer_ = gui::MessageResult::Yes;
        page.press(EditButton);
        page.press(RunButton);
        // After Yes both actions go ahead, one start each, since only one file is selected.
        QCOMPARE(starts_.waitFor(2).size(), std::size_t{2});
    }

    void editThatCannotStartShowsMessage8AndStartsNothing_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("missing") << "quarry-no-such-editor"
                                 << "";
        QTest::newRow("directory") << "/tmp"
                                   << "";
        QTest::newRow("not executable") << "/etc/passwd"
                                        << "";
        // The recording program could start, but the unclosed quote in the prefix makes splitting
        // fail before anything runs.
        QTest::newRow("unmatched quote") << QUARRY_RECORD_ARGV << "-c \"x";
    }
    void editThatCannotStartShowsMessage8AndStartsNothing() {
        QFETCH(QString, editor);
        QFETCH(QString, prefix);
        settings_.Editor = editor.toStdString();
        settings_.EditorPrefix = prefix.toStdString();
        LoadedPage page(settings_);
        page.show({"/tmp/a", "/tmp/b"}, {0, 1});
        page.press(EditButton);
        // Only one box appears although two files are selected, so the failure stops the whole
        // action.
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(boxes_[0].boxId, 8);
        QCOMPARE(boxes_[0].style,
                 unsigned{gui::MessageOk | gui::MessageError | gui::MessageMovable});
        QVERIFY(starts_.waitFor(0, std::chrono::milliseconds(300)).empty());
    }

    // More paths than the system takes for one program: a message, not a crash.
    void tenThousandFilesForOneEditorAreTooManyForTheSystem() {
        settings_.EditorMultiFile = 1;
        const std::string folder = "/tmp/" + std::string(200, 'd') + "/" + std::string(200, 'e') +
                                   "/" + std::string(200, 'f') + "/";
        std::vector<std::string> paths;
        for (int i = 0; i < 10'000; ++i) {
            // Each path is 5 + 3 * 201 + 100 bytes plus up to four digits, about 712 bytes, so the
            // one editor would receive some 7 million bytes of arguments.
            paths.push_back(folder + std::string(100, 'n') + std::to_string(i));
        }
        LoadedPage page(settings_);
        // show selects nothing here; selectAll then selects all ten thousand rows as one range.
        page.show(paths, {});
        page.selectAll();
        page.press(EditButton);
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(boxes_[0].boxId, 8);
        QVERIFY(starts_.waitFor(0, std::chrono::milliseconds(300)).empty());
    }

    // A program starts in its own folder, a data file opens in the application for
    // its type (also one with an execute bit, as every file on FAT has); a file gone
    // since the search is reported on the status line and the others still open.
    void runOpensEachFileAsTheDesktopWould() {
        const fs::path folder = dir_ / "tools \xe9";
        fs::create_directory(folder);
        const fs::path program = folder / "my tool";
        fs::copy_file(QUARRY_RECORD_ARGV, program);
        const std::string data = dataFile("caf\xe9 notes.qrytest");
        // The execute bit set next must not turn this data file into a program to run.
        const std::string executableData = dataFile("marked.qrytest");
        ::chmod(executableData.c_str(), 0755);
        LoadedPage page(settings_);
        // Row 0 is a path that was never created, so its failure is reported while the other three
        // still start.
        page.show({(dir_ / "gone.qrytest").string(), program.string(), data, executableData},
                  {0, 1, 2, 3});
        page.press(RunButton);
        const auto seen = starts_.waitFor(3);
        QCOMPARE(seen.size(), std::size_t{3});
        // Counts the starts that match a predicate and requires exactly one, so the order of
        // starts does not matter.
        const auto startedOnce = [&seen](const auto& matches) {
            return std::count_if(seen.begin(), seen.end(), matches) == 1;
        };
        QVERIFY(startedOnce([&](const RecordedStart& s) {
            // The program runs from its own folder, whose name holds a non-UTF-8 byte, with no
            // arguments.
            return s.folder == folder.string() && s.words.empty();
        }));
        for (const std::string& opened : {data, executableData}) {
            // Each data file is handed to its application as the only word.
            QVERIFY(startedOnce([&](const RecordedStart& s) { return s.words == Words{opened}; }));
        }
        // The missing file puts its errno text on the status line, not in a box.
        QCOMPARE(page.statusText(),
                 "Cannot open " + (dir_ / "gone.qrytest").string() + ": No such file or directory");
        QVERIFY(boxes_.empty());
    }

    // A type no application is set for, and a file deeper than any path an application
    // could be handed: nothing starts, and the status line says why.
    void runThatOpensNothingSaysWhy() {
        const std::string unknown = dataFile("unknown.zzz-quarry");
        const testing::TempTree tree; // removes trees deeper than PATH_MAX too
        const std::string deep = testing::MakeDeepFile(tree.root(), 4096, "deep.qrytest");
        const struct {
            std::string path;
            std::string status;
        } cases[] = {
            {unknown, "No application is set to open " + unknown},
            {deep, "Cannot open " + deep + ": File name too long"},
        };
        LoadedPage page(settings_);
        page.show({unknown, deep}, {});
        // Each row is run alone, and its status line is read before the next press overwrites it.
        for (int row = 0; row < 2; ++row) {
            page.select({row});
            page.press(RunButton);
            QCOMPARE(page.statusText(), cases[row].status);
        }
        // Neither case may start anything or raise a box.
        QVERIFY(starts_.waitFor(0, std::chrono::milliseconds(300)).empty());
        QVERIFY(boxes_.empty());
    }

    // No file manager here, nor an application for folders; and no desktop takes a
    // folder deeper than PATH_MAX.
    void openFolderThatShowsNothingSaysWhyOnTheStatusLine() {
        const std::string data = dataFile("x.qrytest");
        const testing::TempTree tree;
        const std::string deep = testing::MakeDeepFile(tree.root(), 4096 + 256, "deep.qrytest");
        LoadedPage page(settings_);
        page.show({data, deep}, {0});
        // The stub desktop handles no folders, so even the folder of an existing file cannot be
        // shown.
        page.press(ids::menu::OpenFolder);
        QCOMPARE(page.statusText(), "No file manager could show the folder of " + data);
        page.select({1});
        page.press(ids::menu::OpenFolder);
        // The folder of the deep file is too long to hand over, so the status line gives the errno
        // text instead.
        QCOMPARE(page.statusText(), "Cannot show the folder of " + deep + ": File name too long");
        QVERIFY(boxes_.empty());
    }

    // Every selected file gets its own terminal, also two in one folder. A folder
    // deeper than PATH_MAX gets none, and says why, and the others still get theirs.
    void commandLineOpensOneTerminalPerFileInItsFolder() {
        const fs::path bin = dir_ / "bin";
        fs::create_directory(bin);
        fs::copy_file(QUARRY_RECORD_ARGV, bin / "x-terminal-emulator");
        // PATH now holds only bin and TERMINAL is unset, so the copied recorder named
        // x-terminal-emulator is the terminal that gets found.
        const ScopedPath path(bin.string());
        fs::create_directory(dir_ / "sub dir");
        const std::string inSub = (dir_ / "sub dir" / "a").string();
        const testing::TempTree tree;
        const std::string deep = testing::MakeDeepFile(tree.root(), 4096 + 256, "deep");
        LoadedPage page(settings_);
        // Rows 0 and 1 share the folder "sub dir" (the second file is "ab"), row 3 lives in /etc,
        // and the deep row 2 is left out for now.
        page.show({inSub, inSub + "b", deep, "/etc/passwd"}, {0, 1, 3});
        page.press(ids::menu::CommandLine);
        const auto seen = starts_.waitFor(3);
        std::vector<RecordedStart> expected = {
            {"/etc", {}}, {(dir_ / "sub dir").string(), {}}, {(dir_ / "sub dir").string(), {}}};
        std::sort(expected.begin(), expected.end());
        // Terminals carry no words, only a folder. Sorting expected puts it in the order that
        // waitFor hands the starts back.
        QCOMPARE(seen, expected);
        QCOMPARE(page.statusText(), std::string());

        page.select({2, 3}); // the deep one first
        page.press(ids::menu::CommandLine);
        // Starts are not cleared, so a count of four means exactly one more: /etc still gets its
        // terminal after the deep folder fails.
        QCOMPARE(starts_.waitFor(4).size(), std::size_t{4});
        // The message names the folder of the deep file, which is everything before its last
        // slash.
        QCOMPARE(page.statusText(), "Cannot open a command line in " +
                                        deep.substr(0, deep.rfind('/')) +
                                        ": File name too long");
    }

    void commandLineWithoutATerminalOrFolderSaysSo() {
        const ScopedPath path((dir_ / "empty").string());
        LoadedPage page(settings_);
        // Row 0 lies in a folder that was never made; row 1 has a folder, but PATH holds no
        // terminal.
        page.show({(dir_ / "gone" / "a").string(), "/etc/passwd"}, {0});
        page.press(ids::menu::CommandLine);
        // The missing folder is reported even though no terminal exists either, so the folder is
        // checked first.
        QCOMPARE(page.statusText(), "Folder not found : " + (dir_ / "gone").string());
        page.select({1});
        page.press(ids::menu::CommandLine);
        QCOMPARE(page.statusText(),
                 std::string("No terminal program found: set TERMINAL or install "
                             "x-terminal-emulator"));
    }

private:
    /// PATH and TERMINAL set for a test and given back afterwards.
    class ScopedPath {
    public:
        // Saves PATH, then sets it to the given path alone and unsets TERMINAL for as long as the
        // object lives.
        explicit ScopedPath(const std::string& path) : saved_(std::getenv("PATH")) {
            ::setenv("PATH", path.c_str(), 1);
            ::unsetenv("TERMINAL");
        }
        ~ScopedPath() { ::setenv("PATH", saved_.c_str(), 1); }
        ScopedPath(const ScopedPath&) = delete;
        ScopedPath& operator=(const ScopedPath&) = delete;

    private:
        std::string saved_;
    };

    // Writes a small file under dir_ so that it exists; the extension decides whether the stub
    // desktop has an application for it.
    std::string dataFile(const std::string& name) {
        const fs::path path = dir_ / name;
        std::ofstream(path) << "data\n";
        return path.string();
    }

    // Owned by main, which builds it before the test object; it is held by reference so that
    // starts recorded outside the test reach the slots.
    const test::RecordedStarts& starts_;
    fs::path dir_;
    AppSettings settings_;
    // The reply given to every recorded box; init sets it back to Yes.
    gui::MessageResult answer_ = gui::MessageResult::Yes;
    std::vector<gui::MessageRequest> boxes_;
};

} // namespace quarry

// The desktop's folders and the bus are fixed before Qt or GIO first look at them:
// the stub handles the test type but not folders, and no session bus answers.
int main(int argc, char** argv) {
    const quarry::test::StubDesktop desktop(QUARRY_RECORD_ARGV, false);
    const quarry::test::RecordedStarts starts;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quarry/bus", 1);
    QApplication app(argc, argv);
    // The test holds starts by reference, so starts is declared first and outlives it.
    quarry::LaunchActionsTest test(starts);
    return QTest::qExec(&test, argc, argv);
}

#include "LaunchActionsTest.moc"
