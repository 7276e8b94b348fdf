/*
 * Runs the whole application in process, and in three tests as the separate built program, each
 * time against a fresh configuration folder. Each test builds a QuarryApp from options(), which
 * fixes the editor and the clock, then calls start(). Most tests then drive the main window
 * through runUntilClosed and call shutdown(), which saves the profile. Results are read back as
 * raw profile entries, control states or captured standard error. init() points XDG_CONFIG_HOME at
 * a new temporary folder and replaces the message presenter, so every box is recorded in boxes_
 * and answered Cancel; cleanup() undoes both.
 */
#include "app/QuarryApp.h"

#include "app/MainWindow.h"
#include "app/ProgramArguments.h"
#include "generated/ProjectInfo.h"
#include "platform/base/LocalText.h"
#include "platform/gui/Application.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/HelpInstance.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Notebook.h"
#include "platform/gui/WindowObject.h"
#include "platform/gui/WindowProcedure.h"
#include "platform/profile/ProfileStore.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "resources/Translation.h"
#include "search/PageStatus.h"
#include "tests/support/LayoutChecks.h"
#include "tests/support/MountedTmpfs.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace quarry {

namespace fs = std::filesystem;
using namespace std::string_literals;
namespace pid = ids::preferences;
namespace sid = ids::search;

// Qt Test calls init() before each private slot and cleanup() after it, so every slot starts with
// an empty profile folder and no recorded boxes.
class QuarryAppTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyProfileGetsEveryEntryAtExit();
    void oddStoredEntriesAreReadAsTheirRulesSay();
    void preferenceChangedOnThePageSurvivesARestart();
    void windowComesBackWhereItWasLeft();
    void firstStartOpensOnTwoThirdsOfTheScreenCentred();
    void notebookHoldsThePagesInOrder();
    void notebookFollowsTheClientArea();
    void aboutDialogClosesOnlyWithOk();
    void dateStyleChoiceRedrawsTheSearchDate();
    void mainWindowLoadFailureStillSavesTheSettings();
    void corruptProfileMeansDefaults();
    void aFailedSaveIsShownInABoxAndChangesNothing();
    void aReadOnlyConfigurationFolderIsShownInABox();
    void aProfileInASharedFolderIsNotUsed();
    void missingAndDamagedFilesAreNamedAtStart();
    void aRefusedProfileIsNamedInTheUsersLanguage();
    void quitSignalEndsTheProgramTheOrdinaryWay();
    void quitSignalsToTheRealProgramSaveAndExitWithZero();
    void commandLineFoldersTakeThePlaceOfAllDrives();
    void helpVersionAndBadOptionsAnswerWithoutAWindow();
    void sessionSaveWritesWhatTheEndWouldWrite();
    void helpIsAboutThePageTheUserIsOn();
    void tabStopsAreVisibleControlsOnly();
    void aLetterUsedOnThePageNeverTurnsTheNotebook();
    void noControlIsEverCutOff();
    void everyWindowFitsInEveryShippedLanguage();

private:
    // This is the file each QuarryApp built from options() reads and writes, because the profile
    // path follows XDG_CONFIG_HOME and init() sets that to dir_.
    fs::path profilePath() const { return dir_ / "quarry" / "profile.ini"; }
    // Reads the raw bytes of one key in the QRY14 section fresh from disk on each call, so it sees
    // what the last save wrote. An absent key gives no value, which the has_value checks rely on.
    std::optional<std::string> entry(std::string_view key) const {
        return ProfileStore(profilePath()).read("QRY14", key);
    }
    // Options shared by nearly every test: a fixed default editor and a fixed clock, so the stored
    // Editor entry and the search page's dates are known in advance.
    static StartOptions options();
    /// Runs the main window of a started `app`, does `whileOpen` in it, then closes it.
    static void runUntilClosed(QuarryApp& app, const std::function<void()>& whileOpen = {});

    // Temporary folder made by init() and removed with all its contents by cleanup().
    fs::path dir_;
    // Every message box the app asked for since init(), in order; none is shown on screen.
    std::vector<gui::MessageRequest> boxes_;
};

namespace {

// Returns the control `id` of `window` as a button, or null when the widget is missing or is not a
// button, since qobject_cast returns null on a type mismatch.
QAbstractButton* buttonWidget(gui::WindowObject& window, int id) {
    return qobject_cast<QAbstractButton*>(window.controlWidget(id));
}

// A failed QVERIFY here returns only from click(); the calling test records the failure and goes
// on.
void click(gui::WindowObject& window, int id) {
    QAbstractButton* button = buttonWidget(window, id);
    QVERIFY(button != nullptr);
    button->click();
}

// The button's check state as the platform layer reports it; the tests compare 1 for checked and 0
// for unchecked.
int checkState(gui::WindowObject& window, int id) {
    return gui::ControlRef(window, id, gui::ButtonClass).checkState();
}

} // namespace

StartOptions QuarryAppTest::options() {
    StartOptions options; // the profile path follows XDG_CONFIG_HOME
    // Stored at exit as the bytes E.EXE followed by a NUL, which emptyProfileGetsEveryEntryAtExit
    // expects.
    options.defaultEditor = [] { return "E.EXE"s; };
    // Always 24 December 2024 at 23:59:59. tm_year counts from 1900 and tm_mon from zero, so 11 is
    // December, and the date spin buttons start at day 24 and month 12.
    options.clock = [] {
        std::tm now{};
        now.tm_year = 2024 - 1900;
        now.tm_mon = 11;
        now.tm_mday = 24;
        now.tm_hour = 23;
        now.tm_min = 59;
        now.tm_sec = 59;
        return now;
    };
    return options;
}

void QuarryAppTest::runUntilClosed(QuarryApp& app, const std::function<void()>& whileOpen) {
    // A zero-time timer fires only once app.run() is spinning its event loop, so `whileOpen` sees
    // a shown window. Closing the frame afterwards is what makes run() return.
    QTimer::singleShot(0, [&] {
        if (whileOpen) {
            whileOpen();
        }
        app.mainWindowObject().widget()->close();
    });
    app.run();
}

void QuarryAppTest::init() {
    // mkdtemp creates the folder and replaces the six X characters in place with a unique name,
    // which is why the string must be writable and is read back into dir_ afterwards.
    std::string pattern = (fs::temp_directory_path() / "quarry-app-XXXXXX").string();
    QVERIFY(::mkdtemp(pattern.data()) != nullptr);
    dir_ = pattern;
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    boxes_.clear();
    // Each box is recorded and answered Cancel at once, so no test blocks on a modal box. Tests
    // that expect boxes compare their text, caption and style from boxes_.
    gui::setMessagePresenter([this](const gui::MessageRequest& request) {
        boxes_.push_back(request);
        return gui::MessageResult::Cancel;
    });
}

