#include "platform/gui/HelpInstance.h"

#include "tests/platform/gui/KitTestSupport.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

using test::DataFolder;
using test::RecordingProcedure;

constexpr const char* library = "[5005] Path entry\nType a folder.\n"
                                "[5012] Search page\nDescribe the files.\n"
                                "[5014] Preferences\nChanges apply at once.\n"
                                "[5023] Editor\nThe program that edits files.\n";

class HelpInstanceTest : public testing::Test {
protected:
    void TearDown() override { Application::instance().destroyHelp(); }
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

TEST_F(HelpInstanceTest, WithoutTheLibraryThereIsNoHelpAndNoError) {
    test::MessageCapture boxes;
    EXPECT_FALSE(Application::instance().createHelp(4000));
    EXPECT_EQ(Application::instance().help(), nullptr);
    RecordingProcedure events;
    WindowObject page(3059, WindowKind::Dialog, events);
    ASSERT_TRUE(page.loadAsPage());
    static_cast<QAbstractButton*>(page.controlWidget(3081))->click();
    pressF1(page, 3065);
    EXPECT_EQ(events.count("help 3081"), 1);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(HelpInstanceTest, TablesGiveTheControlsPanelElseTheWindowsExtendedPanel) {
    folder.write("QRY14.hlp", library);
    ASSERT_TRUE(Application::instance().createHelp(4000));
    const HelpInstance& help = *Application::instance().help();
    EXPECT_EQ(help.panelFor(3002, 3034), 5005);
    EXPECT_EQ(help.panelFor(3002, 3035), 5007);
    EXPECT_EQ(help.panelFor(3002, 0), 5012);
    EXPECT_EQ(help.panelFor(3059, 4242), 5014);
    EXPECT_EQ(help.panelFor(3045, 1), 0);
    EXPECT_EQ(help.panelFor(1234, 1), 0);
    EXPECT_FALSE(HelpInstance::create(4999, HelpLibrary::parse(library)));
}

TEST_F(HelpInstanceTest, F1AndHelpButtonsShowTheirPanelInOneHelpWindow) {
    folder.write("QRY14.hlp", library);
    ASSERT_TRUE(Application::instance().createHelp(4000));
    HelpInstance& help = *Application::instance().help();
    RecordingProcedure events;
    WindowObject page(3059, WindowKind::Dialog, events);
    ASSERT_TRUE(page.loadAsPage());

    pressF1(page, 3065);
    EXPECT_EQ(events.count("help 3065"), 1);
    EXPECT_EQ(help.shownPanel(), 5023);
    QDialog* window = help.helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Quarry");
    EXPECT_TRUE(window->findChild<QTextBrowser*>()->toPlainText().contains(
        "The program that edits files."));

    static_cast<QAbstractButton*>(page.controlWidget(3081))->click();
    EXPECT_EQ(help.shownPanel(), 5014);
    EXPECT_EQ(help.helpWindow(), window);
    // A panel the library lacks leaves the window as it was.
    EXPECT_FALSE(help.showPanel(5007));
    EXPECT_EQ(help.shownPanel(), 5014);
}

TEST_F(HelpInstanceTest, AnEmptyHelpEntryMeansNoHelpNotTheOwners) {
    folder.write("QRY14.hlp", library);
    ASSERT_TRUE(Application::instance().createHelp(4000));
    HelpInstance& help = *Application::instance().help();
    RecordingProcedure events;
    WindowObject page(3002, WindowKind::Dialog, events);
    WindowObject about(3045, WindowKind::Dialog, events);
    ASSERT_TRUE(page.loadAsPage());
    ASSERT_TRUE(about.load(&page));
    EXPECT_FALSE(help.showHelpFor(about, 1));
    EXPECT_EQ(help.helpWindow(), nullptr);
    EXPECT_TRUE(help.showHelpFor(page, 3034));
    EXPECT_EQ(help.shownPanel(), 5005);
}

} // namespace
} // namespace quarry::gui
