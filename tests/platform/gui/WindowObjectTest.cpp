/*
 * Checks WindowObject, which builds a window from a resource dialog template, places controls in
 * dialog units of the template font and passes widget events to a WindowProcedure. Loading sends
 * initialised, unloading sends destroyed while the controls still exist, and process runs a modal
 * loop until dismiss. The layout tests go through every template from resources::allDialogs. They
 * check that texts fit, that grown controls push their row and column along without overlap, that
 * pages keep controls whole and that controls keep their place as windows grow. Further tests
 * cover palette colours, radio tab stops, saved positions, pages in frames and help buttons.
 */
#include "platform/gui/WindowObject.h"

#include "platform/gui/ControlFactory.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/DialogUnits.h"
#include "platform/gui/Mnemonic.h"
#include "platform/gui/Notebook.h"
#include "platform/gui/TemplateFont.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "tests/platform/gui/KitTestSupport.h"
#include "tests/support/LayoutChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

using test::MessageCapture;
using test::RecordingProcedure;

namespace pid = ids::preferences;

constexpr int searchPage = ids::search::Dialog;
constexpr int aboutDialog = ids::about::Dialog;
constexpr int preferencesPage = ids::preferences::Dialog;
constexpr int mainFrame = ids::main_window::Frame;

TEST(WindowObject, LoadSendsInitialisedOnceAndUnloadSendsDestroyedFirst) {
    RecordingProcedure procedure;
    // destroyed() will look for this check box, showing whether controls still exist when it runs.
    procedure.controlAtDestroy = ids::preferences::AllDrivesBox;
    WindowObject page(preferencesPage, WindowKind::Dialog, procedure);
    ASSERT_TRUE(page.loadAsPage());
    EXPECT_TRUE(page.isLoaded());
    EXPECT_EQ(procedure.count("initialised"), 1);

    page.unload();
    EXPECT_FALSE(page.isLoaded());
    // Unloading drops the widget as well as the loaded state.
    EXPECT_EQ(page.widget(), nullptr);
    // The controls still existed when the page heard of its end.
    EXPECT_EQ(procedure.count("destroyed with controls"), 1);
}

TEST(WindowObject, MissingTemplateOrSecondLoadFailsWithARuntimeError) {
    MessageCapture boxes;
    RecordingProcedure procedure;
    // No template has id 9999.
    WindowObject missing(9999, WindowKind::Dialog, procedure);
    EXPECT_FALSE(missing.load());
    // An unloaded window's process returns 0 without running a loop.
    EXPECT_EQ(missing.process(), 0);

    WindowObject page(preferencesPage, WindowKind::Dialog, procedure);
    ASSERT_TRUE(page.loadAsPage());
    // Loading a loaded page fails with a second error box, and initialised is still sent only
    // once.
    EXPECT_FALSE(page.loadAsPage());

    ASSERT_EQ(boxes.boxes.size(), 2U);
    EXPECT_EQ(boxes.boxes[0].caption, "Runtime Error");
    // The sub-code is the requested id 9999 in hex.
    EXPECT_EQ(boxes.boxes[0].text, "ErrCode: 00000101\nSubCode: 0000270F WINDOW::Load\n"
                                   "Cause: No window template with this id.");
    EXPECT_EQ(procedure.count("initialised"), 1);
}

TEST(WindowObject, ControlsSitWhereTheTemplateSaysInDialogUnitsOfTheWindowFont) {
    RecordingProcedure procedure;
    WindowObject page(preferencesPage, WindowKind::Dialog, procedure);
    ASSERT_TRUE(page.loadAsPage());
    const resources::DialogTemplate& dialog = *resources::findDialog(preferencesPage);
    const DialogUnits units(templateFont(dialog.font));
    // The client size is the template's size converted with the same units.
    EXPECT_EQ(page.clientWidth(), units.toPixelsX(dialog.cx));
    EXPECT_EQ(page.clientHeight(), units.toPixelsY(dialog.cy));
    // Left edge, width and middle line are the template's; a control too low for its
    // text grows evenly upward and downward.
    for (const int id : {pid::BrowseButton, pid::HelpButton, pid::AllDrivesBox, pid::IdleTimeButton,
                         pid::EditorField}) {
        const resources::ControlTemplate& control = *resources::findControl(dialog, id);
        // toPixels needs the client height because template y values count upward from the bottom
        // edge.
        const QRect expected =
            units.toPixels(control.x, control.y, control.cx, control.cy, page.clientHeight());
        const QRect actual = page.controlWidget(id)->geometry();
        EXPECT_EQ(actual.left(), expected.left()) << id;
        EXPECT_EQ(actual.width(), expected.width()) << id;
        // Controls may grow taller but not shorter, with their middle line within one pixel of the
        // template's.
        EXPECT_GE(actual.height(), expected.height()) << id;
        EXPECT_LE(std::abs(actual.center().y() - expected.center().y()), 1) << id;
    }
    // The origin is the bottom left: the Help button (y 4) sits near the bottom.
    EXPECT_GT(page.controlWidget(pid::HelpButton)->y(), page.clientHeight() / 2);
    EXPECT_LT(page.controlWidget(pid::StartHeading)->y(), page.clientHeight() / 4);
}