void QuarryAppTest::cleanup() {
    // Removed first because the presenter captures this.
    gui::setMessagePresenter({});
    fs::remove_all(dir_);
}

// With no profile at all, one run and an ordinary exit write every setting. Numbers are stored as
// two bytes, \1\0 for 1, and strings with a closing NUL.
void QuarryAppTest::emptyProfileGetsEveryEntryAtExit() {
    QuarryApp app(options());
    QVERIFY(app.start());
    // Before any profile exists, the thread priority class is Regular.
    QCOMPARE(app.state().settings.priorityClass, PriorityClass::Regular);
    runUntilClosed(app);
    // shutdown() saves the profile and returns the exit code; 0 means an ordinary end.
    QCOMPARE(app.shutdown(), 0);

    const std::pair<const char*, std::string> expected[] = {
        {"DontAskMe", "\0\0"s},           {"AllDrvsOnInit", "\1\0"s},
        {"SkipCDDrvs", "\0\0"s},          {"SkipNetDrvs", "\1\0"s},
        {"Editor", "E.EXE\0"s},           {"EditorPrefix", "\0"s},
        {"EditorSuffix", "\0"s},          {"EditorPrefixPerFile", "\0\0"s},
        {"EditorSuffixPerFile", "\0\0"s}, {"EditorMultiFile", "\0\0"s},
        {"DateStyle", "\0\0"s},           {"ThreadPriority", "\1\0"s},
    };
    for (const auto& [key, bytes] : expected) {
        QVERIFY2(entry(key) == bytes, key);
    }
    // The four window entries hold geometry whose bytes are not fixed here, so only that they are
    // not empty is checked.
    for (const char* key : {"DLGMain", "WNDSearch", "WNDResults", "WNDSettings"}) {
        QVERIFY2(entry(key).value_or("").size() > 0, key);
    }
    QVERIFY(boxes_.empty());
}

// A value of the wrong size falls back to the default: four zero bytes for SkipNetDrvs read as 1,
// the same \1\0 an empty profile gets. A string is cut at its first NUL, so only the first name
// survives. ThreadPriority 7 is kept as it is, yet it matches none of the three priority buttons,
// so none is checked and the class stays Regular.
void QuarryAppTest::oddStoredEntriesAreReadAsTheirRulesSay() {
    ProfileStore profile(profilePath());
    QCOMPARE(profile.write("QRY14", "SkipNetDrvs", "\0\0\0\0"s), 0);
    QCOMPARE(profile.write("QRY14", "Editor", "vim\0emacs\0"s), 0);
    QCOMPARE(profile.write("QRY14", "ThreadPriority", "\7\0"s), 0);

    QuarryApp app(options());
    QVERIFY(app.start());
    const AppSettings& settings = app.state().settings;
    QCOMPARE(settings.SkipNetDrvs, 1);
    QCOMPARE(settings.Editor, "vim"s);
    QCOMPARE(settings.ThreadPriority, 7);
    QCOMPARE(settings.priorityClass, PriorityClass::Regular);
    auto& preferences = app.mainWindow().preferencesWindow();
    // The page's controls show the same values the settings hold.
    QCOMPARE(checkState(preferences, pid::SkipNetworkBox), 1);
    QCOMPARE(gui::ControlRef(preferences, pid::EditorField, gui::EntryFieldClass).text(), "vim"s);
    for (const int id : {pid::IdleTimeButton, pid::RegularButton, pid::TimeCriticalButton}) {
        QCOMPARE(checkState(preferences, id), 0);
    }
    // At exit the values as read are written back: SkipNetDrvs as \1\0, Editor without the second
    // name, and ThreadPriority unchanged.
    runUntilClosed(app);
    app.shutdown();

    QCOMPARE(entry("SkipNetDrvs"), "\1\0"s);
    QCOMPARE(entry("ThreadPriority"), "\7\0"s);
    QCOMPARE(entry("Editor"), "vim\0"s);
}

void QuarryAppTest::preferenceChangedOnThePageSurvivesARestart() {
    {
        // The first session changes three preferences through the page's controls rather than
        // through the settings, then saves them at shutdown.
        QuarryApp app(options());
        QVERIFY(app.start());
        runUntilClosed(app, [&] {
            auto& preferences = app.mainWindow().preferencesWindow();
            click(preferences, pid::SkipCdBox);
            click(preferences, pid::MonthFirstButton);
            // Types into the prefix field one key at a time, so EditorPrefix becomes --new.
            QTest::keyClicks(preferences.controlWidget(pid::PrefixField), "--new");
        });
        app.shutdown();
    }
    // The restart reads the profile as the program does, begun before the window.
    StartOptions restart = options();
    restart.earlyProfileRead = std::make_shared<EarlyProfileRead>(profilePath());
    // A different profile path is given on purpose: the early read already names the file, and the
    // path check below shows that the early read's file is the one used.
    restart.profilePath = dir_ / "not-this.ini";
    QuarryApp app(std::move(restart));
    QVERIFY(app.start());
    QCOMPARE(app.state().profile.path(), profilePath());
    QCOMPARE(app.state().settings.SkipCDDrvs, 1);
    // Month First is stored as DateStyle 1; Day First, the default, is stored as 0.
    QCOMPARE(app.state().settings.DateStyle, 1);
    QCOMPARE(app.state().settings.EditorPrefix, "--new"s);
    auto& preferences = app.mainWindow().preferencesWindow();
    QCOMPARE(checkState(preferences, pid::SkipCdBox), 1);
    QCOMPARE(checkState(preferences, pid::MonthFirstButton), 1);
    QCOMPARE(checkState(preferences, pid::DayFirstButton), 0);
    app.shutdown();
}

void QuarryAppTest::windowComesBackWhereItWasLeft() {
    QRect left;
    {
        QuarryApp app(options());
        QVERIFY(app.start());
        runUntilClosed(app, [&] {
            QWidget* frame = app.mainWindowObject().widget();
            frame->setGeometry(QRect(140, 120, 820, 560));
            // The window system may adjust what setGeometry asked for, so the frame's actual
            // geometry is what the second start must restore.
            left = frame->geometry();
        });
        app.shutdown();
    }
    // The size, at least, is expected to be kept as asked.
    QCOMPARE(left.size(), QSize(820, 560));
    QuarryApp app(options());
    QVERIFY(app.start());
    QRect restored;
    // Read while the second window is open, before shutdown() runs.
    runUntilClosed(app, [&] { restored = app.mainWindowObject().widget()->geometry(); });
    app.shutdown();
    QCOMPARE(restored, left);
}

