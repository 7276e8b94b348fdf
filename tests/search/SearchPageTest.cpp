/*
 * Drives the Search page offscreen through LoadedSearchPage, which owns a request, settings and a
 * profile, builds the SearchPage procedure and a dialog window on them, and loads the page. Tests
 * read controls by id through ControlRef and check starting states, fixed list items, spin limits
 * and master fields, the order of day and month, labels, mnemonic letters, the About button and
 * the layout at several sizes. init and cleanup wrap every test in a fresh UnexpectedBoxes, and
 * cleanup fails the test if it recorded any text.
 */
#include "search/SearchPage.h"

#include "engine/SearchCriteria.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "settings/AppSettings.h"
#include "tests/settings/TempProfile.h"
#include "tests/settings/UnexpectedBoxes.h"
#include "tests/support/LayoutChecks.h"

#include <array>
#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace quarry {

using namespace std::string_literals;
namespace sid = ids::search;

/// One Search page loaded on its own, showing a request of 24 December 2024, 23:59.
struct LoadedSearchPage {
    /// `prepare` may change the request before the page shows it.
    explicit LoadedSearchPage(std::int16_t dateStyle = 0,
                              const std::function<void(SearchCriteria&)>& prepare = {}) {
        // The body runs after every member is built but before loadAsPage, so the page shows 24
        // December 2024 at 23:59 with the chosen date style. prepare gets the last word on the
        // request.
        request.date = {.enabled = false, .year = 2024, .month = 12, .day = 24};
        request.time.hour = 23;
        request.time.minute = 59;
        settings.DateStyle = dateStyle;
        if (prepare) {
            prepare(request);
        }
        page.loadAsPage();
    }

    // Each ControlRef names a control by its id and the class expected for it.
    gui::ControlRef button(int id) { return {page, id, gui::ButtonClass}; }
    gui::ControlRef combo(int id) { return {page, id, gui::ComboBoxClass}; }
    gui::ControlRef spin(int id) { return {page, id, gui::SpinButtonClass}; }
    gui::ControlRef label(int id) { return {page, id, gui::StaticClass}; }
    // Returns the value, lower limit and upper limit, in the order the Spin arrays below expect.
    std::array<std::int64_t, 3> spinState(int id) {
        auto field = spin(id);
        return {field.value(), field.lowerLimit(), field.upperLimit()};
    }
    std::vector<std::string> items(int id) {
        auto list = combo(id);
        std::vector<std::string> texts;
        for (int i = 0; i < list.itemCount(); ++i) {
            texts.push_back(list.itemText(i));
        }
        return texts;
    }
    /// Resizes the page and lets it lay itself out.
    void resize(int width, int height) {
        // show and processEvents let the layout run before any position is read.
        page.widget()->resize(width, height);
        page.widget()->show();
        QApplication::processEvents();
    }

    // Member order matters because members are built in declaration order. profile, request,
    // settings and aboutShown must exist before procedure, which takes them, and procedure before
    // page.
    test::TempProfile profile;
    SearchCriteria request;
    AppSettings settings = DefaultSettings("gedit");
    int aboutShown = 0;
    // The About callback only counts its calls.
    SearchPage procedure{request, settings, profile.store(), [this] { ++aboutShown; }};
    gui::WindowObject page{ids::search::Dialog, gui::WindowKind::Dialog, procedure};
};

using Spin = std::array<std::int64_t, 3>;
using Items = std::vector<std::string>;

// bottom is y and top is y plus height, so y grows upward and a lower row has a smaller bottom.
struct Rect {
    int left, bottom, right, top;
};
Rect rectOf(const gui::ControlRef& control) {
    return {control.x(), control.y(), control.x() + control.width(),
            control.y() + control.height()};
}

