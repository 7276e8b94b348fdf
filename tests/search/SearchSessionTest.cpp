/*
 * Drives the whole program through its search page to check how the search criteria, the start
 * path list, the file system questions and the search session behave from the user's side.
 * OpenProgram starts the program in its own temporary profile and HOME, answers message boxes from
 * a queue, and reaches controls by id through ControlRef. Because file system questions and search
 * runs answer on other threads, tests wait with settle() or waitForEnd(), which keep the event
 * loop turning, before checking anything. Some tests use FileSystemAsker and PathSurvey on their
 * own, or put in stuck runs or a stalled FUSE mount, to show that a silent mount holds neither the
 * window, Stop, the next search nor closing.
 */
#include "search/SearchSession.h"

#include "app/MainWindow.h"
#include "app/QuarryApp.h"
#include "engine/RunTexts.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Notebook.h"
#include "platform/gui/WindowObject.h"
#include "platform/profile/ProfileStore.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "results/ResultsModel.h"
#include "search/FileSystemAsker.h"
#include "search/PageStatus.h"
#include "search/PathSurvey.h"
#include "settings/SettingsPersistence.h"
#include "tests/search/StuckRuns.h"
#include "tests/support/AsNobody.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/StallingFuseMount.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace quarry {

namespace fs = std::filesystem;
using namespace std::string_literals;
namespace sid = ids::search;

namespace {

// Copies the resource string so that QCOMPARE compares it by value with a status line or button
// text, which are std::string.
std::string text(int stringId) {
    return std::string(resources::stringText(stringId));
}

/// The whole program, started with a fresh profile in which All Drives at start is off,
/// and its main window shown unless asked not to; message boxes are answered from a
/// queue (Yes when empty).
class OpenProgram {
public:
    // No keeps the main window hidden; the forked child in anUnreadableFileSaysWhyInItsTextColumn
    // needs that.
    enum class Shown { Yes, No };
    enum class AllDrivesAtStart { Off, On };