// Run at QT_SCALE_FACTOR 1 and 2 (see CMakeLists.txt): texts must fit their controls.
TEST(WindowObject, TemplateTextsFitTheirControls) {
    for (const resources::DialogTemplate& dialog : resources::allDialogs()) {
        RecordingProcedure procedure;
        WindowObject window(dialog.id, dialog.kind, procedure);
        ASSERT_TRUE(dialog.kind == WindowKind::Frame ? window.load() : window.loadAsPage());
        for (const resources::ControlTemplate& control : dialog.controls) {
            const QWidget* widget = window.controlWidget(control.id);
            const bool labelled = qobject_cast<const QAbstractButton*>(widget) != nullptr ||
                                  qobject_cast<const QLabel*>(widget) != nullptr;
            // Controls are skipped when they have id 0, carry no label or have no text.
            if (control.id == 0 || !labelled || control.text.empty()) {
                continue;
            }
            // Push buttons ask for a minimum width of the style; their text is what counts.
            const auto* button = qobject_cast<const QPushButton*>(widget);
            const int needed =
                button != nullptr
                    ? button->fontMetrics().horizontalAdvance(withoutMnemonic(control.text)) + 12
                    : widget->sizeHint().width();
            // One extra pixel allows for rounding.
            EXPECT_LE(needed, widget->width() + 1) << "dialog " << dialog.id << " control "
                                                   << control.id << " \"" << control.text << "\"";
            EXPECT_GE(widget->height(), widget->minimumSizeHint().height())
                << "dialog " << dialog.id << " control " << control.id;
        }
    }
}

TEST(WindowObject, GrownControlsPushTheirRowAlongAndPagesKeepThemWhole) {
    for (const resources::DialogTemplate& dialog : resources::allDialogs()) {
        RecordingProcedure procedure;
        WindowObject window(dialog.id, dialog.kind, procedure);
        ASSERT_TRUE(dialog.kind == WindowKind::Frame ? window.load() : window.loadAsPage());
        const auto boxed = [](const resources::ControlTemplate& c) {
            return c.controlClass == resources::ControlClass::GroupBox;
        };
        for (const resources::ControlTemplate& left : dialog.controls) {
            for (const resources::ControlTemplate& right : dialog.controls) {
                const QWidget* a = window.controlWidget(left.id);
                const QWidget* b = window.controlWidget(right.id);
                // Group boxes are skipped because they enclose other controls. Pairs are kept only
                // when the left control ends at or before the right one starts in the template.
                if (a == nullptr || b == nullptr || a == b || boxed(left) || boxed(right) ||
                    left.x + left.cx > right.x) {
                    continue; // they overlap in the template, or b is not right of a
                }
                const QRect ra = a->geometry();
                const QRect rb = b->geometry();
                // Where the two share any rows of pixels, the left control must end before the
                // right one starts.
                if (ra.top() <= rb.bottom() && rb.top() <= ra.bottom()) {
                    EXPECT_LT(ra.right(), rb.left()) << "dialog " << dialog.id << ": control "
                                                     << left.id << " runs into " << right.id;
                }
            }
        }
        if (dialog.kind != WindowKind::Dialog) {
            continue;
        }
        // Shrunk as far as it goes, a page still holds every control whole.
        window.widget()->resize(10, 10);
        QApplication::sendPostedEvents();
        for (const resources::ControlTemplate& control : dialog.controls) {
            if (const QWidget* widget = window.controlWidget(control.id)) {
                EXPECT_TRUE(window.widget()->rect().contains(widget->geometry()))
                    << "dialog " << dialog.id << " control " << control.id;
            }
        }
    }
}

