#include "app/QuarryApp.h"

#include "app/MainWindow.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Notebook.h"
#include "platform/gui/WindowObject.h"
#include "platform/profile/ProfileStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace quarry {

namespace fs = std::filesystem;
using namespace std::string_literals;

class QuarryAppTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyProfileGetsEveryEntryAtExit();
    void oddStoredEntriesAreReadAsTheirRulesSay();
    void preferenceChangedOnThePageSurvivesARestart();
    void windowComesBackWhereItWasLeft();
    void notebookHoldsThePagesInOrder();
    void notebookFollowsTheClientArea();
    void aboutDialogClosesOnlyWithOk();
    void dateStyleChoiceRedrawsTheSearchDate();
    void mainWindowLoadFailureStillSavesTheSettings();
    void corruptProfileMeansDefaults();
    void unwritableProfileIsIgnored();

private:
    fs::path profilePath() const { return dir_ / "quarry" / "profile.ini"; }
    std::optional<std::string> entry(std::string_view key) const {
        return ProfileStore(profilePath()).read("QRY14", key);
    }
    static StartOptions options();
    /// Runs the main window of a started `app`, does `whileOpen` in it, then closes it.
    static void runUntilClosed(QuarryApp& app, const std::function<void()>& whileOpen = {});

    fs::path dir_;
    std::vector<gui::MessageRequest> boxes_;
};

namespace {

QAbstractButton* buttonWidget(gui::WindowObject& window, int id) {
    return qobject_cast<QAbstractButton*>(window.controlWidget(id));
}

void click(gui::WindowObject& window, int id) {
    QAbstractButton* button = buttonWidget(window, id);
    QVERIFY(button != nullptr);
    button->click();
}

int checkState(gui::WindowObject& window, int id) {
    return gui::ControlRef(window, id, gui::ButtonClass).checkState();
}

} // namespace

StartOptions QuarryAppTest::options() {
    StartOptions options; // the profile path follows XDG_CONFIG_HOME
    options.defaultEditor = [] { return "E.EXE"s; };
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
    QTimer::singleShot(0, [&] {
        if (whileOpen) {
            whileOpen();
        }
        app.mainWindowObject().widget()->close();
    });
    app.run();
}

void QuarryAppTest::init() {
    std::string pattern = (fs::temp_directory_path() / "quarry-app-XXXXXX").string();
    QVERIFY(::mkdtemp(pattern.data()) != nullptr);
    dir_ = pattern;
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    boxes_.clear();
    gui::setMessagePresenter([this](const gui::MessageRequest& request) {
        boxes_.push_back(request);
        return gui::MessageResult::Cancel;
    });
}

void QuarryAppTest::cleanup() {
    gui::setMessagePresenter({});
    fs::remove_all(dir_);
}

void QuarryAppTest::emptyProfileGetsEveryEntryAtExit() {
    QuarryApp app(options());
    QVERIFY(app.start());
    QCOMPARE(app.state().settings.priorityClass, PriorityClass::Regular);
    runUntilClosed(app);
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
    for (const char* key : {"DLGMain", "WNDSearch", "WNDResults", "WNDSettings"}) {
        QVERIFY2(entry(key).value_or("").size() > 0, key);
    }
    QVERIFY(boxes_.empty());
}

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
    QCOMPARE(checkState(preferences, 3063), 1);
    QCOMPARE(gui::ControlRef(preferences, 3065, gui::EntryFieldClass).text(), "vim"s);
    for (const int id : {3075, 3076, 3077}) {
        QCOMPARE(checkState(preferences, id), 0);
    }
    runUntilClosed(app);
    app.shutdown();

    QCOMPARE(entry("SkipNetDrvs"), "\1\0"s);
    QCOMPARE(entry("ThreadPriority"), "\7\0"s);
    QCOMPARE(entry("Editor"), "vim\0"s);
}

void QuarryAppTest::preferenceChangedOnThePageSurvivesARestart() {
    {
        QuarryApp app(options());
        QVERIFY(app.start());
        runUntilClosed(app, [&] {
            auto& preferences = app.mainWindow().preferencesWindow();
            click(preferences, 3062);
            click(preferences, 3080);
            QTest::keyClicks(preferences.controlWidget(3069), "--new");
        });
        app.shutdown();
    }
    QuarryApp app(options());
    QVERIFY(app.start());
    QCOMPARE(app.state().settings.SkipCDDrvs, 1);
    QCOMPARE(app.state().settings.DateStyle, 1);
    QCOMPARE(app.state().settings.EditorPrefix, "--new"s);
    auto& preferences = app.mainWindow().preferencesWindow();
    QCOMPARE(checkState(preferences, 3062), 1);
    QCOMPARE(checkState(preferences, 3080), 1);
    QCOMPARE(checkState(preferences, 3079), 0);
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
            left = frame->geometry();
        });
        app.shutdown();
    }
    QCOMPARE(left.size(), QSize(820, 560));
    QuarryApp app(options());
    QVERIFY(app.start());
    QRect restored;
    runUntilClosed(app, [&] { restored = app.mainWindowObject().widget()->geometry(); });
    app.shutdown();
    QCOMPARE(restored, left);
}