    /// `entries` go into the profile (section QRY14) before the program starts.
    explicit OpenProgram(const std::string& home, Shown shown = Shown::Yes,
                         AllDrivesAtStart allDrives = AllDrivesAtStart::Off,
                         const std::map<std::string, std::string>& entries = {}) {
        // mkdtemp replaces the six trailing X's in place, so it needs a writable buffer, hence
        // pattern.data(). Each OpenProgram gets a directory of its own, so one test's profile
        // never carries over into the next.
        std::string pattern = (fs::temp_directory_path() / "quarry-search-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        // HOME is set before anything reads it, so a typed "~" resolves to `home`;
        // typedPathsBecomeAbsoluteDirectories relies on this. All Drives at start is written as
        // the two-byte value "\1\0" for On and "\0\0" for Off.
        ProfileStore profile(profilePath());
        (void)profile.write("QRY14", "AllDrvsOnInit",
                            allDrives == AllDrivesAtStart::On ? "\1\0"s : "\0\0"s);
        // Written after AllDrvsOnInit and before start(), so the program finds these entries the
        // first time it loads the profile.
        for (const auto& [key, value] : entries) {
            (void)profile.write("QRY14", key, value);
        }
        // Every request is recorded in `boxes` for later checks. The answer is taken from the
        // front of `answers`, and Yes is given once the queue is empty. The lambda captures
        // `this`, so the destructor has to remove it.
        gui::setMessagePresenter([this](const gui::MessageRequest& request) {
            boxes.push_back(request);
            if (answers.empty()) {
                return gui::MessageResult::Yes;
            }
            const auto answer = answers.front();
            answers.pop_front();
            return answer;
        });
        // defaultEditor returns a fixed name, so the program gets its editor from the options
        // instead of looking for one.
        StartOptions options;
        options.profilePath = profilePath();
        options.defaultEditor = [] { return "E.EXE"s; };
        app = std::make_unique<QuarryApp>(options);
        // When start() fails, the window is neither resized nor shown. Tests that depend on the
        // window check `started` first.
        started = app->start();
        if (started && shown == Shown::Yes) {
            // processEvents lets the show and the layout take effect before a test's first check
            // reads visibility or focus.
            app->mainWindowObject().widget()->resize(900, 500);
            app->mainWindowObject().widget()->show();
            QApplication::processEvents();
        }
    }
    // The app goes first, while the presenters are still in place for anything it asks on its way
    // down. Both presenters are then cleared, because the message one captures this object. The
    // temporary profile directory is removed last.
    ~OpenProgram() {
        app.reset();
        gui::setMessagePresenter({});
        gui::setFileDialogPresenter({});
        fs::remove_all(dir_);
    }
    // Copying is deleted because the message presenter holds a pointer to this object; a copy
    // would leave it pointing at the original.
    OpenProgram(const OpenProgram&) = delete;
    OpenProgram& operator=(const OpenProgram&) = delete;

    fs::path profilePath() const { return dir_ / "quarry" / "profile.ini"; }
    MainWindow& main() { return app->mainWindow(); }
    gui::WindowObject& search() { return main().searchWindow(); }
    gui::WindowObject& results() { return main().resultsWindow(); }
    gui::WindowObject& preferences() { return main().preferencesWindow(); }
    SearchCriteria& request() { return app->state().request; }
    AppSettings& settings() { return app->state().settings; }
    // The static_cast relies on the results table's model being a ResultsModel. resultsTable()
    // takes the first item view found under the results container.
    ResultsModel& model() { return *static_cast<ResultsModel*>(resultsTable()->model()); }
    QAbstractItemView* resultsTable() {
        return results().controlWidget(ids::results::Container)->findChild<QAbstractItemView*>();
    }

    // Each ControlRef names the window, the control id and the control's class. The typed
    // accessors read and set values the way the program's own pages do.
    gui::ControlRef button(int id) { return {search(), id, gui::ButtonClass}; }
    gui::ControlRef combo(int id) { return {search(), id, gui::ComboBoxClass}; }
    gui::ControlRef spin(int id) { return {search(), id, gui::SpinButtonClass}; }
    gui::ControlRef field() { return {search(), sid::PathField, gui::EntryFieldClass}; }
    gui::ControlRef list() { return {search(), sid::StartPathList, gui::ListBoxClass}; }
    std::string status() { return statusOf(search()); }

    // The click is delivered at once, so state the handler changes synchronously can be checked on
    // the next line. Work the handler starts asynchronously has to be waited for with settle() or
    // waitForEnd().
    void click(int id) {
        auto* widget = qobject_cast<QAbstractButton*>(search().controlWidget(id));
        QVERIFY(widget != nullptr);
        widget->click();
    }
    /// Types `path` into the entry field, presses Add and waits for its answer.
    void add(const std::string& path) {
        // An empty `path` makes Add open the file dialog instead; see
        // addWithAnEmptyFieldOpensTheFileDialog.
        field().setText(path);
        click(sid::AddButton);
        settle();
    }
    /// Presses a button and waits for what it asked the file system.
    void press(int id) {
        click(id);
        settle();
    }
    /// Waits until the start path block has its answers from the file system.
    bool settle() {
        // qWaitFor keeps processing events while it polls, so answers coming from other threads
        // get delivered. It returns false once 5000 ms pass without the page ceasing to wait.
        return QTest::qWaitFor([this] { return !main().searchPage().waitingForAnswers(); }, 5000);
    }
    // Each entry text includes its mark, "+ " or "- ", ahead of the path, and the tests compare
    // the whole text.
    std::vector<std::string> entries() {
        std::vector<std::string> texts;
        for (int i = 0; i < list().itemCount(); ++i) {
            texts.push_back(list().itemText(i));
        }
        return texts;
    }
    bool running() { return main().searchSession().isRunning(); }
    /// Waits for the end of the running search to be handled.
    bool waitForEnd() {
        // Allows 20 seconds, so that the 20000-file tree in stopEndsTheRunAndUnlocksEverything can
        // finish on a slow machine.
        return QTest::qWaitFor([this] { return !running(); }, 20000);
    }
    /// Hands the page what a drop of `urls` carries (Qt delivers drop events only from a
    /// drag in progress, which offscreen tests cannot start).
    void drop(const QList<QUrl>& urls) {
        // Splits the URLs the way the page expects: local files become paths in their original
        // order, and any other URL only sets `other`.
        std::vector<std::string> paths;
        bool other = false;
        for (const QUrl& url : urls) {
            if (url.isLocalFile()) {
                paths.push_back(url.toLocalFile().toStdString());
            } else {
                other = true;
            }
        }
        main().searchPage().dropUrls(paths, other);
        settle();
    }

    std::unique_ptr<QuarryApp> app;
    bool started = false;
    std::vector<gui::MessageRequest> boxes;
    std::deque<gui::MessageResult> answers;

private:
    fs::path dir_;
};

// QWidget::isEnabled is false when either the control or a parent of it is disabled, so this also
// shows a page that is locked as a whole.
bool enabled(gui::WindowObject& window, int id) {
    return window.controlWidget(id)->isEnabled();
}

} // namespace

// Qt Test runs every private slot as one test, in the order declared, all on the same object.
class SearchSessionTest : public QObject {
    Q_OBJECT

private slots:
    void testBoxesEnableTheirDependents();
    void eaNameImpliesFilesWithEas();
    void sizeStepsByKilobytesWithinItsLimits();
    void sizeFieldReachesBeyondTwoGigabytes();
    void typedPathsBecomeAbsoluteDirectories();
    void addWithAnEmptyFieldOpensTheFileDialog();
    void entryFieldTakesOverTheDefaultButton();
    void allAndDeleteWorkOnTheSelection();
    void allDrivesFollowsTheMountTableAndSkipSettings();
    void fileSystemReportFollowsTheTypedText();
    void askerNeverWaitsAndDropsStaleAnswers();
    void askerCallsASilentMountSilentAndAsksOnWithoutIt();
    void surveyHandsOverInOrderWithoutTheSilentPaths();
    void windowAppearsAtOnceBesideAMountThatDoesNotAnswer();
    void addAndAllDrivesAnswerBesideAMountThatDoesNotAnswer();
    void dropsTakeTheFirstLocalObject();
    void goWithoutStartPathsDoesNothing();
    void searchRunsFromGoToTheResultsPage();
    void theSessionAnnouncesEachSearchFromStartToEnd();
    void historiesGrowOncePerDistinctText();
    void stopEndsTheRunAndUnlocksEverything();
    void enterTwiceStartsOneSearch();
    void closingDuringASearchStopsItAndStillSaves();
    void stopLetsAStuckRunGoAndASecondSearchStarts();
    void aReadThatWaitsSaysWhere();
    void closingLetsAStuckRunGoAfterSaving();
    void aDeadMountHoldsNeitherStopNorTheNextSearchNorClose();
    void rulesFollowTheAccessibleToggleAction();
    void historyFieldsKeepWhatWasTyped();
    void anUnreadableFileSaysWhyInItsTextColumn();
    void textModesFollowTheirBoxesAndTheProfile();
    void aBadRegularExpressionIsRefusedBeforeTheSearch();
    void accessibleIncreaseStepsTheSizeByKilobytes();

private:
    // One tree is shared by every slot, so folders made in one test still exist in later ones.
    // Each test therefore uses names the others don't, such as "picked", "disk" or "a".
    testing::TempTree tree_;
};

void SearchSessionTest::testBoxesEnableTheirDependents() {
    OpenProgram p(tree_.root());
    QVERIFY(p.started);
    struct Case {
        int box;
        std::vector<int> dependents;
        std::function<bool(const SearchCriteria&)> flag;
    };
    const Case cases[] = {
        {sid::NameBox, {sid::NameCombo}, [](auto& r) { return r.name.enabled; }},
        {sid::DateBox,
         {sid::DateOperator, sid::FirstDateSpin, sid::SecondDateSpin, sid::YearSpin},
         [](auto& r) { return r.date.enabled; }},
        {sid::TimeBox,
         {sid::TimeOperator, sid::HourSpin, sid::MinuteSpin},
         [](auto& r) { return r.time.enabled; }},
        {sid::SizeBox, {sid::SizeOperator, sid::SizeSpin}, [](auto& r) { return r.size.enabled; }},
        {sid::AttributesBox,
         {sid::ReadOnlyBox, sid::SystemBox, sid::HiddenBox, sid::ArchiveBox, sid::HasEasBox},
         [](auto& r) { return r.attributes.enabled; }},
        {sid::TextBox,
         {sid::TextCombo, sid::CaseBox, sid::DocumentsBox, sid::RegexBox},
         [](auto& r) { return r.text.enabled; }},
    };
    for (const auto& c : cases) {
        // The starting state is read rather than assumed, so the check holds whatever the profile
        // or an earlier case left behind. A check state of 1 is taken as on.
        const bool wasOn = p.button(c.box).checkState() == 1;
        // Two clicks per box: the first flips it, the second puts it back. The flag in the request
        // and every dependent control must follow both times.
        for (const bool on : {!wasOn, wasOn}) {
            p.click(c.box);
            QCOMPARE(c.flag(p.request()), on);
            for (const int id : c.dependents) {
                QVERIFY2(enabled(p.search(), id) == on, std::to_string(id).c_str());
            }
        }
    }
    // The text test takes the field's text as it stands when switched on, "" when off.
    p.combo(sid::TextCombo).setText("  needle ");
    p.click(sid::TextBox);
    QCOMPARE(p.request().text.text, "  needle "s);
    p.click(sid::TextBox);
    QCOMPARE(p.request().text.text, ""s);
}

void SearchSessionTest::eaNameImpliesFilesWithEas() {
    OpenProgram p(tree_.root());
    // Switching on the EA name turns on the attribute test and leaves hasEas Present. Read-only,
    // system, hidden and archive are left at check state 2, and the status line gives the reason.
    p.click(sid::EaBox);
    QCOMPARE(p.status(), text(string_id::EaNameImpliesEas));
    QCOMPARE(p.button(sid::AttributesBox).checkState(), 1);
    QVERIFY(p.request().attributes.enabled);
    for (const int id : {sid::ReadOnlyBox, sid::SystemBox, sid::HiddenBox, sid::ArchiveBox}) {
        QCOMPARE(p.button(id).checkState(), 2);
    }
    QCOMPARE(p.button(sid::HasEasBox).checkState(), 1);
    QCOMPARE(p.request().attributes.hasEas, TriState::Present);
    QVERIFY(enabled(p.search(), sid::EaCombo));

    // The EA box keeps "has EAs" set, and says why each time.
    p.search().widget()->setFocus();
    showStatus(p.search(), "");
    p.click(sid::HasEasBox);
    QCOMPARE(p.button(sid::HasEasBox).checkState(), 1);
    QCOMPARE(p.request().attributes.hasEas, TriState::Present);
    QCOMPARE(p.status(), text(string_id::EaNameImpliesEas));

    // Off again, the EA name is locked and "has EAs" is free.
    p.click(sid::EaBox);
    QVERIFY(!enabled(p.search(), sid::EaCombo));
    // With the EA name off, a click moves "has EAs" away from 1. The request's hasEas then matches
    // the box's check state as a number.
    p.click(sid::HasEasBox);
    QVERIFY(p.button(sid::HasEasBox).checkState() != 1);
    QCOMPARE(static_cast<int>(p.request().attributes.hasEas),
             p.button(sid::HasEasBox).checkState());
}

void SearchSessionTest::sizeStepsByKilobytesWithinItsLimits() {
    OpenProgram p(tree_.root());
    p.click(sid::SizeBox);
    auto size = p.spin(sid::SizeSpin);
    auto* widget = qobject_cast<QAbstractSpinBox*>(p.search().controlWidget(sid::SizeSpin));
    QVERIFY(widget != nullptr);
    // The upper limit is read from the control rather than written out, so the cases hold whatever
    // the limit is.
    const std::int64_t top = size.upperLimit();
    struct Case {
        std::int64_t from;
        int steps;
        std::int64_t to;
    };
    // With a step of 1024: 4096 up one gives 5120, and down one gives 3072. 1000 down one would be
    // -24 and is clamped to the lower limit 0, as is 0 down one. top-10 up one would go past the
    // limit and stops at top, and top up one stays at top.
    const Case cases[] = {
        {4096, 1, 5120}, {4096, -1, 3072},   {1000, -1, 0},
        {0, -1, 0},      {top - 10, 1, top}, {top, 1, top},
    };
    for (const auto& c : cases) {
        size.setValue(c.from);
        // stepBy steps the Qt widget as its arrows or keys would. Both the shown value and the
        // request are checked, so the change must reach the criteria and not only the display.
        widget->stepBy(c.steps);
        QCOMPARE(size.value(), c.to);
        QCOMPARE(p.request().size.bytes, c.to);
    }
    QCOMPARE(size.lowerLimit(), 0);
}

void SearchSessionTest::sizeFieldReachesBeyondTwoGigabytes() {
    OpenProgram p(tree_.root());
    auto size = p.spin(sid::SizeSpin);
    // 3LL << 30 is 3221225472, which is above 2147483647, so a 32-bit value could not hold it.
    // Both the control and the request must carry it in full.
    constexpr std::int64_t threeGigabytes = 3LL << 30;
    QVERIFY(size.upperLimit() > threeGigabytes);
    size.setValue(threeGigabytes);
    QCOMPARE(size.value(), threeGigabytes);
    QCOMPARE(p.request().size.bytes, threeGigabytes);
}

void SearchSessionTest::typedPathsBecomeAbsoluteDirectories() {
    testing::TempTree home;
    home.file("docs/report.txt", "x");
    home.dir("Music");
    home.dir("with blank ");
    OpenProgram p(home.root());
    const std::string h = home.root();
    struct Case {
        std::string typed;
        std::string entry; ///< "" when nothing is added
        int status;        ///< 0: the status line is left alone
    };
    // Worked through: "~" adds home, and "~/docs/" loses its trailing slash. "Music" resolves to
    // home/Music. A file path with blanks around it names its folder docs, which is already
    // listed. The trailing blank in "with blank " is kept as part of the name. "music" is answered
    // by its parent, home, which is already listed. A missing folder is refused, "/" is added, and
    // "Music/../docs/./" resolves to docs, which is already listed.
    const Case cases[] = {
        {"~", "+ " + h, 0},
        {"~/docs/", "+ " + h + "/docs", 0},
        {"Music", "+ " + h + "/Music", 0},
        {"  " + h + "/docs/report.txt  ", "", string_id::PathAlreadyListed},
        {h + "/with blank ", "+ " + h + "/with blank ", 0},
        {h + "/music", "", string_id::PathAlreadyListed}, // no such folder: its parent
        {h + "/nosuch/dir", "", string_id::PathDoesNotExist},
        {"/", "+ /", 0},
        {h + "/Music/../docs/./", "", string_id::PathAlreadyListed},
    };
    for (const auto& c : cases) {
        const auto before = p.entries();
        showStatus(p.search(), "");
        p.add(c.typed);
        auto after = p.entries();
        if (c.entry.empty()) {
            QVERIFY2(after == before, c.typed.c_str());
            QCOMPARE(p.status(), text(c.status));
        } else {
            QVERIFY2(std::find(after.begin(), after.end(), c.entry) != after.end(),
                     c.typed.c_str());
            QCOMPARE(after.size(), before.size() + 1);
        }
        // Whatever happens, the entry field keeps the text exactly as typed, blanks included.
        QCOMPARE(p.field().text(), c.typed);
    }

    // No gives the mark "-"; the exact text with the other mark is still a duplicate.
    p.list().deleteAllItems();
    // The first message box is answered No, which gives the entry the mark "-". The queue is empty
    // after that, so any later box gets Yes.
    p.answers = {gui::MessageResult::No};
    p.add(h + "/docs");
    QCOMPARE(p.entries(), std::vector<std::string>{"- " + h + "/docs"});
    QCOMPARE(p.boxes.back().boxId, 4);
    // The same path typed again is refused as already listed, even though its entry carries "-"
    // rather than "+".
    p.add(h + "/docs");
    QCOMPARE(p.status(), text(string_id::PathAlreadyListed));
    QCOMPARE(p.entries().size(), 1u);
}

void SearchSessionTest::addWithAnEmptyFieldOpensTheFileDialog() {
    OpenProgram p(tree_.root());
    const std::string file = tree_.file("picked/one.txt");
    std::vector<gui::FileDialogRequest> asked;
    std::string answer;
    // Every dialog request is recorded, and `answer` is returned as the chosen path. An empty
    // answer is taken as a cancel.
    gui::setFileDialogPresenter([&](const gui::FileDialogRequest& request) {
        asked.push_back(request);
        return answer;
    });
    p.add("");
    QCOMPARE(asked.size(), 1u);
    QCOMPARE(asked[0].title, text(string_id::SelectSearchPath));
    QCOMPARE(asked[0].initialName, "*"s);
    QCOMPARE(p.list().itemCount(), 0); // cancelled: nothing added, nothing said
    // A chosen file adds its folder, "picked", and the file's own path is put into the entry
    // field.
    answer = file;
    p.add("");
    QCOMPARE(p.entries(), std::vector<std::string>{"+ " + tree_.path("picked")});
    QCOMPARE(p.field().text(), file);
}

void SearchSessionTest::entryFieldTakesOverTheDefaultButton() {
    OpenProgram p(tree_.root());
    // Focus changes only take effect in an active window, and offscreen nothing activates the
    // window unless told to.
    QApplication::setActiveWindow(p.app->mainWindowObject().widget());
    p.field().setFocus();
    QApplication::processEvents();
    // While the entry field has focus, Add is the default button, so Enter adds the path. Anywhere
    // else on the page Go is the default.
    QVERIFY(p.button(sid::AddButton).isDefault());
    QVERIFY(!p.button(sid::GoButton).isDefault());
    p.button(sid::NameBox).setFocus();
    QApplication::processEvents();
    QVERIFY(!p.button(sid::AddButton).isDefault());
    QVERIFY(p.button(sid::GoButton).isDefault());
}

void SearchSessionTest::allAndDeleteWorkOnTheSelection() {
    OpenProgram p(tree_.root());
    for (const char* name : {"a", "b", "c"}) {
        p.add(tree_.dir(name));
    }
    // Delete with no selection leaves all three entries.
    p.click(sid::DeleteButton); // nothing selected
    QCOMPARE(p.list().itemCount(), 3);
    p.click(sid::AllButton);
    QCOMPARE(p.button(sid::AllButton).text(), text(string_id::SelectNone));
    // Deselecting by hand does not reset the button's state: its text still reads "select none",
    // so the next press deselects everything and the text goes back to "select all".
    p.list().selectItem(1, false); // by hand: the button still deselects next
    p.click(sid::AllButton);
    QCOMPARE(p.button(sid::AllButton).text(), text(string_id::SelectAll));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!p.list().isItemSelected(i));
    }
    // Entries 0 and 2 are selected, so Delete leaves only "b".
    p.list().selectItem(0, true);
    p.list().selectItem(2, true);
    p.click(sid::DeleteButton);
    QCOMPARE(p.entries(), std::vector<std::string>{"+ " + tree_.path("b")});
}