/// `text` about half as long again, as a translation may make it; the mnemonic stays.
std::string lengthened(std::string_view text) {
    // The first half of the text, rounded up, is appended with its '~' removed, so only one letter
    // stays marked. For example, "~Search" has 7 characters, so the first 4, "~Sea", become "Sea",
    // giving "~SearchSea".
    std::string extra(text.substr(0, (text.size() + 1) / 2));
    std::erase(extra, '~');
    return std::string(text) + extra;
}

// What a longer language does to the templates: every text stays whole, nothing overlaps.
TEST(WindowObject, LongerTextsWidenTheirControlsAndMoveWhatFollows) {
    for (const resources::DialogTemplate& dialog : resources::allDialogs()) {
        if (dialog.kind != WindowKind::Dialog) {
            continue;
        }
        // Each dialog runs twice on a fresh window: once as built and once with every labelled
        // text lengthened.
        for (const bool longer : {false, true}) {
            RecordingProcedure procedure;
            WindowObject window(dialog.id, dialog.kind, procedure);
            ASSERT_TRUE(window.load());
            const int templateWidth = window.clientWidth();
            for (const resources::ControlTemplate& control : dialog.controls) {
                const QWidget* widget = window.controlWidget(control.id);
                const bool labelled = qobject_cast<const QAbstractButton*>(widget) != nullptr ||
                                      qobject_cast<const QLabel*>(widget) != nullptr;
                if (longer && labelled && !control.text.empty()) {
                    // kitClassName gives the kit class ControlRef expects for the template's
                    // control class.
                    ControlRef(window, control.id, kitClassName(control.controlClass))
                        .setText(lengthened(control.text));
                }
            }
            const std::vector<std::string> faults = quarry::test::layoutFaults(window);
            EXPECT_TRUE(faults.empty())
                << "dialog " << dialog.id << (longer ? " lengthened" : "") << ":\n"
                << quarry::test::joinedLines(faults);
            if (!longer) {
                // Untouched texts leave the client width at the template's.
                EXPECT_EQ(window.clientWidth(), templateWidth) << "dialog " << dialog.id;
            }
        }
    }
}

TEST(WindowObject, AGrownControlKeepsTheTemplateOrderAndGapOfItsRow) {
    RecordingProcedure procedure;
    WindowObject page(preferencesPage, WindowKind::Dialog, procedure);
    ASSERT_TRUE(page.loadAsPage());
    const QRect browse = page.controlWidget(pid::BrowseButton)->geometry();
    const QRect multiple = page.controlWidget(pid::MultipleFilesBox)->geometry();
    const QRect editor = page.controlWidget(pid::EditorField)->geometry();
    // The template gap between the Browse button and the check box to its right.
    const int gap = multiple.left() - browse.right();
    ControlRef(page, pid::BrowseButton, ButtonClass).setText("~Durchsuchen und auswählen...");
    const QRect grown = page.controlWidget(pid::BrowseButton)->geometry();
    EXPECT_EQ(grown.left(), browse.left());
    EXPECT_GT(grown.width(), browse.width());
    const QRect moved = page.controlWidget(pid::MultipleFilesBox)->geometry();
    // The grown button pushes its neighbour along by the same gap and leaves it in the same row.
    EXPECT_EQ(moved.left() - grown.right(), gap);
    EXPECT_EQ(moved.top(), multiple.top());
    // The page makes room for the row; the rows above and below stay where they were.
    EXPECT_GE(page.widget()->minimumWidth(), moved.right() + 1);
    EXPECT_EQ(page.controlWidget(pid::EditorField)->geometry(), editor);
}

