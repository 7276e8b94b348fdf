/*
 * Tests the help instance, which maps a window and a control to a panel through help tables and
 * shows that panel from the text library QRY14.hlp in a test data folder. Each test writes the
 * library, creates help through the Application singleton, then triggers it by F1, by a help
 * button or by direct calls. When help cannot be shown, one warning box appears and no help window
 * is made.
 */
#include "platform/gui/HelpInstance.h"

#include "resources/ControlIds.h"
#include "tests/platform/gui/KitTestSupport.h"

#include <filesystem>
#include <optional>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

namespace sid = ids::search;
namespace pid = ids::preferences;

using test::DataFolder;
using test::RecordingProcedure;

// Each panel is a "[number] title" line followed by its text.
constexpr const char* library = "[5005] Path entry\nType a folder.\n"
                                "[5012] Search page\nDescribe the files.\n"
                                "[5014] Preferences\nChanges apply at once.\n"
                                "[5022] Start\nWhat happens at start.\n"
                                "[5023] Editor\nThe program that edits files.\n";

class HelpInstanceTest : public testing::Test {
protected:
    // The Application singleton holds the help instance, so it is destroyed after each test so
    // that the next test does not reuse it.
    void TearDown() override { Application::instance().destroyHelp(); }
    // F1 reaches the focused control only while the window is shown and active, and the window is
    // hidden again afterwards.
    void pressF1(WindowObject& window, int controlId) {
        window.widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.widget()));
        QWidget* control = window.controlWidget(controlId);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        window.widget()->hide();
    }

    DataFolder folder;
};