void SearchSessionTest::allDrivesFollowsTheMountTableAndSkipSettings() {
    OpenProgram p(tree_.root());
    const std::string disk = tree_.dir("disk");
    const std::string cd = tree_.dir("cd");
    const std::string net = tree_.dir("net");
    // A mountinfo table to read instead of the system's. It has the root, a proc mount, a disk, an
    // iso9660 CD, an nfs4 network share, and a mount point that does not exist.
    const std::string mountinfo =
        tree_.file("mountinfo", "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                "20 1 0:5 / /proc rw - proc proc rw\n"
                                "30 1 8:2 / " +
                                    disk +
                                    " rw - ext4 /dev/sda2 rw\n"
                                    "31 1 11:0 / " +
                                    cd +
                                    " ro - iso9660 /dev/sr0 ro\n"
                                    "32 1 0:40 / " +
                                    net +
                                    " rw - nfs4 server:/export rw\n"
                                    "33 1 8:3 / " +
                                    tree_.path("gone") + " rw - xfs /dev/sdb1 rw\n");
    // From here on the page reads this file instead of the system's mount table.
    p.main().searchPage().setMountTablePath(mountinfo);
    struct Case {
        bool skipCd, skipNet;
        std::vector<std::string> roots;
    };
    const Case cases[] = {
        {false, true, {"/", disk, cd}},
        {true, false, {"/", disk, net}},
        {true, true, {"/", disk}},
    };
    for (const auto& c : cases) {
        p.list().deleteAllItems();
        // A nonzero value skips that kind of drive. In every case proc is left out, and the
        // vanished mount point sets the status line to "does not exist".
        p.settings().SkipCDDrvs = c.skipCd ? 1 : 0;
        p.settings().SkipNetDrvs = c.skipNet ? 1 : 0;
        p.press(sid::AllDrivesButton);
        std::vector<std::string> expected;
        for (const auto& root : c.roots) {
            expected.push_back("+ " + root);
        }
        // The list comes out sorted, so the expected roots are sorted the same way; "/" sorts
        // before the temporary paths.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(p.entries(), expected);
        QCOMPARE(p.status(), text(string_id::PathDoesNotExist)); // the vanished mount point
    }
    // A second press adds nothing; a "-" entry for a root is no duplicate.
    p.main().searchPage().setMountTablePath(
        tree_.file("mountinfo2", "30 1 8:2 / " + disk + " rw - ext4 /dev/sda2 rw\n"));
    p.list().deleteAllItems();
    p.answers = {gui::MessageResult::No};
    p.add(disk);
    p.press(sid::AllDrivesButton);
    const auto once = p.entries();
    // With the second table only the disk is left. The earlier Add answered No gave "- disk"; All
    // Drives adds "+ disk" beside it, and "+" sorts before "-".
    QCOMPARE(once, (std::vector<std::string>{"+ " + disk, "- " + disk}));
    // A second press finds every root already listed, so it adds nothing and says so.
    p.press(sid::AllDrivesButton);
    QCOMPARE(p.entries(), once);
    QCOMPARE(p.status(), text(string_id::PathAlreadyListed));
}

void SearchSessionTest::fileSystemReportFollowsTheTypedText() {
    OpenProgram p(tree_.root());
    const std::string prefix = text(string_id::FileSystemOfPath);
    // The report for an existing path is the file system prefix followed by a name, so the status
    // is longer than the prefix alone.
    p.field().setText(tree_.root());
    QTRY_VERIFY(p.status().starts_with(prefix));
    QVERIFY(p.status().size() > prefix.size());
    QVERIFY(p.button(sid::AddButton).isEnabled());
    // A missing path locks Add. An empty field unlocks it again, because Add with an empty field
    // opens the file dialog.
    p.field().setText(tree_.path("nosuch"));
    QTRY_COMPARE(p.status(), text(string_id::PathDoesNotExist));
    QVERIFY(!p.button(sid::AddButton).isEnabled());
    p.field().setText("");
    QVERIFY(p.button(sid::AddButton).isEnabled());
    // Typed one character after another, only the last text's answer shows.
    const std::string root = tree_.root();
    // Every prefix of the root path is typed in turn. Answers to the earlier, shorter texts must
    // not overwrite the report for the last one, and the 100 ms wait afterwards checks that none
    // arrives late.
    for (std::size_t n = 1; n <= root.size(); ++n) {
        p.field().setText(root.substr(0, n));
    }
    QTRY_VERIFY(p.status().starts_with(prefix));
    QTest::qWait(100);
    QVERIFY(p.status().starts_with(prefix));
}