// Check boxes set one above the other, and a heading with its choices, stay columns when
// a longer text on the left pushes one of them along.
TEST(WindowObject, APushedControlTakesItsColumnAlong) {
    RecordingProcedure procedure;
    WindowObject page(preferencesPage, WindowKind::Dialog, procedure);
    ASSERT_TRUE(page.loadAsPage());
    const auto left = [&page](int id) { return page.controlWidget(id)->x(); };
    // How far the radio buttons sit in from their heading.
    const int indent = left(pid::DayFirstButton) - left(pid::DateStyleHeading);
    const int skipCd = left(pid::SkipCdBox);
    const int dateStyle = left(pid::DateStyleHeading);
    ControlRef(page, pid::AllDrivesBox, ButtonClass)
        .setText("~Alle Laufwerke nach dem Programmstart ausgewählt");
    ControlRef(page, pid::PriorityHeading, StaticClass)
        .setText("Priorität des Such-Threads beim Start:");
    // The wider check box on the left pushes Skip CD along, and Skip Network below it moves by the
    // same amount.
    EXPECT_GT(left(pid::SkipCdBox), skipCd);
    EXPECT_EQ(left(pid::SkipNetworkBox), left(pid::SkipCdBox));
    EXPECT_GT(left(pid::DateStyleHeading), dateStyle);
    // The heading moves and its radio buttons keep their indent and shared left edge.
    EXPECT_EQ(left(pid::DayFirstButton) - left(pid::DateStyleHeading), indent);
    EXPECT_EQ(left(pid::MonthFirstButton), left(pid::DayFirstButton));
    const std::vector<std::string> faults = quarry::test::layoutFaults(page);
    EXPECT_TRUE(faults.empty()) << quarry::test::joinedLines(faults);
}

TEST(WindowObject, ProcessRunsUntilDismissAndReturnsTheResult) {
    RecordingProcedure procedure;
    WindowObject about(aboutDialog, WindowKind::Dialog, procedure);
    ASSERT_TRUE(about.load());
    // The timer fires inside the modal loop that process runs.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(about.widget()->isVisible());
        EXPECT_TRUE(about.widget()->isModal());
        about.dismiss(7);
    });
    // process returns the value passed to dismiss.
    EXPECT_EQ(about.process(), 7);
    EXPECT_FALSE(about.widget()->isVisible());
    EXPECT_EQ(about.title(), "About Quarry");
}

TEST(WindowObject, EnterPressesTheDefaultButtonAndEscCancelsADialog) {
    RecordingProcedure procedure;
    WindowObject about(aboutDialog, WindowKind::Dialog, procedure);
    ASSERT_TRUE(about.load());
    // Esc becomes command 2 (CommandCancel), and the default procedure dismisses with the command
    // id.
    QTimer::singleShot(0, [&] { QTest::keyClick(about.widget(), Qt::Key_Escape); });
    // The default procedure dismisses with the command id.
    EXPECT_EQ(about.process(), CommandCancel);

    QTimer::singleShot(0, [&] { QTest::keyClick(about.widget(), Qt::Key_Return); });
    EXPECT_EQ(about.process(), CommandOk);
    // Return pressed the default button, which sent command 1 exactly once.
    EXPECT_EQ(procedure.count("command 1"), 1);
}

/// Ends only by OK, as the About dialog does.
class OkOnlyProcedure : public RecordingProcedure {
public:
    // The base command is not called, so only CommandOk ends the dialog.
    void command(WindowObject& window, int id) override {
        events.push_back("command " + std::to_string(id));
        if (id == CommandOk) {
            window.dismiss(0);
        }
    }
};

TEST(WindowObject, CloseAndEscGoThroughTheProcedure) {
    OkOnlyProcedure procedure;
    WindowObject about(aboutDialog, WindowKind::Dialog, procedure);
    ASSERT_TRUE(about.load());
    // Both close() and Esc become command 2, which this procedure ignores, so the dialog stays
    // visible. Clicking control 1 then sends command 1, which dismisses with 0.
    QTimer::singleShot(0, [&] {
        about.widget()->close();
        QTest::keyClick(about.widget(), Qt::Key_Escape);
        EXPECT_TRUE(about.widget()->isVisible());
        static_cast<QAbstractButton*>(about.controlWidget(1))->click();
    });
    EXPECT_EQ(about.process(), 0);
    std::vector<std::string> commands;
    std::copy_if(procedure.events.begin(), procedure.events.end(), std::back_inserter(commands),
                 [](const std::string& event) { return event.starts_with("command"); });
    EXPECT_EQ(commands, (std::vector<std::string>{"command 2", "command 2", "command 1"}));
}