class SearchPageTest : public QObject {
    Q_OBJECT

private slots:
    // optional lets each test get a fresh recorder and drop it after cleanup's check.
    void init() { boxes_.emplace(); }
    void cleanup() {
        // Any recorded box text fails the test that just ran.
        QCOMPARE(boxes_->texts(), std::vector<std::string>{});
        boxes_.reset();
    }

    void showsTheRequestWithOnlyTheNameTestOn() {
        LoadedSearchPage p;
        QVERIFY(p.page.isLoaded());
        QCOMPARE(p.button(sid::NameBox).checkState(), 1);
        QVERIFY(p.combo(sid::NameCombo).isEnabled());
        QCOMPARE(p.items(sid::NameCombo), Items{"*.*"});
        QCOMPARE(p.combo(sid::NameCombo).selection(), 0);
        for (const int box : {sid::DateBox, sid::TimeBox, sid::SizeBox, sid::AttributesBox,
                              sid::EaBox, sid::TextBox}) {
            QVERIFY(p.button(box).isEnabled());
            QCOMPARE(p.button(box).checkState(), 0);
        }
        // Every control that belongs to a test that is off is disabled, while the test boxes
        // themselves stay enabled.
        for (const int dependent :
             {sid::DateOperator, sid::FirstDateSpin, sid::SecondDateSpin, sid::YearSpin,
              sid::TimeOperator, sid::HourSpin, sid::MinuteSpin, sid::SizeOperator, sid::SizeSpin,
              sid::ReadOnlyBox, sid::SystemBox, sid::HiddenBox, sid::ArchiveBox, sid::HasEasBox,
              sid::EaCombo, sid::TextCombo, sid::CaseBox, sid::DocumentsBox, sid::RegexBox}) {
            QVERIFY2(!p.page.controlWidget(dependent)->isEnabled(),
                     std::to_string(dependent).c_str());
        }
        for (const int attribute :
             {sid::ReadOnlyBox, sid::SystemBox, sid::HiddenBox, sid::ArchiveBox, sid::HasEasBox}) {
            QCOMPARE(p.button(attribute).checkState(), 2);
        }
        QCOMPARE(p.combo(sid::TextCombo).text(), ""s);
        QCOMPARE(p.button(sid::CaseBox).checkState(), 1);
        QCOMPARE(p.button(sid::DocumentsBox).checkState(), 0);
        QCOMPARE(p.button(sid::RegexBox).checkState(), 0);
        // With no search running, Stop is disabled and the busy picture hidden, while Add stays
        // usable.
        QVERIFY(!p.button(sid::StopButton).isEnabled());
        QVERIFY(!gui::ControlRef(p.page, sid::BusyPicture, gui::PictureButtonClass).isVisible());
        QVERIFY(p.button(sid::AddButton).isEnabled());
    }

    void listsHoldTheirFixedItems() {
        LoadedSearchPage p;
        for (const int list : {sid::DateOperator, sid::TimeOperator, sid::SizeOperator}) {
            // Each operator list offers =, < and >, with = selected.
            QCOMPARE(p.items(list), (Items{"=", "<", ">"}));
            QCOMPARE(p.combo(list).selection(), 0);
        }
        QCOMPARE(p.items(sid::EaCombo),
                 (Items{".ASSOCTABLE", ".CODEPAGE", ".COMMENTS", ".HISTORY", ".ICON", ".KEYPHRASES",
                        ".LONGNAME", ".SUBJECT", ".TYPE", ".VERSION"}));
    }