void SearchSessionTest::askerNeverWaitsAndDropsStaleAnswers() {
    // A mount that does not answer for a second: asking returns at once, and of two
    // questions only the later one's answer arrives.
    std::vector<std::string> answered;
    // Three callbacks: one takes an answer, one is told a path went silent, and one probes. Here
    // the probe sleeps a second on "/slow" and answers at once for anything else.
    FileSystemAsker asker([&](const FileSystemAnswer& answer) { answered.push_back(answer.path); },
                          [](const std::string& /*path*/) {},
                          [](const std::string& path) {
                              if (path == "/slow") {
                                  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                              }
                              return FileSystemAnswer{
                                  .path = path, .exists = true, .fileSystemName = "NET:NFS4"};
                          });
    QElapsedTimer clock;
    clock.start();
    asker.ask("/slow");
    QTest::qWait(20);
    asker.ask("/fast");
    // Both ask() calls return at once, including the one whose probe is still sleeping.
    QVERIFY(clock.elapsed() < 100);
    // Only the later question's answer is handed over. The answer for "/slow" is stale by the time
    // it could arrive, so it is dropped.
    QTRY_COMPARE_WITH_TIMEOUT(answered, std::vector<std::string>{"/fast"}, 5000);
    QTest::qWait(100);
    QCOMPARE(answered, std::vector<std::string>{"/fast"});
}

void SearchSessionTest::askerCallsASilentMountSilentAndAsksOnWithoutIt() {
    // The question on "/silent" never returns until the test ends: its thread is let go,
    // and a fresh one answers the next question.
    auto gate = std::make_shared<std::promise<void>>();
    // The probe waits on a shared copy of the future. The promise stays with the test, which opens
    // it only after the asker is gone.
    std::shared_future<void> opened = gate->get_future().share();
    std::vector<std::string> answered;
    std::vector<std::string> silent;
    {
        FileSystemAsker asker(
            [&](const FileSystemAnswer& answer) { answered.push_back(answer.path); },
            [&](const std::string& path) { silent.push_back(path); },
            [opened](const std::string& path) {
                if (path == "/silent") {
                    opened.wait();
                }
                return FileSystemAnswer{.path = path, .exists = true, .fileSystemName = "EXT4"};
            });
        QElapsedTimer clock;
        clock.start();
        asker.ask("/silent");
        QTRY_COMPARE_WITH_TIMEOUT(silent, std::vector<std::string>{"/silent"}, 3000);
        // The silent callback comes after the patience, give or take: no sooner than 50 ms before
        // it and no later than 500 ms after.
        QVERIFY(clock.elapsed() >= FileSystemAsker::Patience.count() - 50);
        QVERIFY(clock.elapsed() < FileSystemAsker::Patience.count() + 500);
        // The stuck thread still waits, but "/fast" is answered within 500 ms, because a fresh
        // thread takes the question.
        asker.ask("/fast");
        QTRY_COMPARE_WITH_TIMEOUT(answered, std::vector<std::string>{"/fast"}, 500);
        // After a full patience more, "/fast" has still not been called silent, because it was
        // answered.
        QTest::qWait(static_cast<int>(FileSystemAsker::Patience.count()) + 100);
        QCOMPARE(silent, std::vector<std::string>{"/silent"}); // answered: never silent
    }
    // Once the asker is destroyed, the stuck probe is released. Its late answer for "/silent" must
    // not reach `answered`.
    gate->set_value(); // the stuck thread ends after its asker, touching nothing freed
    QTest::qWait(50);
    QCOMPARE(answered, std::vector<std::string>{"/fast"});
}

void SearchSessionTest::surveyHandsOverInOrderWithoutTheSilentPaths() {
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();
    // Probe for the survey: "/silent" waits on the gate, "/missing" is Missing, and every other
    // path is a Directory.
    const PathSurvey::Probe probe = [opened](const std::string& path) {
        if (path == "/silent") {
            opened.wait();
        }
        return path == "/missing" ? PathKind::Missing : PathKind::Directory;
    };
    struct Case {
        std::vector<std::string> paths;
        PathSurvey::Kinds kinds;
        qint64 atLeastMs; ///< all answered: at once; else after the patience
    };
    // Kinds come back in the order of the paths. A path that stays silent gets nullopt, and the
    // handover then waits for the patience. An empty list is handed over at once as an empty
    // result.
    const Case cases[] = {
        {{"/a", "/missing"}, {PathKind::Directory, PathKind::Missing}, 0},
        {{"/a", "/silent", "/missing"},
         {PathKind::Directory, std::nullopt, PathKind::Missing},
         FileSystemAsker::Patience.count() - 50},
        {{}, {}, 0},
    };
    // The ticket is held shared, and every survey below gets it; resetting it afterwards shows a
    // survey that has lost its ticket hands nothing over.
    auto ticket = std::make_shared<int>(0);
    for (const Case& c : cases) {
        std::optional<PathSurvey::Kinds> kinds;
        QElapsedTimer clock;
        clock.start();
        PathSurvey::start(
            c.paths, ticket, [&](const PathSurvey::Kinds& got) { kinds = got; }, probe);
        QVERIFY(clock.elapsed() < 100);
        QTRY_VERIFY_WITH_TIMEOUT(kinds.has_value(), 3000);
        QCOMPARE(*kinds, c.kinds);
        QVERIFY(clock.elapsed() >= c.atLeastMs);
        QVERIFY(clock.elapsed() < c.atLeastMs + 500);
    }
    // Once its ticket is gone, a survey hands nothing over.
    bool handedOver = false;
    PathSurvey::start(
        {"/a"}, ticket, [&](const PathSurvey::Kinds&) { handedOver = true; }, probe);
    ticket.reset();
    QTest::qWait(100);
    QVERIFY(!handedOver);
    // Releases the probe thread that was left waiting on "/silent" in the second case.
    gate->set_value();
}

void SearchSessionTest::windowAppearsAtOnceBesideAMountThatDoesNotAnswer() {
    testing::StallingFuseMount mount;
    if (!mount.mounted()) {
        QSKIP(mount.whyUnavailable().c_str());
    }
    // A drive that answers, made after the stalled one so that it shares its mount
    // namespace: a chroot or a container may show no other.
    const testing::MountedTmpfs answering;
    QVERIFY(mount.stall());
    QElapsedTimer clock;
    clock.start();
    // Timing starts before the program does, so the one-second limit covers the whole start, All
    // Drives at start included.
    OpenProgram p(tree_.root(), OpenProgram::Shown::Yes, OpenProgram::AllDrivesAtStart::On);
    QVERIFY(p.started);
    QVERIFY2(clock.elapsed() < 1000, std::to_string(clock.elapsed()).c_str());
    QVERIFY(p.search().widget()->isVisible());
    // The drives that answer are listed after the patience at most; the silent one is
    // left out, and the status line says so.
    QVERIFY(p.settle());
    QVERIFY2(clock.elapsed() < FileSystemAsker::Patience.count() + 1000,
             std::to_string(clock.elapsed()).c_str());
    const auto entries = p.entries();
    QVERIFY(std::find(entries.begin(), entries.end(), "+ " + mount.root()) == entries.end());
    QVERIFY(!entries.empty());
    QVERIFY2(p.status().starts_with(text(string_id::NotAnswering)), p.status().c_str());
    QVERIFY(p.status().find(mount.root()) != std::string::npos);
}

void SearchSessionTest::addAndAllDrivesAnswerBesideAMountThatDoesNotAnswer() {
    testing::StallingFuseMount mount;
    if (!mount.mounted()) {
        QSKIP(mount.whyUnavailable().c_str());
    }
    // A drive that answers, made after the stalled one so that it shares its mount
    // namespace: a chroot or a container may show no other.
    const testing::MountedTmpfs answering;
    OpenProgram p(tree_.root());
    QVERIFY(mount.stall());
    const std::string folder = mount.path("folder");

    // Typing the path: the report says the mount does not answer, and Add, locked by the
    // text before, may be tried.
    p.field().setText(mount.root() + "x");
    QTRY_COMPARE(p.status(), text(string_id::PathDoesNotExist));
    QVERIFY(!p.button(sid::AddButton).isEnabled());
    QElapsedTimer clock;
    clock.start();
    // A path inside the stalled mount: setText returns within 100 ms. After the patience the
    // report says the folder is not answering, and Add is unlocked so it may be tried.
    p.field().setText(folder);
    QVERIFY(clock.elapsed() < 100);
    QTRY_COMPARE_WITH_TIMEOUT(p.status(), text(string_id::NotAnswering) + folder, 3000);
    QVERIFY(clock.elapsed() < FileSystemAsker::Patience.count() + 500);
    QVERIFY(p.button(sid::AddButton).isEnabled());

    // Add returns at once and says the same; the list waits for the answer.
    clock.restart();
    // Add returns at once. The status is cleared so the "not answering" line checked next must
    // come from this Add; the list stays empty while its answer is awaited.
    p.click(sid::AddButton);
    QVERIFY(clock.elapsed() < 100);
    showStatus(p.search(), "");
    QTRY_COMPARE_WITH_TIMEOUT(p.status(), text(string_id::NotAnswering) + folder, 3000);
    QVERIFY(p.list().itemCount() == 0);

    // The report of another path is answered meanwhile.
    p.field().setText(tree_.root());
    QTRY_VERIFY(p.status().starts_with(text(string_id::FileSystemOfPath)));

    // All Drives leaves the silent mount out and lists the others.
    clock.restart();
    p.click(sid::AllDrivesButton);
    QVERIFY(clock.elapsed() < 100);
    QTRY_VERIFY_WITH_TIMEOUT(p.status().starts_with(text(string_id::NotAnswering)), 3000);
    QVERIFY(p.status().find(mount.root()) != std::string::npos);
    QVERIFY(clock.elapsed() < FileSystemAsker::Patience.count() + 500);
    auto entries = p.entries();
    QVERIFY(!entries.empty());
    QVERIFY(std::find(entries.begin(), entries.end(), "+ " + mount.root()) == entries.end());

    // Once the mount answers again, the Add still waiting takes its folder.
    QVERIFY(mount.resume());
    QTRY_VERIFY_WITH_TIMEOUT(!p.main().searchPage().waitingForAnswers(), 3000);
    entries = p.entries();
    QVERIFY(std::find(entries.begin(), entries.end(), "+ " + folder) != entries.end());
}

