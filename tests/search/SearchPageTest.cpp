#include "search/SearchPage.h"

#include "engine/SearchCriteria.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "settings/AppSettings.h"
#include "tests/settings/TempProfile.h"
#include "tests/settings/UnexpectedBoxes.h"

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace quarry {

using namespace std::string_literals;

/// One Search page loaded on its own, showing a request of 24 December 2024, 23:59.
struct LoadedSearchPage {
    explicit LoadedSearchPage(std::int16_t dateStyle = 0) {
        request.date = {.enabled = false, .year = 2024, .month = 12, .day = 24};
        request.time.hour = 23;
        request.time.minute = 59;
        settings.DateStyle = dateStyle;
        page.loadAsPage();
    }

    gui::ControlRef button(int id) { return {page, id, gui::ButtonClass}; }
    gui::ControlRef combo(int id) { return {page, id, gui::ComboBoxClass}; }
    gui::ControlRef spin(int id) { return {page, id, gui::SpinButtonClass}; }
    gui::ControlRef label(int id) { return {page, id, gui::StaticClass}; }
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
        page.widget()->resize(width, height);
        page.widget()->show();
        QApplication::processEvents();
    }

    test::TempProfile profile;
    SearchCriteria request;
    AppSettings settings = DefaultSettings("gedit");
    int aboutShown = 0;
    SearchPage procedure{request, settings, profile.store(), [this] { ++aboutShown; }};
    gui::WindowObject page{ids::search::Dialog, gui::WindowKind::Dialog, procedure};
};