// Help asked for without a help library says in a box that there is none, and why;
// a library without the panel asked for names the panel.
TEST_F(HelpInstanceTest, WithoutTheLibraryHelpSaysSoInABox) {
    const std::string missing = "the help library " + folder.path() + "/QRY14.hlp is missing";
    const struct Case {
        const char* name;
        std::optional<std::string> library;
        std::string problem;
        std::string text;
    } cases[] = {
        {"missing", std::nullopt, missing, "Help is not available: " + missing + "."},
        {"no panels", "# only a comment\n",
         "the help library " + folder.path() + "/QRY14.hlp is damaged (it holds no help panels)",
         "Help is not available: the help library " + folder.path() +
             "/QRY14.hlp is damaged (it holds no help panels)."},
        {"panel lacking", "[5005] Path entry\nType a folder.\n", "",
         "Help is not available: the help library lacks panel 5014."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed every round so the missing case really has no library, and no case
        // sees the file of an earlier one.
        std::filesystem::remove(folder.path() + "/QRY14.hlp");
        if (c.library) {
            folder.write("QRY14.hlp", *c.library);
        }
        test::MessageCapture boxes;
        // createHelp succeeds even with a missing or damaged library. The problem is stored and
        // shown once help is first asked for.
        ASSERT_TRUE(Application::instance().createHelp(ids::main_window::HelpTable));
        // A library that lacks only some panels reports no problem here. The lack shows up only
        // when panel 5014 is requested.
        EXPECT_EQ(Application::instance().help()->libraryProblem(), c.problem);
        RecordingProcedure events;
        WindowObject page(pid::Dialog, WindowKind::Dialog, events);
        ASSERT_TRUE(page.loadAsPage());
        static_cast<QAbstractButton*>(page.controlWidget(pid::HelpButton))->click();
        ASSERT_EQ(boxes.boxes.size(), 1U);
        EXPECT_EQ(boxes.boxes[0].text, c.text);
        EXPECT_EQ(boxes.boxes[0].style, unsigned{MessageOk | MessageWarning | MessageMovable});
        // A failure shows the box instead and creates no help window.
        EXPECT_EQ(Application::instance().help()->helpWindow(), nullptr);
        Application::instance().destroyHelp();
    }
}

TEST_F(HelpInstanceTest, TablesGiveTheControlsPanelElseTheWindowsExtendedPanel) {
    folder.write("QRY14.hlp", library);
    ASSERT_TRUE(Application::instance().createHelp(ids::main_window::HelpTable));
    const HelpInstance& help = *Application::instance().help();
    // A control's own entry wins. Control 0 and the unknown 4242 fall back to the window's panel,
    // About's OK gives 0, and an unknown window gives 0.
    EXPECT_EQ(help.panelFor(sid::Dialog, sid::PathField), ids::help::PathToAddPanel);
    EXPECT_EQ(help.panelFor(sid::Dialog, sid::AddButton), ids::help::AddPanel);
    EXPECT_EQ(help.panelFor(sid::Dialog, 0), ids::help::SearchPagePanel);
    EXPECT_EQ(help.panelFor(pid::Dialog, 4242), ids::help::PreferencesPagePanel);
    EXPECT_EQ(help.panelFor(ids::about::Dialog, ids::about::OkButton), 0);
    EXPECT_EQ(help.panelFor(1234, 1), 0);
    // create yields nothing for table id 4999.
    EXPECT_FALSE(HelpInstance::create(4999, HelpLibrary::parse(library)));
}

TEST_F(HelpInstanceTest, F1AndHelpButtonsShowTheirPanelInOneHelpWindow) {
    folder.write("QRY14.hlp", library);
    ASSERT_TRUE(Application::instance().createHelp(ids::main_window::HelpTable));
    HelpInstance& help = *Application::instance().help();
    RecordingProcedure events;
    WindowObject page(pid::Dialog, WindowKind::Dialog, events);
    ASSERT_TRUE(page.loadAsPage());

    // F1 on the editor field reports one help event and shows the editor panel in a window titled
    // "Quarry".
    pressF1(page, pid::EditorField);
    EXPECT_EQ(events.count("help 3065"), 1);
    EXPECT_EQ(help.shownPanel(), ids::help::EditorPanel);
    QDialog* window = help.helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Quarry");
    EXPECT_TRUE(window->findChild<QTextBrowser*>()->toPlainText().contains(
        "The program that edits files."));

    static_cast<QAbstractButton*>(page.controlWidget(pid::HelpButton))->click();
    EXPECT_EQ(help.shownPanel(), ids::help::PreferencesPagePanel);
    // The help button reuses the same window and shows only a different panel.
    EXPECT_EQ(help.helpWindow(), window);
    // A panel the library lacks leaves the window as it was.
    EXPECT_FALSE(help.showPanel(ids::help::AddPanel));
    EXPECT_EQ(help.shownPanel(), ids::help::PreferencesPagePanel);
}

TEST_F(HelpInstanceTest, AnEmptyHelpEntryMeansNoHelpNotTheOwners) {
    folder.write("QRY14.hlp", library);
    ASSERT_TRUE(Application::instance().createHelp(ids::main_window::HelpTable));
    HelpInstance& help = *Application::instance().help();
    RecordingProcedure events;
    WindowObject page(sid::Dialog, WindowKind::Dialog, events);
    WindowObject about(ids::about::Dialog, WindowKind::Dialog, events);
    ASSERT_TRUE(page.loadAsPage());
    ASSERT_TRUE(about.load(&page));
    // About's entry of 0 means that no help exists. showHelpFor returns false rather than falling
    // back to the page that owns About.
    EXPECT_FALSE(help.showHelpFor(about, 1));
    EXPECT_EQ(help.helpWindow(), nullptr);
    EXPECT_TRUE(help.showHelpFor(page, sid::PathField));
    EXPECT_EQ(help.shownPanel(), ids::help::PathToAddPanel);
}

TEST_F(HelpInstanceTest, F1IsAboutThePlaceClickedUntilTheFocusMoves) {
    folder.write("QRY14.hlp", library);
    ASSERT_TRUE(Application::instance().createHelp(ids::main_window::HelpTable));
    HelpInstance& help = *Application::instance().help();
    RecordingProcedure events;
    WindowObject page(pid::Dialog, WindowKind::Dialog, events);
    ASSERT_TRUE(page.loadAsPage());
    page.widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.widget()));
    // The spot lies near the top-right corner, and the assertion confirms that no child covers it.
    const QPoint emptySpot(page.widget()->width() - 3, 3);
    ASSERT_EQ(page.widget()->childAt(emptySpot), nullptr);
    const auto f1 = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        return help.shownPanel();
    };

    page.controlWidget(pid::EditorField)->setFocus();
    // Clicking a label, which takes no focus, still makes F1 about the label rather than the
    // focused editor.
    QTest::mouseClick(page.controlWidget(pid::StartHeading),
                      Qt::LeftButton); // a label takes no focus
    EXPECT_EQ(f1(), ids::help::StartParametersPanel);
    // A click on empty space makes F1 name the page's panel, though the focus stays on the editor.
    QTest::mouseClick(page.widget(), Qt::LeftButton, {}, emptySpot);
    EXPECT_EQ(f1(), ids::help::PreferencesPagePanel);
    EXPECT_EQ(QApplication::focusWidget(), page.controlWidget(pid::EditorField));
    QTest::keyClick(page.controlWidget(pid::EditorField), Qt::Key_Backtab); // to pid::DontAskBox
    EXPECT_EQ(f1(), ids::help::StartParametersPanel);
    QTest::mouseClick(page.widget(), Qt::LeftButton, {}, emptySpot);
    // A real move of focus overrides the earlier click, so F1 follows the editor again.
    page.controlWidget(pid::EditorField)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f1(), ids::help::EditorPanel);
    page.widget()->hide();
}