void SearchSessionTest::dropsTakeTheFirstLocalObject() {
    OpenProgram p(tree_.root());
    const std::string file = tree_.file("data/report.txt", "x");
    const std::string other = tree_.dir("other");
    // The name test starts on, so this click turns it off and the drop has something to switch
    // back on.
    p.click(sid::NameBox); // name test off: the drop switches it on
    p.drop({QUrl::fromLocalFile(QString::fromStdString(file)),
            QUrl::fromLocalFile(QString::fromStdString(other))});
    // Only the first local object counts: the file gives its folder "data" as a start path and its
    // name as the name pattern. The folder "other" in the same drop is ignored.
    QCOMPARE(p.entries(), std::vector<std::string>{"+ " + tree_.path("data")});
    QCOMPARE(p.combo(sid::NameCombo).text(), "report.txt"s);
    QCOMPARE(p.button(sid::NameBox).checkState(), 1);
    QVERIFY(p.request().name.enabled);
    QCOMPARE(p.request().name.patterns, "report.txt"s);

    // A folder dropped on its own is added as a path, and the name pattern is left alone.
    p.drop({QUrl::fromLocalFile(QString::fromStdString(other + "/"))});
    QCOMPARE(p.entries().size(), 2u);
    QCOMPARE(p.combo(sid::NameCombo).text(), "report.txt"s); // a folder leaves the name

    showStatus(p.search(), "");
    // A drop with no local object adds nothing, and the status line says the path does not exist.
    p.drop({QUrl("http://example.org/file.txt")});
    QCOMPARE(p.entries().size(), 2u);
    QCOMPARE(p.status(), text(string_id::PathDoesNotExist));
}

void SearchSessionTest::goWithoutStartPathsDoesNothing() {
    OpenProgram p(tree_.root());
    // Four tests are switched on, so the search would have criteria. With no start path listed, Go
    // only says there is nothing to do.
    for (const int box : {sid::DateBox, sid::TimeBox, sid::SizeBox, sid::TextBox}) {
        p.click(box);
    }
    p.click(sid::GoButton);
    QCOMPARE(p.status(), text(string_id::NothingToDo));
    QVERIFY(!p.running());
    QVERIFY(p.button(sid::GoButton).isEnabled());
}

void SearchSessionTest::searchRunsFromGoToTheResultsPage() {
    testing::TempTree fixture;
    fixture.file("a.txt", "one");
    fixture.file("sub/b.txt", "two");
    fixture.file("sub/deeper/c.txt", "three");
    fixture.file("sub/skip.dat", "four");
    OpenProgram p(tree_.root());
    p.add(fixture.root());
    p.combo(sid::NameCombo).setText("*.txt");
    // The click starts the run synchronously, so the locked state is checked right after it,
    // before any event is processed.
    p.click(sid::GoButton);

    // Locked on all three pages until the end is handled.
    QVERIFY(p.running());
    QCOMPARE(p.status(), text(string_id::SearchingFiles));
    QVERIFY(!p.button(sid::GoButton).isEnabled());
    QVERIFY(p.button(sid::StopButton).isEnabled());
    // While the run lasts, the busy picture shows and animates every 100 ms.
    QVERIFY(gui::ControlRef(p.search(), sid::BusyPicture, gui::PictureButtonClass).isVisible());
    QCOMPARE(
        gui::ControlRef(p.search(), sid::BusyPicture, gui::PictureButtonClass).animationInterval(),
        100);
    for (const int id : {sid::NameBox, sid::NameCombo, sid::PathField, sid::StartPathList,
                         sid::AddButton, sid::AllDrivesButton}) {
        QVERIFY2(!enabled(p.search(), id), std::to_string(id).c_str());
    }
    QVERIFY(!enabled(p.results(), ids::results::Container));
    QVERIFY(!enabled(p.results(), ids::results::EditButton));
    QVERIFY(!enabled(p.preferences(), ids::preferences::RegularButton));

    QVERIFY(p.waitForEnd());
    // "*.txt" matches the three .txt files at every depth and leaves skip.dat out.
    QCOMPARE(p.model().rowCount(), 3);
    std::vector<std::string> found;
    for (const auto& record : p.model().records()) {
        found.emplace_back(record.fullPath());
    }
    std::sort(found.begin(), found.end());
    QCOMPARE(found, (std::vector<std::string>{fixture.path("a.txt"), fixture.path("sub/b.txt"),
                                              fixture.path("sub/deeper/c.txt")}));
    // The results container's title carries the count of files found.
    QCOMPARE(gui::ControlRef(p.results(), ids::results::Container, gui::ContainerClass).text(),
             titleText(3));
    QCOMPARE(p.status(), ""s);
    // With files found, the results page comes to the top and its Edit button gets the focus.
    // Controls are unlocked again; only the date fields stay disabled, because their test is off.
    QCOMPARE(p.main().notebook()->topPage(), p.main().pageId(MainWindow::ResultsPageIndex));
    QCOMPARE(QApplication::focusWidget(), p.results().controlWidget(ids::results::EditButton));
    QVERIFY(!gui::ControlRef(p.search(), sid::BusyPicture, gui::PictureButtonClass).isVisible());
    QVERIFY(p.button(sid::GoButton).isEnabled());
    QVERIFY(!p.button(sid::StopButton).isEnabled());
    QVERIFY(enabled(p.search(), sid::NameCombo));
    QVERIFY(!enabled(p.search(), sid::DateOperator)); // its test is off
    QVERIFY(enabled(p.results(), ids::results::Container));
    QVERIFY(enabled(p.preferences(), ids::preferences::RegularButton));

    // Nothing found: the page stays, the results are emptied first.
    p.main().notebook()->turnTo(p.main().pageId(MainWindow::SearchPageIndex));
    p.combo(sid::NameCombo).setText("*.none");
    p.click(sid::GoButton);
    // The results are emptied when Go is clicked, before the run's end is handled, so a row count
    // of 0 shows even while the search still runs.
    QCOMPARE(p.model().rowCount(), 0);
    QVERIFY(p.waitForEnd());
    QCOMPARE(p.status(), text(string_id::NoMatchingFiles));
    QCOMPARE(p.main().notebook()->topPage(), p.main().pageId(MainWindow::SearchPageIndex));
}

// The pages follow a search through what the session announces: the start before any
// record, every record before the end; the other pages' status lines show what it says.
void SearchSessionTest::theSessionAnnouncesEachSearchFromStartToEnd() {
    testing::TempTree fixture;
    fixture.file("a.txt");
    fixture.file("sub/b.txt");
    OpenProgram p(tree_.root());
    p.add(fixture.root());
    SearchSession& session = p.main().searchSession();
    std::vector<std::string> heard;
    int rowsAtEnd = -1;
    QObject listener;
    // When `started` comes the model must already be empty, so no rows are left over from an
    // earlier search.
    QObject::connect(&session, &SearchSession::started, &listener, [&] {
        heard.push_back("started");
        QCOMPARE(p.model().rowCount(), 0);
    });
    QObject::connect(&session, &SearchSession::recordsFound, &listener,
                     [&](std::span<ResultRecord> /*records*/) {
                         // Consecutive record batches are collapsed into a single "records" entry,
                         // so `heard` shows the order of events and not how many batches there
                         // were.
                         if (heard.back() != "records") {
                             heard.push_back("records");
                         }
                     });
    QObject::connect(&session, &SearchSession::titleChanged, &listener,
                     [&](const std::string& title) { heard.push_back(title); });
    QObject::connect(&session, &SearchSession::ended, &listener,
                     [&](SearchOutcome outcome, std::int32_t filesFound) {
                         heard.push_back("ended " + std::to_string(filesFound));
                         QVERIFY(outcome == SearchOutcome::Finished);
                         // The rows are read while `ended` is handled. With 2, every record was in
                         // the model before the end was announced.
                         rowsAtEnd = p.model().rowCount();
                     });

    p.click(sid::GoButton);
    QVERIFY(p.waitForEnd());
    QVERIFY(heard.size() >= 3);
    QCOMPARE(heard.front(), "started"s);
    QCOMPARE(heard.back(), "ended 2"s);
    QVERIFY(std::ranges::find(heard, "records"s) != heard.end());
    QVERIFY(std::ranges::find(heard, titleText(2)) != heard.end());
    QCOMPARE(rowsAtEnd, 2);

    const std::string searchStatus = p.status();
    // The signal is emitted by hand to show where it goes: the results and preferences pages
    // display its text, and the search page's own status line stays as it was.
    emit session.otherPagesStatus("Files found : 7");
    QCOMPARE(statusOf(p.results()), "Files found : 7"s);
    QCOMPARE(statusOf(p.preferences()), "Files found : 7"s);
    QCOMPARE(p.status(), searchStatus);
}