using Spin = std::array<std::int64_t, 3>;
using Items = std::vector<std::string>;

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
    void init() { boxes_.emplace(); }
    void cleanup() {
        QCOMPARE(boxes_->texts(), std::vector<std::string>{});
        boxes_.reset();
    }

    void showsTheRequestWithOnlyTheNameTestOn() {
        LoadedSearchPage p;
        QVERIFY(p.page.isLoaded());
        QCOMPARE(p.button(3003).checkState(), 1);
        QVERIFY(p.combo(3004).isEnabled());
        QCOMPARE(p.items(3004), Items{"*.*"});
        QCOMPARE(p.combo(3004).selection(), 0);
        for (const int box : {3005, 3012, 3017, 3021, 3027, 3029}) {
            QVERIFY(p.button(box).isEnabled());
            QCOMPARE(p.button(box).checkState(), 0);
        }
        for (const int dependent : {3006, 3007, 3009, 3011, 3013, 3014, 3016, 3018, 3019, 3022,
                                    3023, 3024, 3025, 3026, 3028, 3030, 3031}) {
            QVERIFY2(!p.page.controlWidget(dependent)->isEnabled(),
                     std::to_string(dependent).c_str());
        }
        for (const int attribute : {3022, 3023, 3024, 3025, 3026}) {
            QCOMPARE(p.button(attribute).checkState(), 2);
        }
        QCOMPARE(p.combo(3030).text(), ""s);
        QCOMPARE(p.button(3031).checkState(), 1);
        QVERIFY(!p.button(3040).isEnabled());
        QVERIFY(!gui::ControlRef(p.page, 3041, gui::PictureButtonClass).isVisible());
        QVERIFY(p.button(3035).isEnabled());
    }

    void listsHoldTheirFixedItems() {
        LoadedSearchPage p;
        for (const int list : {3006, 3013, 3018}) {
            QCOMPARE(p.items(list), (Items{"=", "<", ">"}));
            QCOMPARE(p.combo(list).selection(), 0);
        }
        QCOMPARE(p.items(3028),
                 (Items{".ASSOCTABLE", ".CODEPAGE", ".COMMENTS", ".HISTORY", ".ICON", ".KEYPHRASES",
                        ".LONGNAME", ".SUBJECT", ".TYPE", ".VERSION"}));
    }

    void spinFieldsHaveTheirLimitsAndMasters() {
        LoadedSearchPage p;
        QCOMPARE(p.spinState(3011), (Spin{2024, 0, 9999}));
        QCOMPARE(p.spinState(3007), (Spin{24, 1, 31}));
        QCOMPARE(p.spinState(3009), (Spin{12, 1, 12}));
        QCOMPARE(p.spinState(3014), (Spin{23, 0, 23}));
        QCOMPARE(p.spinState(3016), (Spin{59, 0, 59}));
        QCOMPARE(p.spinState(3019), (Spin{4096, 0, std::numeric_limits<std::int64_t>::max()}));
        QCOMPARE(p.spin(3007).master(), 3011);
        QCOMPARE(p.spin(3009).master(), 3011);
        QCOMPARE(p.spin(3014).master(), 3016);
        QCOMPARE(p.spin(3019).master(), 0);
        QCOMPARE(p.label(3008).text(), "/"s);
        QCOMPARE(p.label(3010).text(), "/"s);
        QCOMPARE(p.label(3015).text(), ":"s);
    }

    void dateStyleOrdersDayAndMonth() {
        LoadedSearchPage monthFirst(1);
        QCOMPARE(monthFirst.spinState(3007), (Spin{12, 1, 12}));
        QCOMPARE(monthFirst.spinState(3009), (Spin{24, 1, 31}));

        // The style is applied from the request, not from what the spin fields show.
        monthFirst.spin(3009).setValue(3);
        monthFirst.settings.DateStyle = 0;
        monthFirst.procedure.applyDateStyle();
        QCOMPARE(monthFirst.spinState(3007), (Spin{24, 1, 31}));
        QCOMPARE(monthFirst.spinState(3009), (Spin{12, 1, 12}));
    }

    void labelsComeFromTheStringTable() {
        LoadedSearchPage p;
        const std::pair<int, std::string> labels[] = {
            {3003, "Name"},        {3005, "Date"},    {3012, "Time"},    {3021, "Attributes"},
            {3017, "Size"},        {3027, "EA"},      {3029, "~Text"},   {3031, "~Case sen."},
            {1, "~Go!"},           {3040, "~Stop"},   {3042, "~Help"},   {3043, "~About..."},
            {3038, "All Dri~ves"}, {3035, "A~dd..."}, {3036, "~Delete"}, {3037, "A~ll"}};
        for (const auto& [id, text] : labels) {
            QCOMPARE(p.button(id).text(), text);
        }
        QCOMPARE(p.label(3032).text(), "Start Paths:"s);
        QCOMPARE(p.label(3020).text(), "Bytes"s);
    }

    void aboutButtonIsDisabledBeforeTheDialogRuns() {
        LoadedSearchPage p;
        qobject_cast<QAbstractButton*>(p.page.controlWidget(3043))->click();
        QCOMPARE(p.aboutShown, 1);
        QVERIFY(!p.button(3043).isEnabled());
    }

    void layoutKeepsRowsBlocksAndButtonColumnApart() {
        LoadedSearchPage p;
        for (const QSize size : {QSize(700, 320), QSize(1200, 800), QSize(300, 150)}) {
            p.resize(size.width(), size.height());
            const int h = p.button(3003).height();
            const Rect name = rectOf(p.button(3003));
            const Rect date = rectOf(p.button(3005));
            const Rect time = rectOf(p.button(3012));
            const Rect text = rectOf(p.button(3029));
            const Rect label = rectOf(p.label(3032));
            const Rect list = rectOf(gui::ControlRef(p.page, 3033, gui::ListBoxClass));
            const Rect path = rectOf(gui::ControlRef(p.page, 3034, gui::EntryFieldClass));
            const Rect go = rectOf(p.button(1));
            const Rect busy = rectOf(gui::ControlRef(p.page, 3041, gui::PictureButtonClass));

            // Rows one margin apart, from the top edge down to the start path label.
            QCOMPARE(date.bottom, name.bottom - h - SearchPage::LayoutMargin);
            QCOMPARE(time.bottom, date.bottom - h - SearchPage::LayoutMargin);
            QCOMPARE(text.bottom, time.bottom - h - SearchPage::LayoutMargin);
            QVERIFY(label.top <= text.bottom);
            QVERIFY(list.top <= label.bottom);
            if (size.height() >= 320) {
                QCOMPARE(name.top, size.height() - SearchPage::LayoutMargin);
            }
            // Combo boxes hang from the top of their row.
            QCOMPARE(rectOf(p.combo(3004)).top, name.top - 3);
            QCOMPARE(rectOf(p.combo(3028)).top, time.top - 3);

            QCOMPARE(list.right - list.left, path.right - path.left);
            QVERIFY(go.left >= path.right + SearchPage::LayoutMargin);
            for (const int id : {3040, 3042, 3043}) {
                QCOMPARE(p.button(id).x(), go.left);
            }
            QVERIFY(std::abs((busy.left + busy.right) - (go.left + go.right)) <= 2);
            if (size.width() >= 700) {
                QVERIFY(go.right <= size.width());
            }
        }
    }

private:
    std::optional<test::UnexpectedBoxes> boxes_;
};

} // namespace quarry

QTEST_MAIN(quarry::SearchPageTest)
#include "SearchPageTest.moc"