    void spinFieldsHaveTheirLimitsAndMasters() {
        LoadedSearchPage p;
        // Each Spin holds value, lower and upper limit. With date style 0 the first date field
        // holds the day, 24 in 1..31, and the second the month, 12 in 1..12. Size starts at 4096
        // with the int64 maximum as its upper limit.
        QCOMPARE(p.spinState(sid::YearSpin), (Spin{2024, 0, 9999}));
        QCOMPARE(p.spinState(sid::FirstDateSpin), (Spin{24, 1, 31}));
        QCOMPARE(p.spinState(sid::SecondDateSpin), (Spin{12, 1, 12}));
        QCOMPARE(p.spinState(sid::HourSpin), (Spin{23, 0, 23}));
        QCOMPARE(p.spinState(sid::MinuteSpin), (Spin{59, 0, 59}));
        QCOMPARE(p.spinState(sid::SizeSpin),
                 (Spin{4096, 0, std::numeric_limits<std::int64_t>::max()}));
        // The day and month fields have the year field as master, the hour field has the minute
        // field, and the size field has none (0).
        QCOMPARE(p.spin(sid::FirstDateSpin).master(), sid::YearSpin);
        QCOMPARE(p.spin(sid::SecondDateSpin).master(), sid::YearSpin);
        QCOMPARE(p.spin(sid::HourSpin).master(), sid::MinuteSpin);
        QCOMPARE(p.spin(sid::SizeSpin).master(), 0);
        QCOMPARE(p.label(sid::FirstDateSeparator).text(), "/"s);
        QCOMPARE(p.label(sid::SecondDateSeparator).text(), "/"s);
        QCOMPARE(p.label(sid::TimeSeparator).text(), ":"s);
    }

    void dateStyleOrdersDayAndMonth() {
        // Style 1 puts the month first: the first field takes 12 in 1..12 and the second 24 in
        // 1..31.
        LoadedSearchPage monthFirst(1);
        QCOMPARE(monthFirst.spinState(sid::FirstDateSpin), (Spin{12, 1, 12}));
        QCOMPARE(monthFirst.spinState(sid::SecondDateSpin), (Spin{24, 1, 31}));

        // The style is applied from the request, not from what the spin fields show.
        monthFirst.spin(sid::SecondDateSpin).setValue(3);
        monthFirst.settings.DateStyle = 0;
        monthFirst.procedure.applyDateStyle();
        QCOMPARE(monthFirst.spinState(sid::FirstDateSpin), (Spin{24, 1, 31}));
        QCOMPARE(monthFirst.spinState(sid::SecondDateSpin), (Spin{12, 1, 12}));
    }

    void labelsComeFromTheStringTable() {
        LoadedSearchPage p;
        // A tilde marks the mnemonic letter in these texts as ControlRef reads them.
        const std::pair<int, std::string> labels[] = {{sid::NameBox, "Name"},
                                                      {sid::DateBox, "Date"},
                                                      {sid::TimeBox, "Time"},
                                                      {sid::AttributesBox, "Attributes"},
                                                      {sid::SizeBox, "Size"},
                                                      {sid::EaBox, "EA"},
                                                      {sid::TextBox, "~Text"},
                                                      {sid::CaseBox, "~Case sen."},
                                                      {sid::GoButton, "~Go!"},
                                                      {sid::StopButton, "~Stop"},
                                                      {sid::HelpButton, "~Help"},
                                                      {sid::AboutButton, "~About..."},
                                                      {sid::AllDrivesButton, "All Dri~ves"},
                                                      {sid::AddButton, "A~dd..."},
                                                      {sid::DeleteButton, "~Delete"},
                                                      {sid::AllButton, "A~ll"}};
        for (const auto& [id, text] : labels) {
            QCOMPARE(p.button(id).text(), text);
        }
        QCOMPARE(p.label(sid::StartPathsLabel).text(), "Start Paths:"s);
        QCOMPARE(p.label(sid::BytesLabel).text(), "Bytes"s);
    }