// Dialogs and pages without a layout of their own read from the top, as desktop
// dialogs do: the room a larger window gains lies below and to the right.
TEST(WindowObject, ControlsKeepTheirDistanceFromTheTopLeftWhenTheWindowGrows) {
    for (const resources::DialogTemplate& dialog : resources::allDialogs()) {
        if (dialog.kind != WindowKind::Dialog) {
            continue;
        }
        // Every dialog is checked both as a page and as a standalone dialog.
        for (const bool asPage : {true, false}) {
            RecordingProcedure procedure;
            WindowObject window(dialog.id, dialog.kind, procedure);
            ASSERT_TRUE(asPage ? window.loadAsPage() : window.load());
            const std::vector<std::string> moved = quarry::test::controlsMovedFromTopLeft(window);
            EXPECT_TRUE(moved.empty()) << "dialog " << dialog.id << (asPage ? " as page" : "")
                                       << ": " << testing::PrintToString(moved);
            window.widget()->hide();
        }
    }
}

/// A window that lays itself out in template coordinates, as the Search page does.
class BottomUpProcedure : public RecordingProcedure {
public:
    // Asks the window to keep distances from the bottom-left corner when it grows, instead of the
    // top-left.
    GrowthRule growthRule() const override { return GrowthRule::KeepBottomLeft; }
};

TEST(WindowObject, AWindowWithItsOwnLayoutKeepsTheDistanceFromTheBottom) {
    BottomUpProcedure procedure;
    WindowObject page(preferencesPage, WindowKind::Dialog, procedure);
    ASSERT_TRUE(page.loadAsPage());
    ControlRef help(page, pid::HelpButton, ButtonClass);
    // ControlRef reports y in template coordinates, counted from the bottom edge.
    const int bottom = help.y();
    const int left = help.x();
    // Twice as wide and 60 pixels taller.
    page.widget()->resize(page.clientWidth() * 2, page.clientHeight() + 60);
    QApplication::sendPostedEvents();
    page.widget()->show();
    EXPECT_EQ(help.y(), bottom);
    EXPECT_EQ(help.x(), left);
    // The height minus the button's bottom pixel minus one is its distance from the bottom edge,
    // which must equal the y read before growing.
    EXPECT_EQ(page.widget()->height() - page.controlWidget(pid::HelpButton)->geometry().bottom() -
                  1,
              bottom);
    page.widget()->hide();
}

TEST(WindowObject, AFixedTemplateColourShowsOnlyWhereItStaysReadable) {
    const QPalette original = QApplication::palette();
    RecordingProcedure procedure;
    WindowObject page(searchPage, WindowKind::Dialog, procedure);
    ASSERT_TRUE(page.loadAsPage());
    const QWidget* separator = page.controlWidget(ids::search::TimeSeparator);
    const auto shown = [&] {
        // The palette change arrives as posted events, the check after them as more.
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents();
        return separator->palette().color(QPalette::Active, QPalette::WindowText);
    };

    QPalette light = original;
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(light);
    // On a light scheme the template's fixed near-black stays readable and is used.
    EXPECT_EQ(shown(), QColor(4, 4, 4));

    // A dark scheme: the template's near-black would all but vanish.
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(dark);
    // On the dark scheme the palette's own text colour replaces the template's.
    EXPECT_EQ(shown(), QColor(0xee, 0xee, 0xee));

    // A page given its own dark background judges by that one.
    QApplication::setPalette(light);
    QPalette pagePalette = page.widget()->palette();
    pagePalette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x30));
    pagePalette.setColor(QPalette::WindowText, Qt::white);
    page.widget()->setPalette(pagePalette);
    // The page's own background decides, even while the application palette is light.
    EXPECT_EQ(shown(), QColor(Qt::white));
    // An empty QPalette drops the page's palette, so it follows the application again.
    page.widget()->setPalette(QPalette());
    EXPECT_EQ(shown(), QColor(4, 4, 4));
    // The disabled look is the palette's, not the template's.
    EXPECT_EQ(separator->palette().color(QPalette::Disabled, QPalette::WindowText),
              light.color(QPalette::Disabled, QPalette::WindowText));

    // Brings back the application palette for later tests.
    QApplication::setPalette(original);
}