void SearchSessionTest::historiesGrowOncePerDistinctText() {
    testing::TempTree fixture;
    fixture.file("a.txt");
    OpenProgram p(tree_.root());
    p.add(fixture.root());
    const auto items = [&](int id) {
        std::vector<std::string> texts;
        for (int i = 0; i < p.combo(id).itemCount(); ++i) {
            texts.push_back(p.combo(id).itemText(i));
        }
        return texts;
    };
    // "abc" twice then "ABC": the history gains one item per distinct text, letter case counted,
    // after the "*.*" it starts with.
    for (const char* pattern : {"abc", "abc", "ABC"}) {
        p.main().notebook()->turnTo(p.main().pageId(MainWindow::SearchPageIndex));
        p.combo(sid::NameCombo).setText(pattern);
        p.click(sid::GoButton);
        QVERIFY(p.waitForEnd());
    }
    QCOMPARE(items(sid::NameCombo), (std::vector<std::string>{"*.*", "abc", "ABC"}));

    // With the name test off the search takes "*.*" and the typed pattern is kept.
    p.combo(sid::NameCombo).setText("kept");
    p.click(sid::NameBox);
    p.click(sid::GoButton);
    QVERIFY(p.waitForEnd());
    QCOMPARE(p.combo(sid::NameCombo).text(), "*.*"s);
    QCOMPARE(items(sid::NameCombo).back(), "kept"s);
    QCOMPARE(p.model().rowCount(), 1);

    // An EA name joins its list with the search after the one that used it.
    p.click(sid::EaBox);
    p.combo(sid::EaCombo).setText(".MINE");
    p.click(sid::GoButton);
    QVERIFY(p.waitForEnd());
    QCOMPARE(p.request().ea.name, ".MINE"s);
    // The EA list goes from 10 to 11 items only with the search after the one that used ".MINE",
    // not with that search itself.
    QCOMPARE(items(sid::EaCombo).size(), 10u);
    p.click(sid::GoButton);
    QVERIFY(p.waitForEnd());
    QCOMPARE(items(sid::EaCombo).size(), 11u);
}

void SearchSessionTest::stopEndsTheRunAndUnlocksEverything() {
    testing::TempTree big(testing::TempTree::Place::Memory);
    // 40 folders of 500 files, 20000 in all, in memory, so Stop comes while the walk is far from
    // done.
    for (int d = 0; d < 40; ++d) {
        for (int f = 0; f < 500; ++f) {
            big.file("d" + std::to_string(d) + "/f" + std::to_string(f));
        }
    }
    OpenProgram p(tree_.root());
    p.add(big.root());
    // Stop with no search running changes nothing.
    p.click(sid::StopButton); // no search: nothing happens
    QVERIFY(!p.running());
    p.click(sid::GoButton);
    QVERIFY(p.running());
    p.click(sid::StopButton);
    // After Stop and before the end is handled, the page says to wait. Stop, Go and the busy
    // picture are off, and the criteria stay locked.
    QCOMPARE(p.status(), text(string_id::PleaseWait));
    QVERIFY(!p.button(sid::StopButton).isEnabled());
    QVERIFY(!gui::ControlRef(p.search(), sid::BusyPicture, gui::PictureButtonClass).isVisible());
    QVERIFY(!p.button(sid::GoButton).isEnabled());
    QVERIFY(!enabled(p.search(), sid::NameBox)); // still locked until the end
    QVERIFY(p.waitForEnd());

    const int found = p.model().rowCount();
    QVERIFY(found < 20000);
    QCOMPARE(p.main().searchSession().filesFound(), found);
    // A run slow to unwind on a busy machine may be let go, naming where it was.
    const std::string status = p.status();
    // The run either ends as cancelled with the count found, or is let go with the status naming
    // the tree's root.
    QVERIFY2(status == endText(SearchOutcome::Cancelled, found) ||
                 status.starts_with(letGoText(found, big.root())),
             status.c_str());
    // The results page comes to the top only when something was found; otherwise the search page
    // stays.
    const int expectedPage = found > 0 ? MainWindow::ResultsPageIndex : MainWindow::SearchPageIndex;
    QCOMPARE(p.main().notebook()->topPage(),
             p.main().pageId(static_cast<MainWindow::PageIndex>(expectedPage)));
    QVERIFY(p.button(sid::GoButton).isEnabled());
    QVERIFY(enabled(p.search(), sid::NameBox));
    QVERIFY(enabled(p.results(), ids::results::Container));
    QVERIFY(enabled(p.preferences(), ids::preferences::IdleTimeButton));

    // A full run afterwards delivers every record before its end is handled, a slice
    // at a time, so that the window answers in between.
    int largestInsertion = 0;
    // Records the largest single insertion, so the check can show the records arrived in slices of
    // at most RecordsPerTurn, not in one block.
    const QMetaObject::Connection insertions =
        QObject::connect(&p.model(), &QAbstractItemModel::rowsInserted,
                         [&](const QModelIndex& /*parent*/, int first, int last) {
                             largestInsertion = std::max(largestInsertion, last - first + 1);
                         });
    p.main().notebook()->turnTo(p.main().pageId(MainWindow::SearchPageIndex));
    p.click(sid::GoButton);
    QVERIFY(p.waitForEnd());
    QObject::disconnect(insertions);
    QCOMPARE(p.model().rowCount(), 20000);
    QVERIFY(largestInsertion <= static_cast<int>(SearchSession::RecordsPerTurn));
    QCOMPARE(gui::ControlRef(p.results(), ids::results::Container, gui::ContainerClass).text(),
             titleText(20000));
}

void SearchSessionTest::enterTwiceStartsOneSearch() {
    testing::TempTree fixture;
    fixture.file("a.txt");
    fixture.file("b.txt");
    OpenProgram p(tree_.root());
    p.add(fixture.root());
    QWidget* page = p.search().widget();
    // Focus goes to a box rather than the entry field, so Enter presses Go, the default there.
    p.button(sid::NameBox).setFocus();
    QTest::keyClick(page, Qt::Key_Return);
    QVERIFY(p.running());
    // The second Enter arrives while the first search runs and must not start another one. With
    // two files, more than 2 rows would mean a second run added to the first.
    QTest::keyClick(page, Qt::Key_Return);
    QVERIFY(p.waitForEnd());
    QVERIFY(p.model().rowCount() <= 2);
    QVERIFY(p.button(sid::GoButton).isEnabled());
    QVERIFY(enabled(p.search(), sid::NameBox));
}

void SearchSessionTest::closingDuringASearchStopsItAndStillSaves() {
    testing::TempTree big(testing::TempTree::Place::Memory);
    for (int f = 0; f < 5000; ++f) {
        big.file("d" + std::to_string(f % 50) + "/f" + std::to_string(f));
    }
    OpenProgram p(tree_.root());
    p.add(big.root());
    // Queued with a 0 ms timer, so it runs once app->run() has its event loop going. Go is clicked
    // and the window closed at once, during the search.
    QTimer::singleShot(0, [&] {
        p.click(sid::GoButton);
        p.app->mainWindowObject().widget()->close();
    });
    p.app->run();
    QVERIFY(!p.running());
    QCOMPARE(p.app->shutdown(), 0);
    // The window's entry in the profile is not empty, so closing during a search still saved it.
    QVERIFY(ProfileStore(p.profilePath()).read("QRY14", "WNDSearch").value_or("").size() > 0);
}