    void textModeBoxesShowTheRequestUnderTheirOwnNamesAndKeys() {
        LoadedSearchPage p(0, [](SearchCriteria& request) {
            // Documents and regex mode are on together with the text test, so both boxes are
            // enabled and checked.
            request.text = {.enabled = true,
                            .text = "x",
                            .caseSensitive = false,
                            .source = TextSource::Documents,
                            .syntax = TextSyntax::Regex};
        });
        for (const int box : {sid::DocumentsBox, sid::RegexBox}) {
            QVERIFY(p.button(box).isEnabled());
            QCOMPARE(p.button(box).checkState(), 1);
        }
        QCOMPARE(p.button(sid::DocumentsBox).accessibleName(), "Inside documents"s);
        QCOMPARE(p.button(sid::RegexBox).accessibleName(), "Regular expression"s);
        // Alt and their letter reach them alone on the page.
        std::map<char, int> letters;
        // The Qt widgets carry the mnemonic as an ampersand. letters counts, for each lowercased
        // letter, the controls it marks, so i and x must each reach exactly one control.
        for (const int id : sid::Controls) {
            const auto* button = qobject_cast<QAbstractButton*>(p.page.controlWidget(id));
            const std::string text = button != nullptr ? button->text().toStdString() : "";
            if (const auto at = text.find('&'); at != std::string::npos && at + 1 < text.size()) {
                ++letters[static_cast<char>(std::tolower(text[at + 1]))];
            }
        }
        QCOMPARE(letters['i'], 1);
        QCOMPARE(letters['x'], 1);
    }

    void aboutButtonIsDisabledBeforeTheDialogRuns() {
        LoadedSearchPage p;
        // Clicking About calls the page's callback once, and the button is disabled after the
        // click.
        qobject_cast<QAbstractButton*>(p.page.controlWidget(sid::AboutButton))->click();
        QCOMPARE(p.aboutShown, 1);
        QVERIFY(!p.button(sid::AboutButton).isEnabled());
    }

    void layoutKeepsRowsBlocksAndButtonColumnApart() {
        LoadedSearchPage p;
        // Three sizes. The checks that need room apply only at height 320 or width 700, which the
        // last size falls below.
        for (const QSize size : {QSize(700, 320), QSize(1200, 800), QSize(300, 150)}) {
            p.resize(size.width(), size.height());
            const int h = p.button(sid::NameBox).height();
            const Rect name = rectOf(p.button(sid::NameBox));
            const Rect date = rectOf(p.button(sid::DateBox));
            const Rect time = rectOf(p.button(sid::TimeBox));
            const Rect text = rectOf(p.button(sid::TextBox));
            const Rect caseBox = rectOf(p.button(sid::CaseBox));
            const Rect documents = rectOf(p.button(sid::DocumentsBox));
            const Rect regex = rectOf(p.button(sid::RegexBox));
            const Rect label = rectOf(p.label(sid::StartPathsLabel));
            const Rect list =
                rectOf(gui::ControlRef(p.page, sid::StartPathList, gui::ListBoxClass));
            const Rect path = rectOf(gui::ControlRef(p.page, sid::PathField, gui::EntryFieldClass));
            const Rect go = rectOf(p.button(sid::GoButton));
            const Rect busy =
                rectOf(gui::ControlRef(p.page, sid::BusyPicture, gui::PictureButtonClass));

            // Rows one margin apart, from the top edge down to the start path label.
            QCOMPARE(date.bottom, name.bottom - h - SearchPage::LayoutMargin);
            QCOMPARE(time.bottom, date.bottom - h - SearchPage::LayoutMargin);
            QCOMPARE(text.bottom, time.bottom - h - SearchPage::LayoutMargin);
            QVERIFY(label.top <= text.bottom);
            // The text modes lie under Text and Case sen., whole, clear of the start path
            // label and list and inside the page.
            QCOMPARE(documents.bottom, text.bottom - h - SearchPage::LayoutMargin);
            QCOMPARE(regex.bottom, documents.bottom);
            QCOMPARE(documents.left, text.left);
            QVERIFY(regex.left >= documents.right);
            QVERIFY(documents.left >= label.right);
            QVERIFY(list.top <= documents.bottom);
            QVERIFY(go.top < documents.bottom);
            QVERIFY(caseBox.bottom > documents.top);
            QVERIFY(regex.right <= p.page.widget()->width());
            // The regex box is at least as wide as its size hint, so its text is not cut.
            QVERIFY(p.button(sid::RegexBox).width() >=
                    p.page.controlWidget(sid::RegexBox)->sizeHint().width());
            QVERIFY(list.top <= label.bottom);
            // At full height, the name row's top sits one margin below the page's top edge.
            if (size.height() >= 320) {
                QCOMPARE(name.top, size.height() - SearchPage::LayoutMargin);
            }
            // Combo boxes hang from the top of their row.
            QCOMPARE(rectOf(p.combo(sid::NameCombo)).top, name.top - 3);
            QCOMPARE(rectOf(p.combo(sid::EaCombo)).top, time.top - 3);

            // The start path list and the path field share one width, and the button column starts
            // at least one margin to the right of the field.
            QCOMPARE(list.right - list.left, path.right - path.left);
            QVERIFY(go.left >= path.right + SearchPage::LayoutMargin);
            for (const int id : {sid::StopButton, sid::HelpButton, sid::AboutButton}) {
                QCOMPARE(p.button(id).x(), go.left);
            }
            // Comparing the sums of left and right edges compares twice the centers, so a limit of
            // 2 allows one pixel of difference without halving.
            QVERIFY(std::abs((busy.left + busy.right) - (go.left + go.right)) <= 2);
            // Only at 700 wide must Go fit inside the page, and only at 320 high must layoutFaults
            // report nothing.
            if (size.width() >= 700) {
                QVERIFY(go.right <= size.width());
            }
            if (size.height() >= 320) {
                const std::vector<std::string> faults = test::layoutFaults(p.page);
                QVERIFY2(faults.empty(), test::joinedLines(faults).c_str());
            }
        }
    }