TEST(WindowObject, ARadioGroupIsOneTabStopOnItsCheckedButton) {
    RecordingProcedure procedure;
    WindowObject page(preferencesPage, WindowKind::Dialog, procedure);
    ASSERT_TRUE(page.loadAsPage());
    page.widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.widget()));
    const auto focusId = [&] { return page.controlIdOf(QApplication::focusWidget()); };
    const auto tab = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        return focusId();
    };
    ControlRef(page, pid::RegularButton, ButtonClass).setCheckState(1);
    page.controlWidget(pid::SuffixPerFileBox)->setFocus();
    // Tabbing into a group lands on its checked button.
    EXPECT_EQ(tab(Qt::Key_Tab), pid::RegularButton);
    // The next group has nothing checked, so the stop is its first button.
    EXPECT_EQ(tab(Qt::Key_Tab), pid::DayFirstButton); // nothing checked: the group's first button
    EXPECT_EQ(tab(Qt::Key_Backtab), pid::RegularButton);
    // An arrow key moves within the group and chooses; the tab stop follows the choice.
    EXPECT_EQ(tab(Qt::Key_Down), pid::TimeCriticalButton);
    EXPECT_EQ(ControlRef(page, pid::TimeCriticalButton, ButtonClass).checkState(), 1);
    page.controlWidget(pid::SuffixPerFileBox)->setFocus();
    EXPECT_EQ(tab(Qt::Key_Tab), pid::TimeCriticalButton);
    // Focus put on an unchecked button leaves the stop on the checked one.
    page.controlWidget(pid::IdleTimeButton)->setFocus();
    page.controlWidget(pid::SuffixPerFileBox)->setFocus();
    EXPECT_EQ(tab(Qt::Key_Tab), pid::TimeCriticalButton);
    page.widget()->hide();
}

TEST(WindowObject, PositionBytesRestoreTheWindow) {
    RecordingProcedure procedure;
    WindowObject frame(mainFrame, WindowKind::Frame, procedure);
    ASSERT_TRUE(frame.load());
    frame.widget()->setGeometry(40, 50, 700, 420);
    // The stored position is an opaque byte string; it is only checked to be non-empty and to
    // restore.
    const std::string stored = frame.savePosition();
    EXPECT_FALSE(stored.empty());
    frame.unload();

    ASSERT_TRUE(frame.load());
    // A fresh load comes up at the template size, not the saved one.
    EXPECT_NE(frame.widget()->size(), QSize(700, 420));
    EXPECT_TRUE(frame.restorePosition(stored));
    EXPECT_EQ(frame.widget()->size(), QSize(700, 420));
    // Bytes that are not a saved position, and an empty string, are both rejected.
    EXPECT_FALSE(frame.restorePosition("not a position"));
    EXPECT_FALSE(frame.restorePosition(""));
}

TEST(WindowObject, PagesInsideAFrameAreUnloadedWithIt) {
    RecordingProcedure frameProcedure;
    RecordingProcedure pageProcedure;
    WindowObject frame(mainFrame, WindowKind::Frame, frameProcedure);
    WindowObject page(searchPage, WindowKind::Dialog, pageProcedure);
    ASSERT_TRUE(frame.load());
    ASSERT_TRUE(page.loadAsPage(&frame));
    ASSERT_NE(frame.notebook(ids::main_window::Notebook)->insertPage(page, "~Search"), 0);
    // containing maps a control widget back to the window that owns it.
    EXPECT_EQ(WindowObject::containing(page.controlWidget(ids::search::NameBox)), &page);

    // Unloading the frame unloads its notebook page too, and each procedure hears destroyed once.
    frame.unload();
    EXPECT_FALSE(page.isLoaded());
    EXPECT_EQ(frameProcedure.count("destroyed"), 1);
    EXPECT_EQ(pageProcedure.count("destroyed"), 1);
}

TEST(WindowObject, HelpButtonsAskForHelpOtherButtonsSendCommands) {
    RecordingProcedure procedure;
    WindowObject page(preferencesPage, WindowKind::Dialog, procedure);
    ASSERT_TRUE(page.loadAsPage());
    static_cast<QAbstractButton*>(page.controlWidget(pid::HelpButton))->click();
    static_cast<QAbstractButton*>(page.controlWidget(pid::BrowseButton))->click();
    static_cast<QAbstractButton*>(page.controlWidget(pid::AllDrivesBox))->click();
    // The events come in click order after initialised. The Help button reaches help() with its
    // id, the Browse push button a command, and the check box a Clicked control event.
    EXPECT_EQ(procedure.events, (std::vector<std::string>{"initialised", "help 3081",
                                                          "command 3066", "control 3061 Clicked"}));
}

} // namespace
} // namespace quarry::gui
