/*
 * Checks Notebook on the main frame's notebook, with the program's three pages inserted by the
 * fixture. Each page is a WindowObject with its own RecordingProcedure, so tests can check
 * activation per page. The tests cover page ids and tab texts, a tab letter giving way to one used
 * on the top page, a status line per page that elides long texts, and sizing of the page turned
 * to.
 */
#include "platform/gui/Notebook.h"

#include "platform/gui/ControlRef.h"
#include "resources/ControlIds.h"
#include "tests/platform/gui/KitTestSupport.h"

#include <set>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

using test::RecordingProcedure;

/// The main frame with the three pages in its notebook, as the program builds it.
class NotebookTest : public testing::Test {
protected:
    // The frame loads first; each page then loads as a page of that frame.
    void SetUp() override {
        ASSERT_TRUE(frame.load());
        notebook = frame.notebook(ids::main_window::Notebook);
        ASSERT_NE(notebook, nullptr);
        // Tab texts use template markup with '~'; insertPage returns each page's id, and ids keeps
        // them in tab order.
        for (auto& [page, tab] : {std::pair{&search, "~Search"}, std::pair{&results, "~Results"},
                                  std::pair{&preferences, "~Preferences"}}) {
            ASSERT_TRUE(page->loadAsPage(&frame));
            ids.push_back(notebook->insertPage(*page, tab));
        }
    }
    // The status label is found by its object name among the children of the widget that holds the
    // page's widget.
    QLabel* statusLine(int pageId) {
        return notebook->pageWindow(pageId)->widget()->parentWidget()->findChild<QLabel*>(
            "status-line");
    }

    // The procedures are declared before the windows that hold references to them. Members are
    // destroyed in reverse order, so the windows go first and the procedures outlive them.
    RecordingProcedure frameEvents, searchEvents, resultsEvents, preferencesEvents;
    WindowObject frame{ids::main_window::Frame, WindowKind::Frame, frameEvents};
    WindowObject search{ids::search::Dialog, WindowKind::Dialog, searchEvents};
    WindowObject results{ids::results::Dialog, WindowKind::Dialog, resultsEvents};
    WindowObject preferences{ids::preferences::Dialog, WindowKind::Dialog, preferencesEvents};
    // Set in SetUp once the frame has loaded.
    Notebook* notebook = nullptr;
    std::vector<int> ids;
};

TEST_F(NotebookTest, PagesKeepTheirOrderIdsAndTabTexts) {
    EXPECT_EQ(notebook->pageIds(), ids);
    // Insertion gives three distinct ids.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3U);
    EXPECT_EQ(notebook->tabText(ids[1]), "~Results");
    auto* tabs = notebook->findChild<QTabWidget*>();
    // The QTabWidget shows Qt markup, with '~' turned into '&'.
    EXPECT_EQ(tabs->tabText(2), "&Preferences");
    EXPECT_TRUE(notebook->tabMnemonicActive(ids[2]));
    // The Search page on top has "~Stop": the tab's letter yields to it.
    EXPECT_TRUE(notebook->setTabText(ids[2], "~Settings"));
    EXPECT_EQ(notebook->tabText(ids[2]), "~Settings");
    // "~Settings" would claim the letter S, which the Search page on top already uses for "~Stop",
    // so the tab shows the text without a marked letter.
    EXPECT_EQ(tabs->tabText(2), "Settings");
    EXPECT_FALSE(notebook->tabMnemonicActive(ids[2]));
    EXPECT_TRUE(notebook->turnTo(ids[1]));
    // With Results on top the letter S is free again, and the '&' comes back.
    EXPECT_EQ(tabs->tabText(2), "&Settings");
    EXPECT_EQ(notebook->pageWindow(ids[0]), &search);
    // A page goes into one notebook once; an unknown id is refused.
    EXPECT_EQ(notebook->insertPage(search, "again"), 0);
    EXPECT_FALSE(notebook->setTabText(999, "x"));
    EXPECT_FALSE(notebook->turnTo(999));
}

TEST_F(NotebookTest, EachPageShowsTheStatusTextLastSetForIt) {
    // Status texts are kept per page, and a later text replaces an earlier one for the same page.
    notebook->setStatusText(ids[0], "Searching Files...");
    notebook->setStatusText(ids[1], "12  files matching search pattern");
    notebook->setStatusText(ids[0], "Nothing to do!");
    // The same notebook reached through the generic ControlRef, by its class name, must turn pages
    // too.
    ControlRef book(frame, ids::main_window::Notebook, NotebookClass);
    EXPECT_TRUE(book.set(Property::TopPage, ids[1]));
    EXPECT_EQ(book.topPage(), ids[1]);
    EXPECT_EQ(statusLine(ids[1])->text(), "12  files matching search pattern");
    EXPECT_TRUE(book.setTopPage(ids[0]));
    EXPECT_EQ(statusLine(ids[0])->text(), "Nothing to do!");
    // A page never given a status text reports an empty one.
    EXPECT_EQ(notebook->statusText(ids[2]), "");
    EXPECT_EQ(notebook->statusText(ids[0]), "Nothing to do!");
}

// A path in a status text may be longer than the window is wide.
TEST_F(NotebookTest, AStatusTextLongerThanItsLineEndsInAnEllipsisAndStaysWholeBeside) {
    frame.widget()->resize(600, 400);
    frame.widget()->show();
    notebook->setGeometry(0, 0, 600, 400);
    const int minimumWidth = frame.widget()->minimumSizeHint().width();
    // About 300 characters of path, far wider than a 600-pixel line.
    const std::string longText = "Current Path : /" + std::string(300, 'x') + "/end";
    notebook->setStatusText(ids[0], longText);
    QApplication::processEvents();
    QLabel* line = statusLine(ids[0]);
    // The elided text ends in the single ellipsis character and fits inside the label's contents
    // width.
    EXPECT_TRUE(line->text().endsWith(QChar(0x2026))) << line->text().toStdString();
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
    // The tooltip and the accessible name keep the full text, so nothing is lost to eliding.
    EXPECT_EQ(line->toolTip().toStdString(), longText);
    EXPECT_EQ(line->accessibleName().toStdString(), longText);
    EXPECT_EQ(notebook->statusText(ids[0]), longText);
    // The long text must not raise the frame's minimum width.
    EXPECT_EQ(frame.widget()->minimumSizeHint().width(), minimumWidth);
    // Wide enough, the line shows the text as it is.
    notebook->setGeometry(0, 0, 4000, 400);
    QApplication::processEvents();
    EXPECT_EQ(line->text().toStdString(), longText);
    // Without eliding, the tooltip is cleared.
    EXPECT_TRUE(line->toolTip().isEmpty());
    frame.widget()->hide();
}

TEST_F(NotebookTest, TurningAPageActivatesItAndSizesItToThePageArea) {
    frame.widget()->resize(900, 600);
    frame.widget()->show();
    notebook->setGeometry(0, 0, 900, 600);
    notebook->turnTo(ids[2]);
    // Search was on top after insertion, so turning to Preferences activates that page once and
    // deactivates Search once.
    EXPECT_EQ(preferencesEvents.count("activated"), 1);
    EXPECT_EQ(searchEvents.count("deactivated"), 1);
    EXPECT_EQ(notebook->topPage(), ids[2]);
    QApplication::processEvents();
    // The page fills the width of the notebook; the status line sits below it.
    EXPECT_GT(preferences.clientWidth(), 850);
    EXPECT_GT(statusLine(ids[2])->geometry().top(), preferences.widget()->geometry().bottom());
    frame.widget()->hide();
}

} // namespace
} // namespace quarry::gui