    // A translation may make any of the column's buttons the widest.
    void theButtonColumnIsAsWideAsItsWidestButton() {
        LoadedSearchPage p;
        // A long text makes About the widest button. Go, Stop and Help must take its left edge and
        // width, and the path field must end before the column.
        p.button(sid::AboutButton).setText("Ü~ber dieses Programm und seine Version...");
        p.resize(700, 320);
        const Rect about = rectOf(p.button(sid::AboutButton));
        for (const int id : {sid::GoButton, sid::StopButton, sid::HelpButton}) {
            QCOMPARE(p.button(id).x(), about.left);
            QCOMPARE(p.button(id).width(), about.right - about.left);
        }
        QVERIFY(about.right <= p.page.widget()->width());
        QVERIFY(rectOf(gui::ControlRef(p.page, sid::PathField, gui::EntryFieldClass)).right <
                about.left);
        const std::vector<std::string> faults = test::layoutFaults(p.page);
        QVERIFY2(faults.empty(), test::joinedLines(faults).c_str());
    }

    void aTextSetAfterTheLayoutLeavesTheLayoutAlone() {
        LoadedSearchPage p;
        p.resize(1200, 800);
        const Rect go = rectOf(p.button(sid::GoButton));
        const Rect list = rectOf(gui::ControlRef(p.page, sid::StartPathList, gui::ListBoxClass));
        // Changing All's text after the layout must move neither Go nor the list's right edge.
        p.button(sid::AllButton).setText("~None"); // what selecting all paths does
        QCOMPARE(rectOf(p.button(sid::GoButton)).left, go.left);
        QCOMPARE(rectOf(gui::ControlRef(p.page, sid::StartPathList, gui::ListBoxClass)).right,
                 list.right);
        // The page can still shrink back: its stretched list is no text to make room for.
        p.resize(700, 320);
        // The width reads 700 after shrinking, so the grown list set no new minimum width.
        QCOMPARE(p.page.widget()->width(), 700);
    }

private:
    std::optional<test::UnexpectedBoxes> boxes_;
};

} // namespace quarry

QTEST_MAIN(quarry::SearchPageTest)
#include "SearchPageTest.moc"