void QuarryAppTest::notebookHoldsThePagesInOrder() {
    QuarryApp app(options());
    QVERIFY(app.start());
    MainWindow& main = app.mainWindow();
    gui::Notebook* notebook = main.notebook();
    QVERIFY(notebook != nullptr);
    const std::vector<int> ids{main.pageId(MainWindow::SearchPageIndex),
                               main.pageId(MainWindow::ResultsPageIndex),
                               main.pageId(MainWindow::PreferencesPageIndex)};
    QCOMPARE(notebook->pageIds(), ids);
    QCOMPARE(notebook->tabText(ids[0]), "~Search"s);
    QCOMPARE(notebook->tabText(ids[1]), "~Results"s);
    QCOMPARE(notebook->tabText(ids[2]), "~Preferences"s);
    QCOMPARE(notebook->pageWindow(ids[0]), &main.searchWindow());
    QCOMPARE(notebook->pageWindow(ids[1]), &main.resultsWindow());
    QCOMPARE(notebook->pageWindow(ids[2]), &main.preferencesWindow());
    QCOMPARE(app.mainWindowObject().title(), "Quarry 1.4"s);
    app.shutdown();
}

void QuarryAppTest::notebookFollowsTheClientArea() {
    QuarryApp app(options());
    QVERIFY(app.start());
    QSize notebookSize;
    QSize clientSize;
    runUntilClosed(app, [&] {
        gui::WindowObject& frame = app.mainWindowObject();
        frame.widget()->resize(900, 640);
        QApplication::processEvents();
        gui::ControlRef notebook(frame, MainWindow::NotebookId, gui::NotebookClass);
        notebookSize = {notebook.width(), notebook.height()};
        clientSize = {frame.clientWidth(), frame.clientHeight()};
    });
    app.shutdown();
    QVERIFY(clientSize.width() >= 900 - 40);
    QCOMPARE(notebookSize, clientSize);
}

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
        aboutEnabled.push_back(buttonWidget(search, 3043)->isEnabled());
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) {
                return;
            }
            gui::WindowObject* about = gui::WindowObject::containing(dialog);
            aboutEnabled.push_back(buttonWidget(search, 3043)->isEnabled());
            title = dialog->windowTitle();
            version =
                QString::fromStdString(gui::ControlRef(*about, 3046, gui::StaticClass).text());
            QTest::keyClick(dialog, Qt::Key_Escape);
            openAfterEscape = dialog->isVisible();
            dialog->close();
            openAfterClose = dialog->isVisible();
            click(*about, 1);
        });
        click(search, 3043); // returns when the dialog is gone
        aboutEnabled.push_back(buttonWidget(search, 3043)->isEnabled());
    });
    app.shutdown();
    QCOMPARE(aboutEnabled, (std::vector<bool>{true, false, true}));
    QVERIFY(openAfterEscape);
    QVERIFY(openAfterClose);
    QCOMPARE(title, QStringLiteral("About Quarry"));
    QCOMPARE(version, QStringLiteral("Quarry 1.4"));
}

void QuarryAppTest::dateStyleChoiceRedrawsTheSearchDate() {
    QuarryApp app(options()); // the clock says 24 December
    QVERIFY(app.start());
    gui::WindowObject& search = app.mainWindow().searchWindow();
    gui::WindowObject& preferences = app.mainWindow().preferencesWindow();
    const auto spinState = [&](int id) {
        gui::ControlRef spin(search, id, gui::SpinButtonClass);
        return std::array{spin.value(), spin.lowerLimit(), spin.upperLimit()};
    };
    using Spin = std::array<std::int64_t, 3>;
    QCOMPARE(spinState(3007), (Spin{24, 1, 31}));
    QCOMPARE(spinState(3009), (Spin{12, 1, 12}));
    QCOMPARE(gui::ControlRef(search, 3007, gui::SpinButtonClass).accessibleName(), "Day"s);
    click(preferences, 3080);
    QCOMPARE(spinState(3007), (Spin{12, 1, 12}));
    QCOMPARE(spinState(3009), (Spin{24, 1, 31}));
    // A screen reader calls each field by what it holds now.
    QCOMPARE(gui::ControlRef(search, 3007, gui::SpinButtonClass).accessibleName(), "Month"s);
    QCOMPARE(gui::ControlRef(search, 3009, gui::SpinButtonClass).accessibleName(), "Day"s);
    click(preferences, 3079);
    QCOMPARE(spinState(3007), (Spin{24, 1, 31}));
    QCOMPARE(spinState(3009), (Spin{12, 1, 12}));
    app.shutdown();
}

void QuarryAppTest::mainWindowLoadFailureStillSavesTheSettings() {
    QCOMPARE(ProfileStore(profilePath()).write("QRY14", "DateStyle", "\1\0"s), 0);
    StartOptions broken = options();
    broken.mainWindowId = 4242;
    QuarryApp app(broken);
    QVERIFY(!app.start());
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

void QuarryAppTest::unwritableProfileIsIgnored() {
    fs::create_directories(profilePath()); // a folder where the file should be
    QuarryApp app(options());
    QVERIFY(app.start());
    runUntilClosed(app);
    QCOMPARE(app.shutdown(), 0);
    QVERIFY(fs::is_directory(profilePath()));
    QVERIFY(boxes_.empty());
}

} // namespace quarry

QTEST_MAIN(quarry::QuarryAppTest)
#include "QuarryAppTest.moc"