// A run stuck in the kernel (a mount that stopped answering) neither holds Stop nor the
// next search; when it comes back at last, nothing of it shows.
void SearchSessionTest::stopLetsAStuckRunGoAndASecondSearchStarts() {
    const std::string waitingIn = "/net/gone/share/";
    // StuckRuns stands in for the search run. The test expects each run to deliver three records
    // and then wait at `waitingIn`.
    testing::StuckRuns runs(3, waitingIn);
    OpenProgram p(tree_.root());
    p.main().searchSession().setRunFactory(runs.factory());
    p.add(tree_.root());
    p.click(sid::GoButton);
    QVERIFY(QTest::qWaitFor([&] { return p.model().rowCount() == 3; }, 5000));

    QElapsedTimer stopping;
    stopping.start();
    // Stop is answered within a second even though the run does not return. The status names the
    // count found and where the run was waiting.
    p.click(sid::StopButton);
    QVERIFY(QTest::qWaitFor([&] { return !p.running(); }, 1000));
    const qint64 stopMs = stopping.elapsed();
    qInfo("Stop answered in %lld ms", stopMs);
    QVERIFY(stopMs < 1000);
    QVERIFY(runs.stopsAsked() > 0);
    QVERIFY(p.button(sid::GoButton).isEnabled());
    QVERIFY(!p.button(sid::StopButton).isEnabled());
    QVERIFY(enabled(p.search(), sid::NameBox));
    QVERIFY(enabled(p.results(), ids::results::Container));
    QCOMPARE(p.status(), letGoText(3, waitingIn));
    QCOMPARE(p.model().rowCount(), 3);
    QCOMPARE(p.main().searchSession().filesFound(), 3);
    QCOMPARE(gui::ControlRef(p.results(), ids::results::Container, gui::ContainerClass).text(),
             titleText(3));

    // The first run still waits; a second search starts at once, and is let go too.
    p.main().notebook()->turnTo(p.main().pageId(MainWindow::SearchPageIndex));
    // The first run is still stuck, yet a second search starts at once, and a second run is made
    // for it.
    p.click(sid::GoButton);
    QVERIFY(p.running());
    QCOMPARE(runs.made(), 2);
    QVERIFY(QTest::qWaitFor([&] { return p.model().rowCount() == 3; }, 5000));
    p.click(sid::StopButton);
    QVERIFY(QTest::qWaitFor([&] { return !p.running(); }, 1000));

    // The mount answers: both runs come back, report a file more and their end, to
    // nobody.
    const std::string statusBefore = p.status();
    // Both runs return, report a file more and their end. After three delivery intervals nothing
    // of it shows: the rows, the status and Go are unchanged.
    runs.answer();
    QVERIFY(runs.allEnded());
    QTest::qWait(3 * SearchSession::DeliveryInterval);
    QVERIFY(!p.running());
    QCOMPARE(p.model().rowCount(), 3);
    QCOMPARE(p.status(), statusBefore);
    QVERIFY(p.button(sid::GoButton).isEnabled());
}

// While a search runs, a read that has not returned for two seconds says where on the
// status lines; the search goes on (Stop stays on).
void SearchSessionTest::aReadThatWaitsSaysWhere() {
    const std::string waitingIn = "/net/gone/share/deep/";
    testing::StuckRuns runs(1, waitingIn);
    OpenProgram p(tree_.root());
    p.main().searchSession().setRunFactory(runs.factory());
    p.add(tree_.root());
    QElapsedTimer running;
    running.start();
    p.click(sid::GoButton);
    // The waiting text appears only after at least 2000 ms of the read not returning, and Stop
    // stays on meanwhile.
    QVERIFY(QTest::qWaitFor([&] { return p.status() == waitingText(waitingIn); }, 5000));
    QVERIFY(running.elapsed() >= 2000);
    QVERIFY(p.running());
    QVERIFY(p.button(sid::StopButton).isEnabled());
    // The results page's status line shows the same text as the search page.
    QCOMPARE(p.main().notebook()->statusText(p.main().pageId(MainWindow::ResultsPageIndex)),
             waitingText(waitingIn));
    p.click(sid::StopButton);
    QVERIFY(QTest::qWaitFor([&] { return !p.running(); }, 1000));
    QCOMPARE(p.status(), letGoText(1, waitingIn));
}

// Close saves the preferences before the window goes, and never waits for the run.
void SearchSessionTest::closingLetsAStuckRunGoAfterSaving() {
    testing::StuckRuns runs(2, "/net/gone/");
    OpenProgram p(tree_.root());
    p.main().searchSession().setRunFactory(runs.factory());
    p.add(tree_.root());
    // DateStyle is flipped from whatever it was, so the value read back can only come from a save
    // during close.
    p.settings().DateStyle = static_cast<std::int16_t>(p.settings().DateStyle == 0 ? 1 : 0);
    const std::int16_t dateStyle = p.settings().DateStyle;
    QElapsedTimer closing;
    // Nested timers: Go once the loop runs, and the close 200 ms later, while the stuck run holds.
    QTimer::singleShot(0, [&] {
        p.click(sid::GoButton);
        QTimer::singleShot(200, [&] {
            closing.start();
            p.app->mainWindowObject().widget()->close();
        });
    });
    p.app->run();
    const qint64 closeMs = closing.elapsed();
    qInfo("Close answered in %lld ms", closeMs);
    // The close completes within a second, and only one run was made.
    QVERIFY(closeMs < 1000);
    QVERIFY(!p.running());
    QCOMPARE(runs.made(), 1);
    // Written at close, before shutdown() had its turn.
    AppSettings saved;
    ProfileStore written(p.profilePath());
    // Read back before shutdown(), so the value found was written by the close itself.
    LoadSettings(written, saved);
    QCOMPARE(saved.DateStyle, dateStyle);
    QCOMPARE(p.app->shutdown(), 0);
}

// The real search on a tree with a mount whose server stopped answering: the walk
// waits in the kernel, says where, and holds neither Stop, nor the next search, nor
// closing the window.
void SearchSessionTest::aDeadMountHoldsNeitherStopNorTheNextSearchNorClose() {
    testing::TempTree tree;
    for (int i = 0; i < 5; ++i) {
        tree.file("a" + std::to_string(i) + ".txt");
    }
    tree.dir("mnt");
    // A real stalled FUSE mount inside the searched tree; the test is skipped where such a mount
    // cannot be made.
    testing::StallingFuseMount fuse(tree.path("mnt"), "quarrytest");
    if (!fuse.mounted()) {
        QSKIP(fuse.whyUnavailable().c_str());
    }
    const std::string waitingIn = tree.path("mnt/");
    OpenProgram p(tree_.root());
    p.add(tree.root());
    // Stalled after the Add, so the start path itself was answered normally.
    QVERIFY(fuse.stall());
    for (int round = 0; round < 2; ++round) {
        p.main().notebook()->turnTo(p.main().pageId(MainWindow::SearchPageIndex));
        p.click(sid::GoButton);
        QVERIFY(QTest::qWaitFor([&] { return p.model().rowCount() == 5; }, 5000));
        // Only the first round waits for the waiting text, which takes two seconds to appear. The
        // second round stops after 300 ms, before that text would show.
        if (round == 0) {
            QVERIFY(QTest::qWaitFor([&] { return p.status() == waitingText(waitingIn); }, 5000));
        } else {
            QTest::qWait(300);
        }
        QVERIFY(p.running());
        QElapsedTimer stopping;
        stopping.start();
        p.click(sid::StopButton);
        QVERIFY(QTest::qWaitFor([&] { return !p.running(); }, 1000));
        qInfo("Stop on the dead mount answered in %lld ms", stopping.elapsed());
        // Both rounds find the five files before the walk reaches the mount, and Stop lets the run
        // go with its place named.
        QCOMPARE(p.status(), letGoText(5, waitingIn));
        QCOMPARE(p.model().rowCount(), 5);
        QVERIFY(p.button(sid::GoButton).isEnabled());
    }

    QElapsedTimer closing;
    QTimer::singleShot(0, [&] {
        p.main().notebook()->turnTo(p.main().pageId(MainWindow::SearchPageIndex));
        p.click(sid::GoButton);
        QTimer::singleShot(300, [&] {
            closing.start();
            p.app->mainWindowObject().widget()->close();
        });
    });
    p.app->run();
    qInfo("Close on the dead mount answered in %lld ms", closing.elapsed());
    QVERIFY(closing.elapsed() < 1000);
    QCOMPARE(p.app->shutdown(), 0);
}