void QuarryAppTest::firstStartOpensOnTwoThirdsOfTheScreenCentred() {
    QuarryApp app(options());
    QVERIFY(app.start());
    QRect placed;
    QRect available;
    runUntilClosed(app, [&] {
        const QWidget* frame = app.mainWindowObject().widget();
        placed = frame->geometry();
        available = frame->screen()->availableGeometry();
    });
    app.shutdown();
    // Integer two thirds: on 1920 by 1080 that is 1280 by 720. The template minimum may make the
    // window larger, but never smaller.
    QVERIFY(placed.width() >= available.width() * 2 / 3);
    QVERIFY(placed.height() >= available.height() * 2 / 3);
    // Centred; a window too large for the screen (at twice the scale) starts at its edge.
    const auto centred = [](int at, int size, int start, int length) {
        // With the area at x 0 and width 1920 and the window at 320 with width 1280, both sides
        // give 1920 and the difference is 0. The allowed 2 covers a centre that falls between two
        // pixels.
        return size > length ? at == start : std::abs(2 * at + size - (2 * start + length)) <= 2;
    };
    QVERIFY(centred(placed.x(), placed.width(), available.x(), available.width()));
    QVERIFY(centred(placed.y(), placed.height(), available.y(), available.height()));
}

void QuarryAppTest::notebookHoldsThePagesInOrder() {
    QuarryApp app(options());
    QVERIFY(app.start());
    MainWindow& main = app.mainWindow();
    gui::Notebook* notebook = main.notebook();
    QVERIFY(notebook != nullptr);
    // The page ids come from MainWindow by index, so this checks that the notebook's own order is
    // Search, Results, Preferences.
    const std::vector<int> ids{main.pageId(MainWindow::SearchPageIndex),
                               main.pageId(MainWindow::ResultsPageIndex),
                               main.pageId(MainWindow::PreferencesPageIndex)};
    QCOMPARE(notebook->pageIds(), ids);
    // The tilde marks each tab's mnemonic letter, the one
    // aLetterUsedOnThePageNeverTurnsTheNotebook presses with Alt.
    QCOMPARE(notebook->tabText(ids[0]), "~Search"s);
    QCOMPARE(notebook->tabText(ids[1]), "~Results"s);
    QCOMPARE(notebook->tabText(ids[2]), "~Preferences"s);
    QCOMPARE(notebook->pageWindow(ids[0]), &main.searchWindow());
    QCOMPARE(notebook->pageWindow(ids[1]), &main.resultsWindow());
    QCOMPARE(notebook->pageWindow(ids[2]), &main.preferencesWindow());
    QCOMPARE(app.mainWindowObject().title(), std::string(project::ProgramTitle));
    app.shutdown();
}

void QuarryAppTest::notebookFollowsTheClientArea() {
    QuarryApp app(options());
    QVERIFY(app.start());
    QSize notebookSize;
    QSize clientSize;
    runUntilClosed(app, [&] {
        gui::WindowObject& frame = app.mainWindowObject();
        // processEvents lets the resize reach the layout before the sizes are read; without it the
        // notebook may still have its old size.
        frame.widget()->resize(900, 640);
        QApplication::processEvents();
        gui::ControlRef notebook(frame, ids::main_window::Notebook, gui::NotebookClass);
        notebookSize = {notebook.width(), notebook.height()};
        clientSize = {frame.clientWidth(), frame.clientHeight()};
    });
    app.shutdown();
    // Allows up to 40 of the 900 pixels for what the frame itself takes, then requires the
    // notebook to fill the client area exactly.
    QVERIFY(clientSize.width() >= 900 - 40);
    QCOMPARE(notebookSize, clientSize);
}

// The About dialog is modal: clicking About runs a nested event loop that returns only after the
// dialog closes, so the checks inside the dialog are queued on a timer before the click. Escape
// and close() must leave it open, and only its OK button ends it. The About button must be enabled
// before, disabled while the dialog is up, and enabled again after.
void QuarryAppTest::aboutDialogClosesOnlyWithOk() {
    QuarryApp app(options());
    QVERIFY(app.start());
    gui::WindowObject& search = app.mainWindow().searchWindow();
    std::vector<bool> aboutEnabled; // before, while open, after
    bool openAfterEscape = false;
    bool openAfterClose = false;
    QString title;
    QString version;
    runUntilClosed(app, [&] {
        aboutEnabled.push_back(buttonWidget(search, sid::AboutButton)->isEnabled());
        // Queued before the click, this fires inside the dialog's own loop. If no modal widget is
        // up yet, it does nothing.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) {
                return;
            }
            // Finds the WindowObject that owns the dialog's widget, which is needed to reach its
            // controls by id.
            gui::WindowObject* about = gui::WindowObject::containing(dialog);
            aboutEnabled.push_back(buttonWidget(search, sid::AboutButton)->isEnabled());
            title = dialog->windowTitle();
            version = QString::fromStdString(
                gui::ControlRef(*about, ids::about::VersionLine, gui::StaticClass).text());
            QTest::keyClick(dialog, Qt::Key_Escape);
            openAfterEscape = dialog->isVisible();
            dialog->close();
            openAfterClose = dialog->isVisible();
            click(*about, ids::about::OkButton);
        });
        click(search, sid::AboutButton); // returns when the dialog is gone
        aboutEnabled.push_back(buttonWidget(search, sid::AboutButton)->isEnabled());
    });
    app.shutdown();
    QCOMPARE(aboutEnabled, (std::vector<bool>{true, false, true}));
    QVERIFY(openAfterEscape);
    QVERIFY(openAfterClose);
    QCOMPARE(title, QStringLiteral("About Quarry"));
    QCOMPARE(version, QString(project::ProgramTitle));
}

void QuarryAppTest::dateStyleChoiceRedrawsTheSearchDate() {
    QuarryApp app(options()); // the clock says 24 December
    QVERIFY(app.start());
    gui::WindowObject& search = app.mainWindow().searchWindow();
    gui::WindowObject& preferences = app.mainWindow().preferencesWindow();
    // Value, lower limit and upper limit of one spin button, compared as one array.
    const auto spinState = [&](int id) {
        gui::ControlRef spin(search, id, gui::SpinButtonClass);
        return std::array{spin.value(), spin.lowerLimit(), spin.upperLimit()};
    };
    using Spin = std::array<std::int64_t, 3>;
    // Day first, the default: the first field is 24 of 1 to 31, the second 12 of 1 to 12.
    QCOMPARE(spinState(sid::FirstDateSpin), (Spin{24, 1, 31}));
    QCOMPARE(spinState(sid::SecondDateSpin), (Spin{12, 1, 12}));
    QCOMPARE(gui::ControlRef(search, sid::FirstDateSpin, gui::SpinButtonClass).accessibleName(),
             "Day"s);
    // Month First swaps both the values and the limits of the two fields; the date itself stays 24
    // December.
    click(preferences, pid::MonthFirstButton);
    QCOMPARE(spinState(sid::FirstDateSpin), (Spin{12, 1, 12}));
    QCOMPARE(spinState(sid::SecondDateSpin), (Spin{24, 1, 31}));
    // A screen reader calls each field by what it holds now.
    QCOMPARE(gui::ControlRef(search, sid::FirstDateSpin, gui::SpinButtonClass).accessibleName(),
             "Month"s);
    QCOMPARE(gui::ControlRef(search, sid::SecondDateSpin, gui::SpinButtonClass).accessibleName(),
             "Day"s);
    click(preferences, pid::DayFirstButton);
    QCOMPARE(spinState(sid::FirstDateSpin), (Spin{24, 1, 31}));
    QCOMPARE(spinState(sid::SecondDateSpin), (Spin{12, 1, 12}));
    app.shutdown();
}