/// Counts the times a window was blocked by a modal one.
class BlockedCount : public QObject {
public:
    int count = 0;
    // Qt sends WindowBlocked to a window when a modal window blocks it. Returning false lets the
    // event carry on.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count += event->type() == QEvent::WindowBlocked ? 1 : 0;
        return false;
    }
};

// While About runs modally over the frame, the frame is blocked but the help window is not.
TEST_F(HelpInstanceTest, TheHelpWindowStaysUsableWhileADialogRunsModally) {
    folder.write("QRY14.hlp", library);
    ASSERT_TRUE(Application::instance().createHelp(ids::main_window::HelpTable));
    HelpInstance& help = *Application::instance().help();
    RecordingProcedure events;
    WindowObject frame(ids::main_window::Frame, WindowKind::Frame, events);
    WindowObject about(ids::about::Dialog, WindowKind::Dialog, events);
    ASSERT_TRUE(frame.load());
    frame.widget()->show();
    ASSERT_TRUE(help.showPanel(ids::help::SearchPagePanel));
    BlockedCount helpBlocked;
    BlockedCount frameBlocked;
    help.helpWindow()->installEventFilter(&helpBlocked);
    frame.widget()->installEventFilter(&frameBlocked);
    ASSERT_TRUE(about.load(&frame));
    bool helpShown = true;
    // The single shot is queued on the event loop, so it runs inside about.process(), and
    // about.dismiss(1) is what lets process return.
    QTimer::singleShot(0, [&] {
        // About has no help of its own: F1 there shows nothing new.
        help.helpWindow()->hide();
        QTest::keyClick(about.controlWidget(1), Qt::Key_F1);
        helpShown = help.helpWindow()->isVisible();
        about.dismiss(1);
    });
    about.process();
    EXPECT_FALSE(helpShown);
    // One help record for id 1 shows that F1 reached About's procedure even though no panel
    // appeared.
    EXPECT_EQ(events.count("help 1"), 1);
    EXPECT_EQ(helpBlocked.count, 0);
    EXPECT_GE(frameBlocked.count, 1);
    frame.widget()->hide();
}

} // namespace
} // namespace quarry::gui