// Voice control, switch access and scripted screen readers switch a box with the
// accessible Toggle action, which clicks nothing: each kind of control with a rule
// must follow it all the same.
void SearchSessionTest::rulesFollowTheAccessibleToggleAction() {
    OpenProgram p(tree_.root());
    // The accessible Toggle action changes a control's state without any click signal, so handlers
    // tied only to clicks would miss it.
    const auto toggle = [](gui::WindowObject& window, int id) {
        QAccessibleInterface* control =
            QAccessible::queryAccessibleInterface(window.controlWidget(id));
        QVERIFY(control != nullptr && control->actionInterface() != nullptr);
        control->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    namespace pid = ids::preferences;

    // A test box enables its fields, and disables them again.
    for (const bool on : {true, false}) {
        toggle(p.search(), sid::DateBox);
        QCOMPARE(p.request().date.enabled, on);
        for (const int id :
             {sid::DateOperator, sid::FirstDateSpin, sid::SecondDateSpin, sid::YearSpin}) {
            QVERIFY2(enabled(p.search(), id) == on, std::to_string(id).c_str());
        }
    }

    // The EA name box turns the attribute test on; the three-state "has EAs" box,
    // toggled while it is on, stays set and says why.
    toggle(p.search(), sid::EaBox);
    QVERIFY(p.request().ea.enabled);
    QVERIFY(enabled(p.search(), sid::EaCombo));
    QCOMPARE(p.button(sid::AttributesBox).checkState(), 1);
    QVERIFY(p.request().attributes.enabled);
    QCOMPARE(p.button(sid::ReadOnlyBox).checkState(), 2);
    QCOMPARE(p.request().attributes.hasEas, TriState::Present);
    showStatus(p.search(), "");
    toggle(p.search(), sid::HasEasBox);
    QCOMPARE(p.button(sid::HasEasBox).checkState(), 1);
    QCOMPARE(p.status(), text(string_id::EaNameImpliesEas));

    // A radio button: MM/DD/YY puts the month first.
    p.request().date.day = 24;
    p.request().date.month = 12;
    toggle(p.preferences(), pid::MonthFirstButton);
    QCOMPARE(p.settings().DateStyle, 1);
    QCOMPARE(p.spin(sid::FirstDateSpin).value(), 12);
    QCOMPARE(p.spin(sid::FirstDateSpin).upperLimit(), 12);
    QCOMPARE(p.spin(sid::SecondDateSpin).value(), 24);

    // Multiple Files enables the per-file boxes, and disables them again.
    for (int i = 0; i < 2; ++i) {
        toggle(p.preferences(), pid::MultipleFilesBox);
        const bool on = gui::ControlRef(p.preferences(), pid::MultipleFilesBox, gui::ButtonClass)
                            .checkState() == 1;
        QCOMPARE(p.settings().EditorMultiFile != 0, on);
        QCOMPARE(enabled(p.preferences(), pid::PrefixPerFileBox), on);
        QCOMPARE(enabled(p.preferences(), pid::SuffixPerFileBox), on);
    }
}

// A search field searches what was typed: its list is offered in the drop-down and is
// never written into the field unasked, before and after a search has grown it.
void SearchSessionTest::historyFieldsKeepWhatWasTyped() {
    testing::TempTree fixture;
    fixture.file("a.h", "uint32_t x;");
    OpenProgram p(tree_.root());
    p.add(fixture.root());
    p.click(sid::TextBox);
    // Types key by key into the combo's line edit, as a user would, and returns what the combo
    // then holds. Any completion from the history would show up in that text.
    const auto type = [&](int id, const QString& typed) {
        auto* combo = qobject_cast<QComboBox*>(p.search().controlWidget(id));
        combo->setFocus();
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), typed);
        return combo->currentText();
    };
    // Each pass types "*" and "*." while the history already holds a longer match, and they must
    // stay as typed. The second pass searches with "*", after "*.h" has joined the history.
    for (const QString last : {"*.h", "*"}) {
        QCOMPARE(type(sid::NameCombo, "*"), QString("*"));
        QCOMPARE(type(sid::NameCombo, "*."), QString("*."));
        QCOMPARE(type(sid::TextCombo, "u"), QString("u"));
        type(sid::NameCombo, last);
        type(sid::TextCombo, "uint32_t");
        p.click(sid::GoButton);
        QVERIFY(p.waitForEnd());
        QCOMPARE(p.request().name.patterns, last.toStdString());
        QCOMPARE(p.model().rowCount(), 1);
        p.main().notebook()->turnTo(p.main().pageId(MainWindow::SearchPageIndex));
    }
    // Two searches with distinct patterns leave three items, the initial "*.*" included.
    QCOMPARE(p.combo(sid::NameCombo).itemCount(), 3); // "*.*", "*.h", "*"
}

// The row of a file the text test could not read stays, and its Text column gives the
// system's reason after the number. Root reads everything, so the program runs as
// nobody, in a forked child. The child has none of the threads Qt's painting hands
// work to, so its window stays hidden, and a child that hangs all the same ends.
void SearchSessionTest::anUnreadableFileSaysWhyInItsTextColumn() {
    testing::TempTree fixture;
    fixture.file("open.txt", "needle");
    fixture.file("locked.txt", "needle");
    // Modes are set explicitly, so the outcome does not depend on the umask. locked.txt (0600) is
    // readable only by its owner, so the child running as nobody cannot open it, while open.txt
    // (0644) stays readable.
    QCOMPARE(::chmod(fixture.root().c_str(), 0755), 0);
    QCOMPARE(::chmod(fixture.path("open.txt").c_str(), 0644), 0);
    QCOMPARE(::chmod(fixture.path("locked.txt").c_str(), 0600), 0);
    // The lambda's return value becomes the result: 0 when the texts match, 1 when the search did
    // not end, 2 when they differ. The alarm ends a child that hangs after 60 seconds.
    const int result = testing::runAsNobody([&] {
        ::alarm(60);
        OpenProgram p(fixture.root(), OpenProgram::Shown::No);
        p.add(fixture.root());
        p.click(sid::TextBox);
        p.combo(sid::TextCombo).setText("needle");
        p.click(sid::GoButton);
        if (!p.waitForEnd()) {
            return 1;
        }
        std::map<std::string, QString> texts;
        for (int row = 0; row < p.model().rowCount(); ++row) {
            // Keyed by file name, so the comparison does not depend on the order of the rows.
            texts[std::string(p.model().record(row).name())] =
                p.model().index(row, static_cast<int>(ResultColumn::Text)).data().toString();
        }
        const std::map<std::string, QString> expected = {
            {"open.txt", "needle"},
            {"locked.txt", "Error accessing file:   locked.txt ...RC = 13 (Permission denied)"}};
        return texts == expected ? 0 : 2;
    });
    QCOMPARE(result, 0);
}

void SearchSessionTest::textModesFollowTheirBoxesAndTheProfile() {
    {
        OpenProgram p(tree_.root());
        // Both boxes start unchecked with a fresh profile. The text test is switched on first, so
        // that the mode boxes can be clicked.
        QCOMPARE(p.button(sid::DocumentsBox).checkState(), 0);
        QCOMPARE(p.button(sid::RegexBox).checkState(), 0);
        p.click(sid::TextBox);
        p.click(sid::DocumentsBox);
        QCOMPARE(p.request().text.source, TextSource::Documents);
        p.click(sid::RegexBox);
        QCOMPARE(p.request().text.syntax, TextSyntax::Regex);
        p.click(sid::DocumentsBox);
        QCOMPARE(p.request().text.source, TextSource::Bytes);
        // Each box is kept under a key of its own.
        QCOMPARE(p.app->shutdown(), 0);
        ProfileStore stored(p.profilePath());
        QCOMPARE(stored.read("QRY14", "TextRegularExpression"), "\x01\x00"s);
        QCOMPARE(stored.read("QRY14", "TextInsideDocuments"), "\0\0"s);
    }
    // The next start shows them as stored, and a profile without them leaves them off.
    OpenProgram p(tree_.root(), OpenProgram::Shown::Yes, OpenProgram::AllDrivesAtStart::Off,
                  {{"TextInsideDocuments", "\x01\x00"s}});
    QCOMPARE(p.button(sid::DocumentsBox).checkState(), 1);
    QCOMPARE(p.button(sid::RegexBox).checkState(), 0);
    QCOMPARE(p.request().text.source, TextSource::Documents);
    QCOMPARE(p.request().text.syntax, TextSyntax::Plain);
    QVERIFY(!enabled(p.search(), sid::DocumentsBox)); // the text test is off
}

void SearchSessionTest::aBadRegularExpressionIsRefusedBeforeTheSearch() {
    testing::TempTree fixture;
    fixture.file("a.txt", "first line\nthe word here\n");
    fixture.file("b.txt", "no such thing\n");
    OpenProgram p(tree_.root());
    p.add(fixture.root());
    const std::size_t boxesBefore = p.boxes.size();
    p.click(sid::TextBox);
    p.click(sid::RegexBox);
    p.combo(sid::TextCombo).setText("wor(d");
    // The expression is refused before any run: the status names the position and the reason, Go
    // stays enabled, and no message box was shown.
    p.click(sid::GoButton);
    QVERIFY(!p.running());
    QCOMPARE(p.status(), "Invalid regular expression at character 6: missing ): wor(d"s);
    QVERIFY(p.button(sid::GoButton).isEnabled());
    QCOMPARE(p.boxes.size(), boxesBefore);

    // Mended, the same request searches line by line, letter case ignored.
    p.combo(sid::TextCombo).setText("^THE W.RD");
    p.click(sid::CaseBox);
    p.click(sid::GoButton);
    QVERIFY(p.waitForEnd());
    QCOMPARE(p.model().rowCount(), 1);
    const ResultRecord& found = *p.model().records().begin();
    QCOMPARE(found.fullPath(), fixture.path("a.txt"));
    QCOMPARE(textColumnText(found), "the word here"s);
}

void SearchSessionTest::accessibleIncreaseStepsTheSizeByKilobytes() {
    OpenProgram p(tree_.root());
    p.click(sid::SizeBox);
    QAccessibleInterface* size =
        QAccessible::queryAccessibleInterface(p.search().controlWidget(sid::SizeSpin));
    QVERIFY(size != nullptr && size->valueInterface() != nullptr);
    QAccessibleValueInterface* value = size->valueInterface();
    // Assistive technology increases a value by its minimum step, as the arrows do.
    QCOMPARE(value->minimumStepSize().toLongLong(), SearchPage::SizeStep);
    value->setCurrentValue(value->currentValue().toLongLong() + SearchPage::SizeStep);
    QCOMPARE(p.spin(sid::SizeSpin).value(), 4096 + 1024);
    QCOMPARE(p.request().size.bytes, 4096 + 1024);
    // Other fields keep a step of one.
    QAccessibleInterface* hour =
        QAccessible::queryAccessibleInterface(p.search().controlWidget(sid::HourSpin));
    // Fields without a special step report a step of 1.
    QCOMPARE(hour->valueInterface()->minimumStepSize().toLongLong(), 1);
}

} // namespace quarry

// QTEST_MAIN creates the QApplication and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(quarry::SearchSessionTest)
#include "SearchSessionTest.moc"