// An id from which no main window loads makes start() fail with a Runtime Error box. run() and
// shutdown() are still called, and shutdown() still writes the profile: the stored DateStyle 1 is
// kept and the default Editor is added.
void QuarryAppTest::mainWindowLoadFailureStillSavesTheSettings() {
    QCOMPARE(ProfileStore(profilePath()).write("QRY14", "DateStyle", "\1\0"s), 0);
    StartOptions broken = options();
    broken.mainWindowId = 4242;
    QuarryApp app(broken);
    QVERIFY(!app.start());
    // With no window, run() must still return instead of waiting for a close that never comes.
    app.run();
    QCOMPARE(app.shutdown(), 0);
    QVERIFY(!boxes_.empty());
    const gui::MessageRequest& box = boxes_.back();
    QCOMPARE(box.text, "The application main window could not be loaded."s);
    QCOMPARE(box.caption, "Runtime Error"s);
    QCOMPARE(box.style, unsigned{gui::MessageCancel | gui::MessageError | gui::MessageMovable});
    QCOMPARE(entry("DateStyle"), "\1\0"s);
    QCOMPARE(entry("Editor"), "E.EXE\0"s);
}

// A profile that begins with unreadable bytes is dropped whole. Even the well-formed section
// written after them is not used, so DateStyle stays 0 rather than 1, and the exit writes a
// profile of defaults.
void QuarryAppTest::corruptProfileMeansDefaults() {
    fs::create_directories(profilePath().parent_path());
    const std::string garbage = "\xff\0[QRY14\nDateStyle=hex:0\nEditor=@ByteArray(\n"s;
    std::ofstream(profilePath(), std::ios::binary) << garbage << "[QRY14]\nDateStyle=hex:01\n";
    QuarryApp app(options());
    QVERIFY(app.start());
    QCOMPARE(app.state().settings.DateStyle, 0);
    QCOMPARE(app.state().settings.Editor, "E.EXE"s);
    runUntilClosed(app);
    QCOMPARE(app.shutdown(), 0);
    QCOMPARE(entry("DateStyle"), "\0\0"s);
    QCOMPARE(entry("Editor"), "E.EXE\0"s);
}

namespace {

/// What `action` writes on standard error.
std::string standardErrorOf(const std::function<void()>& action) {
    // An unnamed temporary file receives everything written to descriptor 2 while `action` runs.
    std::FILE* capture = std::tmpfile();
    // Keeps a copy of the real standard error so it can be put back afterwards.
    const int kept = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    // Only writes that go through descriptor 2 are caught.
    action();
    ::dup2(kept, STDERR_FILENO);
    ::close(kept);
    // The writes left the shared file offset at the end, so it must go back to the start before
    // reading.
    std::rewind(capture);
    std::string said;
    for (int c = 0; (c = std::fgetc(capture)) != EOF;) {
        said += static_cast<char>(c);
    }
    std::fclose(capture);
    return said;
}

// The whole file as a string of bytes; a file that cannot be opened gives an empty string.
std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

// The program ends as usual; the lost preferences are named in a box and on standard
// error, which the desktop keeps in its log.
void QuarryAppTest::aFailedSaveIsShownInABoxAndChangesNothing() {
    // A folder in place of the file makes every save of the profile fail with the system's Is a
    // directory reason.
    fs::create_directories(profilePath()); // a folder where the file should be
    QuarryApp app(options());
    QVERIFY(app.start());
    // Starts at -1 so it shows whether shutdown() ran inside the capture.
    int code = -1;
    const std::string said = standardErrorOf([&] {
        runUntilClosed(app); // closing saves
        code = app.shutdown();
    });
    QCOMPARE(code, 0);
    // The failed save leaves the folder in place rather than replacing it.
    QVERIFY(fs::is_directory(profilePath()));
    QCOMPARE(boxes_.size(), std::size_t{1});
    // The box gives the system's reason in a sentence. Standard error also names the full path and
    // ends with a newline.
    QCOMPARE(boxes_[0].text, "Your preferences could not be saved: Is a directory."s);
    QCOMPARE(boxes_[0].caption, "Quarry"s);
    // This box carries OK, where the load failure's box carries Cancel; both have the error and
    // movable flags.
    QCOMPARE(boxes_[0].style, unsigned{gui::MessageOk | gui::MessageError | gui::MessageMovable});
    QCOMPARE(said, "quarry: the preferences could not be saved to " + profilePath().string() +
                       ": Is a directory\n");
}

void QuarryAppTest::aReadOnlyConfigurationFolderIsShownInABox() {
    // Mounts a private tmpfs for the configuration folder; where mounting is not possible the test
    // is skipped rather than failed.
    testing::MountedTmpfs config;
    if (!config.mounted()) {
        QSKIP("cannot mount a tmpfs here");
    }
    const fs::path profile = fs::path(config.path("quarry")) / "profile.ini";
    // Writes a profile while the mount is still writable, then keeps its exact bytes.
    QCOMPARE(ProfileStore(profile).write("QRY14", "DateStyle", "\0\0"s), 0);
    const std::string before = fileBytes(profile);
    // From here every write under the mount fails with Read-only file system.
    QVERIFY(config.makeReadOnly());
    StartOptions readOnly = options();
    // The profile path is given outright, so the app uses the file inside the mount and not the
    // one under dir_.
    readOnly.profilePath = profile;
    QuarryApp app(readOnly);
    QVERIFY(app.start());
    const std::string said = standardErrorOf([&] {
        runUntilClosed(app,
                       [&] { click(app.mainWindow().preferencesWindow(), pid::MonthFirstButton); });
        QCOMPARE(app.shutdown(), 0);
    });
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].text, "Your preferences could not be saved: Read-only file system."s);
    // Only the ending is compared, because the start of the line names a mount path chosen at run
    // time.
    QVERIFY2(said.ends_with(": Read-only file system\n"), said.c_str());
    QCOMPARE(fileBytes(profile), before);
}

// A profile another user could have planted is not read (its editor would be what Edit
// starts) and not written (the user's preferences would go to that user).
void QuarryAppTest::aProfileInASharedFolderIsNotUsed() {
    fs::create_directories(profilePath().parent_path());
    // A well-formed profile whose only entry sets Editor.
    const std::string planted = "[QRY14]\nEditor=hex:2f746d702f706c616e74656400\n";
    std::ofstream(profilePath(), std::ios::binary) << planted;
    // Mode 0777 lets any user write the folder, which is what makes the app refuse the profile.
    fs::permissions(profilePath().parent_path(), fs::perms(0777));
    QuarryApp app(options());
    bool started = false;
    const std::string said = standardErrorOf([&] { started = app.start(); });
    QVERIFY(started);
    // The planted Editor is ignored and the default from options() is used.
    QCOMPARE(app.state().settings.Editor, "E.EXE"s);
    const std::string why = "the profile " + profilePath().string() + " is not used: the folder " +
                            profilePath().parent_path().string() +
                            " can be written by other users; the preferences start from their "
                            "defaults";
    // The notice is written once, at start, on standard error.
    QCOMPARE(said, "quarry: " + why + "\n");
    gui::Notebook* book = app.mainWindow().notebook();
    QCOMPARE(book->statusText(app.mainWindow().pageId(MainWindow::SearchPageIndex)),
             "T" + why.substr(1) + ".");
    runUntilClosed(app,
                   [&] { click(app.mainWindow().preferencesWindow(), pid::MonthFirstButton); });
    QCOMPARE(app.shutdown(), 0);
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].text, "Your preferences could not be saved: the folder " +
                                 profilePath().parent_path().string() +
                                 " can be written by other users.");
    // The planted file is left byte for byte as it was.
    QCOMPARE(fileBytes(profilePath()), planted);
}

// Each piece of a composed notice comes from the catalogue: the frame, the profile's
// reason and the box's text, so no English half-sentence is left in a German one.
void QuarryAppTest::aRefusedProfileIsNamedInTheUsersLanguage() {
    fs::create_directories(profilePath().parent_path());
    // Any user may write the folder, so both the start notice and the exit's save failure are
    // messages composed from several parts.
    fs::permissions(profilePath().parent_path(), fs::perms(0777));
    // As the program does it: the read begins before the catalogues are installed.
    StartOptions start = options();
    start.earlyProfileRead = std::make_shared<EarlyProfileRead>(profilePath());
    QTranslator german;
    // QUARRY_DATA_DIR names the folder of shipped catalogues; if the German one fails to load, the
    // test fails here.
    QVERIFY(german.load(QStringLiteral(QUARRY_DATA_DIR "/translations/quarry_de.qm")));
    QCoreApplication::installTranslator(&german);
    // Sends the app's own text lookups through resources::translated, so every piece of a composed
    // message is taken from the installed catalogue.
    setTextLookup(&resources::translated);
    QuarryApp app(std::move(start));
    bool started = false;
    const std::string said = standardErrorOf([&] { started = app.start(); });
    const std::string folder = profilePath().parent_path().string();
    // This German reason appears in all three messages below: the start notice, the save failure
    // on standard error and the box.
    const std::string why = "der Ordner " + folder + " ist für andere Benutzer beschreibbar";
    QCOMPARE(said, "quarry: das Profil " + profilePath().string() + " wird nicht verwendet: " +
                       why + "; die Einstellungen beginnen mit ihren Standardwerten\n");
    QVERIFY(started);
    gui::Notebook* book = app.mainWindow().notebook();
    // Only the start of the status text is checked: it is the start notice made into a sentence.
    QVERIFY(book->statusText(app.mainWindow().pageId(MainWindow::SearchPageIndex))
                .starts_with("Das Profil "));
    const std::string saved = standardErrorOf([&] {
        runUntilClosed(app);
        QCOMPARE(app.shutdown(), 0);
    });
    // Both are undone before the comparisons, so a failing comparison cannot leave the German
    // catalogue installed for later tests.
    setTextLookup(nullptr);
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(saved, "quarry: die Einstellungen konnten nicht in " + profilePath().string() +
                        " gespeichert werden: " + why + "\n");
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].text, "Ihre Einstellungen konnten nicht gespeichert werden: " + why + ".");
}

// Without its message file the program still asks its questions, in English, and says
// once at start which file is missing or damaged; so for the help library.
void QuarryAppTest::missingAndDamagedFilesAreNamedAtStart() {
    // A data folder that holds a help library with no panels and no message file.
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    // While this test runs, the app looks for its data files only in this folder.
    gui::Application::instance().setDataDirectories({data});
    std::ofstream(data / "QRY14.hlp") << "# no panels\n";
    QuarryApp app(options());
    bool started = false;
    const std::string said = standardErrorOf([&] { started = app.start(); });
    // Reset right after start, so later tests find the files where they normally lie.
    gui::Application::instance().setDataDirectories({});
    QVERIFY(started);
    const std::string message = "the message file " + (data / "QRY14.msg").string() +
                                " is missing; questions and messages are shown in English";
    const std::string help = "the help library " + (data / "QRY14.hlp").string() +
                             " is damaged (it holds no help panels); Help is not available";
    // Two lines, the message file first, each with the program name in front.
    QCOMPARE(said, "quarry: " + message + "\nquarry: " + help + "\n");
    gui::Notebook* book = app.mainWindow().notebook();
    // The Results page shows both notices as sentences joined by a space.
    QCOMPARE(book->statusText(app.mainWindow().pageId(MainWindow::ResultsPageIndex)),
             "T" + message.substr(1) + ". T" + help.substr(1) + ".");
    runUntilClosed(
        app, [] { gui::showNumberedMessage(nullptr, 14, gui::MessageYesNo | gui::MessageQuery); });
    QCOMPARE(app.shutdown(), 0);
    QCOMPARE(boxes_.size(), std::size_t{1});
    QVERIFY(boxes_[0].text.starts_with("Move the selected files to the trash?"));
}

// SIGTERM arrives while a search runs and the About dialog is modal. The app must close both and
// leave run() as after a normal close, saving the changed preference and the window geometry
// without showing any box.
void QuarryAppTest::quitSignalEndsTheProgramTheOrdinaryWay() {
    QuarryApp app(options());
    QVERIFY(app.start());
    gui::WindowObject& search = app.mainWindow().searchWindow();
    bool searching = false;
    bool aboutOpen = false;
    QTimer::singleShot(0, [&] {
        click(app.mainWindow().preferencesWindow(), pid::SkipCdBox);
        app.mainWindowObject().widget()->resize(900, 600);
        // The whole tree, named outright: a chroot or container may list no mount at all.
        gui::ControlRef paths(search, sid::StartPathList, gui::ListBoxClass);
        // Replaces any listed folders, so the search walks only the root.
        paths.deleteAllItems();
        paths.insertItem("+ /");
        click(search, 1); // Go!
        // Recorded at once, before About's modal loop blocks this lambda.
        searching = app.mainWindow().searchSession().isRunning();
        QTimer::singleShot(0, [&] {
            aboutOpen = QApplication::activeModalWidget() != nullptr;
            // Sent from inside About's modal loop; raise() delivers the signal to this process.
            QVERIFY(::raise(SIGTERM) == 0);
        });
        // Does not return until the signal has ended the dialog.
        click(search, sid::AboutButton); // About, modal until the signal ends it
    });
    app.run(); // returns once the signal closed the main window
    QVERIFY(searching);
    QVERIFY(aboutOpen);
    // The search was stopped on the way out.
    QVERIFY(!app.mainWindow().searchSession().isRunning());
    QCOMPARE(app.shutdown(), 0);
    QCOMPARE(entry("SkipCDDrvs"), "\1\0"s);
    QVERIFY(entry("DLGMain").has_value());
    QVERIFY(boxes_.empty());
}

// Runs the built program once for each of SIGTERM, SIGHUP and SIGINT. Each signal must lead to a
// normal exit with code 0 that keeps the stored DateStyle 1 and writes the window and priority
// entries.
void QuarryAppTest::quitSignalsToTheRealProgramSaveAndExitWithZero() {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // Each signal starts from a profile that holds only DateStyle 1.
        fs::remove_all(dir_ / "quarry");
        QCOMPARE(ProfileStore(profilePath()).write("QRY14", "DateStyle", "\1\0"s), 0);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir_.string()));
        // The offscreen platform needs no display, so the program can open its window wherever the
        // test runs.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(QUARRY_PROGRAM, {});
        QVERIFY(program.waitForStarted());
        // Ready once it catches the signal; before that the signal would kill it.
        const std::string status = "/proc/" + std::to_string(program.processId()) + "/status";
        const auto catches = [&] {
            std::ifstream in(status);
            for (std::string line; std::getline(in, line);) {
                if (line.starts_with("SigCgt:")) {
                    const auto mask = std::stoull(line.substr(7), nullptr, 16);
                    // Bit n - 1 stands for signal n: SIGTERM, 15, is bit 14, which is 0x4000 in
                    // the mask.
                    return (mask >> (signal - 1) & 1U) != 0;
                }
            }
            return false;
        };
        // Polls for up to 20 seconds before sending anything.
        QVERIFY(QTest::qWaitFor(catches, 20000));
        QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signal), 0);
        QVERIFY(program.waitForFinished(20000));
        // NormalExit means the program returned by itself rather than being ended by the signal.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(entry("DateStyle"), "\1\0"s);
        QVERIFY2(entry("DLGMain").has_value(), strsignal(signal));
        QVERIFY(entry("ThreadPriority").has_value());
    }
}

// Folders given at start replace the profile's all-drives choice. They are checked off the
// window's thread, and the search page's list and status show the answers.
void QuarryAppTest::commandLineFoldersTakeThePlaceOfAllDrives() {
    const std::string a = (dir_ / "a").string();
    const std::string b = (dir_ / "b").string();
    fs::create_directories(a);
    fs::create_directories(b);
    std::ofstream(a + "/file.txt") << "x";
    // The expected status texts come from the program's own string table.
    const std::string missing(resources::stringText(string_id::PathDoesNotExist));
    const std::string listed(resources::stringText(string_id::PathAlreadyListed));
    struct Case {
        std::vector<std::string> folders;
        std::vector<std::string> entries;
        std::string status;
    };
    // b is given before a, yet a is listed first, and the missing folder leaves no entry. A file
    // given together with its folder adds that folder only once, and the status says it was
    // already listed.
    const Case cases[] = {
        {{b, a + "/missing", a}, {"+ " + a, "+ " + b}, missing},
        {{a + "/file.txt", a}, {"+ " + a}, listed}, // a file stands for its folder
    };
    for (const Case& c : cases) {
        StartOptions withFolders = options(); // the default profile asks for all drives
        withFolders.startFolders = c.folders;
        QuarryApp app(withFolders);
        QVERIFY(app.start());
        // The folders are looked at off the window's thread; their answers follow.
        QVERIFY(QTest::qWaitFor([&] { return !app.mainWindow().searchPage().waitingForAnswers(); },
                                5000));
        gui::WindowObject& search = app.mainWindow().searchWindow();
        gui::ControlRef list(search, ids::search::StartPathList, gui::ListBoxClass);
        std::vector<std::string> entries;
        for (int i = 0; i < list.itemCount(); ++i) {
            entries.push_back(list.itemText(i));
        }
        QCOMPARE(entries, c.entries);
        QCOMPARE(statusOf(search), c.status);
        app.shutdown();
    }
    QVERIFY(boxes_.empty()); // no question about the folders below
}

// Runs the built program with no display at all. --help and --version must answer and exit 0, an
// unknown option must exit 2, and none of them may create a profile.
void QuarryAppTest::helpVersionAndBadOptionsAnswerWithoutAWindow() {
    struct Case {
        QStringList args;
        int exitCode;
        QString out;
        QString err;
    };
    // A folder before --version is ignored, and only the version line is printed. Qt consumes
    // -platform and offscreen before the program parses its own options, so --nope is the first
    // word the program sees.
    const Case cases[] = {
        {{"--help"}, 0, QString::fromStdString(programUsageText()), ""},
        {{"/nowhere", "--version"}, 0, QString(project::ProgramTitle) + "\n", ""},
        // Qt takes its own options out; only then is an unknown one refused.
        {{"-platform", "offscreen", "--nope"},
         2,
         "",
         "quarry: unknown option '--nope' (try --help)\n"},
    };
    for (const Case& c : cases) {
        QProcess program;
        // No display of any kind: help and version must not need one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these removed, any attempt to reach a display would fail and show up in the exit
        // code or the error output.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(name);
        }
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir_.string()));
        program.setProcessEnvironment(environment);
        program.start(QUARRY_PROGRAM, c.args);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), c.exitCode);
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), c.out);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), c.err);
    }
    QVERIFY(!fs::exists(profilePath())); // the program never started its life
}

// saveNow() writes, during the session, the same entries the exit writes, window entries included,
// and the program keeps running.
void QuarryAppTest::sessionSaveWritesWhatTheEndWouldWrite() {
    QuarryApp app(options());
    QVERIFY(app.start());
    runUntilClosed(app, [&] {
        click(app.mainWindow().preferencesWindow(), pid::MonthFirstButton);
        app.saveNow();
        QCOMPARE(entry("DateStyle"), "\1\0"s);
        for (const char* key : {"DLGMain", "WNDSearch", "WNDResults", "WNDSettings"}) {
            QVERIFY2(entry(key).has_value(), key);
        }
        // The program goes on running.
        QVERIFY(app.mainWindowObject().widget()->isVisible());
    });
    app.shutdown();
}

// F1 must show the panel of the page in front, whether focus is on the tab bar or on the page's
// background, and the priority panel once the priority heading has been clicked.
void QuarryAppTest::helpIsAboutThePageTheUserIsOn() {
    QuarryApp app(options());
    QVERIFY(app.start());
    gui::HelpInstance* help = gui::Application::instance().help();
    QVERIFY(help != nullptr); // the help library lies beside the test program
    MainWindow& main = app.mainWindow();
    QList<std::pair<QString, int>> shown;
    runUntilClosed(app, [&] {
        QWidget* frame = app.mainWindowObject().widget();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        auto* tabs = frame->findChild<QTabBar*>();
        // Presses F1 on whatever has focus and records where that was, together with the panel the
        // help instance now shows.
        const auto f1 = [&](const QString& where) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            shown.append({where, help->shownPanel()});
        };
        // Scans from near the bottom-right corner in 4-pixel steps for a point with no child
        // control, so the click lands on the page itself; a page covered by controls fails the
        // test.
        const auto clickEmptySpot = [&](gui::WindowObject& page) {
            QWidget* widget = page.widget();
            for (int y = widget->height() - 2; y > 0; y -= 4) {
                for (int x = widget->width() - 2; x > 0; x -= 4) {
                    if (widget->childAt(x, y) == nullptr) {
                        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(x, y));
                        return;
                    }
                }
            }
            QFAIL("the page has no empty spot");
        };
        for (const auto& [index, page] :
             {std::pair{MainWindow::ResultsPageIndex, &main.resultsWindow()},
              std::pair{MainWindow::PreferencesPageIndex, &main.preferencesWindow()},
              std::pair{MainWindow::SearchPageIndex, &main.searchWindow()}}) {
            main.notebook()->turnTo(main.pageId(index));
            // TabFocusReason puts focus on the tab bar the way keyboard navigation would.
            tabs->setFocus(Qt::TabFocusReason);
            f1("tab of " + QString::number(page->resourceId()));
            clickEmptySpot(*page);
            f1("background of " + QString::number(page->resourceId()));
        }
        main.notebook()->turnTo(main.pageId(MainWindow::PreferencesPageIndex));
        QTest::mouseClick(main.preferencesWindow().controlWidget(pid::PriorityHeading),
                          Qt::LeftButton);
        f1("priority heading");
    });
    app.shutdown();
    // Builds the same labels f1 was given, from the pages' resource ids.
    const auto on = [](const char* where, int window) { return where + QString::number(window); };
    const QList<std::pair<QString, int>> expected{
        {on("tab of ", ids::results::Dialog), ids::help::ResultsPagePanel},
        {on("background of ", ids::results::Dialog), ids::help::ResultsPagePanel},
        {on("tab of ", ids::preferences::Dialog), ids::help::PreferencesPagePanel},
        {on("background of ", ids::preferences::Dialog), ids::help::PreferencesPagePanel},
        {on("tab of ", ids::search::Dialog), ids::help::SearchPagePanel},
        {on("background of ", ids::search::Dialog), ids::help::SearchPagePanel},
        {"priority heading", ids::help::PriorityPanel}};
    QCOMPARE(shown, expected);
}

// From the focus each page starts with, Tab is pressed until focus returns to it. Every stop must
// be visible, must be a control with an id or the tab bar, and must have an accessible name.
void QuarryAppTest::tabStopsAreVisibleControlsOnly() {
    QuarryApp app(options());
    QVERIFY(app.start());
    MainWindow& main = app.mainWindow();
    QStringList wrong;
    runUntilClosed(app, [&] {
        QWidget* frame = app.mainWindowObject().widget();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        for (const auto index : {MainWindow::SearchPageIndex, MainWindow::ResultsPageIndex,
                                 MainWindow::PreferencesPageIndex}) {
            main.notebook()->turnTo(main.pageId(index));
            gui::WindowObject* page = main.notebook()->pageWindow(main.pageId(index));
            QWidget* start = QApplication::focusWidget();
            QVERIFY(start != nullptr);
            QWidget* stop = start;
            // At most 60 presses, so a chain that never returns still ends, and the check after
            // the loop then fails.
            for (int step = 0; step < 60; ++step) {
                const int id = page->controlIdOf(stop);
                const bool tabs = qobject_cast<QTabBar*>(stop) != nullptr;
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(stop);
                const QString name =
                    accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
                // Each wrong stop is recorded with its page, class, name and id, and the walk goes
                // on rather than stopping at the first.
                if (!stop->isVisible() || (id == 0 && !tabs) || name.isEmpty()) {
                    wrong << QStringLiteral("page %1: %2 \"%3\" id %4")
                                 .arg(page->resourceId())
                                 .arg(stop->metaObject()->className(), name)
                                 .arg(id);
                }
                QTest::keyClick(stop, Qt::Key_Tab);
                stop = QApplication::focusWidget();
                if (stop == start) {
                    break;
                }
            }
            QVERIFY(stop == start); // Tab comes round again
        }
    });
    app.shutdown();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// Alt with a letter must act on the current page first and turn the notebook only when no control
// there uses that letter. When two controls share a letter, each press moves focus between them
// without pressing either; a letter used by one control presses it.
void QuarryAppTest::aLetterUsedOnThePageNeverTurnsTheNotebook() {
    ProfileStore profile(profilePath());
    // Two values stored before start: EditorMultiFile on, and ThreadPriority 0, so that pressing
    // Regular visibly changes it to 1.
    QCOMPARE(profile.write("QRY14", "EditorMultiFile", "\1\0"s), 0);
    QCOMPARE(profile.write("QRY14", "ThreadPriority", "\0\0"s), 0); // Idle Time
    QuarryApp app(options());
    QVERIFY(app.start());
    MainWindow& main = app.mainWindow();
    gui::WindowObject& preferences = main.preferencesWindow();
    gui::WindowObject& search = main.searchWindow();
    QList<int> focused;
    int topAfterLetters = 0;
    int topAfterR = 0;
    const int preferencesId = main.pageId(MainWindow::PreferencesPageIndex);
    const int resultsId = main.pageId(MainWindow::ResultsPageIndex);
    std::int16_t priority = -1;
    runUntilClosed(app, [&] {
        QVERIFY(QTest::qWaitForWindowActive(app.mainWindowObject().widget()));
        // Sends Alt and the letter to the focused widget and records the id, on `page`, of the
        // control focused afterwards.
        const auto alt = [&](char letter, gui::WindowObject& page) {
            QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
            focused.append(page.controlIdOf(QApplication::focusWidget()));
        };
        main.notebook()->turnTo(main.pageId(MainWindow::PreferencesPageIndex));
        // "Command Line ~Suffix" and "~Suffix per File" share S with the "~Search" tab,
        // "~Regular" shares R with "~Results".
        alt('s', preferences);
        alt('s', preferences);
        alt('s', preferences);
        alt('p', preferences);
        alt('r', preferences); // the only R on the page: it presses "~Regular"
        // The result of the wait is ignored; the comparison of priority after the run reports a
        // wrong value.
        static_cast<void>(
            QTest::qWaitFor([&] { return app.state().settings.ThreadPriority == 1; }, 1000));
        priority = app.state().settings.ThreadPriority;
        topAfterLetters = main.notebook()->topPage();
        main.notebook()->turnTo(main.pageId(MainWindow::SearchPageIndex));
        // "A~dd..." and "~Delete" share D: each press moves, none presses.
        alt('d', search);
        alt('d', search);
        alt('r', search); // no control of the Search page has R: the tab turns
        topAfterR = main.notebook()->topPage();
    });
    app.shutdown();
    // Which of two controls sharing a letter comes first is Qt's choice; each press
    // moves to the other one.
    QCOMPARE(focused.size(), 8);
    // Eight presses in all, five on Preferences and three on Search. The first two S presses visit
    // both S controls, and the third comes back to the first.
    QCOMPARE((QSet<int>{focused[0], focused[1]}),
             (QSet<int>{pid::SuffixField, pid::SuffixPerFileBox}));
    QCOMPARE(focused[2], focused[0]);
    // Either of the two P controls may take focus.
    QVERIFY(focused[3] == pid::PrefixField || focused[3] == pid::PrefixPerFileBox);
    QCOMPARE(focused[4], pid::RegularButton);
    QCOMPARE((QSet<int>{focused[5], focused[6]}), (QSet<int>{sid::AddButton, sid::DeleteButton}));
    // None of the letters turned the notebook away from Preferences.
    QCOMPARE(topAfterLetters, preferencesId);
    QCOMPARE(priority, std::int16_t{1});
    // R, which no control on Search uses, turns the notebook to the Results tab.
    QCOMPARE(topAfterR, resultsId);
    QVERIFY(boxes_.empty());
}

// Shrinks the frame toward 40 by 40. The frame must stop at a larger minimum size at which every
// control of every page is still whole.
void QuarryAppTest::noControlIsEverCutOff() {
    QuarryApp app(options());
    QVERIFY(app.start());
    MainWindow& main = app.mainWindow();
    QStringList cut;
    runUntilClosed(app, [&] {
        QWidget* frame = app.mainWindowObject().widget();
        frame->resize(40, 40);
        // The frame did not take the asked size, so it has a minimum of its own.
        QVERIFY(frame->width() > 40 && frame->height() > 40);
        for (const auto index : {MainWindow::SearchPageIndex, MainWindow::ResultsPageIndex,
                                 MainWindow::PreferencesPageIndex}) {
            main.notebook()->turnTo(main.pageId(index));
            QApplication::processEvents();
            gui::WindowObject* page = main.notebook()->pageWindow(main.pageId(index));
            const QRect area = page->widget()->rect();
            for (const QWidget* control : page->widget()->findChildren<QWidget*>()) {
                // Only direct children with a control id that would be shown are counted; nested
                // widgets and hidden controls are skipped.
                const int id = page->controlIdOf(control);
                if (id != 0 && control->parentWidget() == page->widget() &&
                    control->isVisibleTo(page->widget()) && !area.contains(control->geometry())) {
                    cut << QStringLiteral("page %1 control %2").arg(page->resourceId()).arg(id);
                }
            }
            // The page itself is whole inside the frame.
            const QRect inFrame(page->widget()->mapTo(frame, QPoint(0, 0)), area.size());
            if (!frame->rect().contains(inFrame)) {
                cut << QStringLiteral("page %1").arg(page->resourceId());
            }
        }
    });
    app.shutdown();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

namespace {

/// The layout faults of `window` (test::layoutFaults()), each line led by `where`.
void addFaults(QStringList& faults, const QString& where, const gui::WindowObject& window) {
    for (const std::string& fault : test::layoutFaults(window)) {
        faults << where + QStringLiteral(": ") + QString::fromStdString(fault);
    }
}

} // namespace

// Each shipped catalogue in the window as the user meets it: the pages with their own
// layouts, at the first start's size and shrunk as far as they go, and every dialog.
void QuarryAppTest::everyWindowFitsInEveryShippedLanguage() {
    // Faults from all languages are collected and reported together at the end.
    QStringList faults;
    // Every file in the translations folder is loaded as a catalogue. Each one is installed before
    // its app starts and removed after the app ends.
    for (const auto& file : fs::directory_iterator(QUARRY_DATA_DIR "/translations")) {
        QTranslator catalogue;
        QVERIFY(catalogue.load(QString::fromStdString(file.path().string())));
        QCoreApplication::installTranslator(&catalogue);
        resources::catalogueChanged();
        // The file name without its extension labels each fault.
        const QString language = QString::fromStdString(file.path().stem().string());
        QuarryApp app(options());
        QVERIFY(app.start());
        MainWindow& main = app.mainWindow();
        runUntilClosed(app, [&] {
            QWidget* frame = app.mainWindowObject().widget();
            // The list is built before the first resize, so it holds the first start's size and
            // then 40 by 40, which shrinks the frame as far as it goes.
            for (const QSize size : {frame->size(), QSize(40, 40)}) {
                frame->resize(size);
                for (const auto index : {MainWindow::SearchPageIndex, MainWindow::ResultsPageIndex,
                                         MainWindow::PreferencesPageIndex}) {
                    main.notebook()->turnTo(main.pageId(index));
                    QApplication::processEvents();
                    const gui::WindowObject* page = main.notebook()->pageWindow(main.pageId(index));
                    addFaults(faults,
                              QStringLiteral("%1 page %2").arg(language).arg(page->resourceId()),
                              *page);
                }
            }
            // Only templates of the Dialog kind are loaded. Each one gets a plain WindowProcedure,
            // is checked and is unloaded again.
            for (const resources::DialogTemplate& dialog : resources::allDialogs()) {
                if (dialog.kind != gui::WindowKind::Dialog) {
                    continue;
                }
                gui::WindowProcedure plain;
                gui::WindowObject window(dialog.id, dialog.kind, plain);
                QVERIFY(window.load());
                addFaults(faults, QStringLiteral("%1 dialog %2").arg(language).arg(dialog.id),
                          window);
                window.unload();
            }
        });
        app.shutdown();
        QCoreApplication::removeTranslator(&catalogue);
        resources::catalogueChanged();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

} // namespace quarry

// Creates the QApplication and runs every private slot of the class, with init() and cleanup()
// around each one.
QTEST_MAIN(quarry::QuarryAppTest)
#include "QuarryAppTest.moc"
