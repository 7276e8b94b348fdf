#include "search/SearchPage.h"

#include "engine/SearchCriteria.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/WindowObject.h"
#include "resources/ResourceTypes.h"
#include "settings/AppSettings.h"
#include "settings/ProfileAccess.h"
#include "settings/WindowPosition.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace quarry {

namespace {

constexpr int NameBox = 3003;
constexpr int NameCombo = 3004;
constexpr int DateBox = 3005;
constexpr int DateOperator = 3006;
constexpr int FirstDateSpin = 3007;
constexpr int FirstDateSeparator = 3008;
constexpr int SecondDateSpin = 3009;
constexpr int SecondDateSeparator = 3010;
constexpr int YearSpin = 3011;
constexpr int TimeBox = 3012;
constexpr int TimeOperator = 3013;
constexpr int HourSpin = 3014;
constexpr int TimeSeparator = 3015;
constexpr int MinuteSpin = 3016;
constexpr int SizeBox = 3017;
constexpr int SizeOperator = 3018;
constexpr int SizeSpin = 3019;
constexpr int BytesLabel = 3020;
constexpr int AttributesBox = 3021;
constexpr int ReadOnlyBox = 3022;
constexpr int SystemBox = 3023;
constexpr int HiddenBox = 3024;
constexpr int ArchiveBox = 3025;
constexpr int HasEasBox = 3026;
constexpr int EaBox = 3027;
constexpr int EaCombo = 3028;
constexpr int TextBox = 3029;
constexpr int TextCombo = 3030;
constexpr int CaseBox = 3031;
constexpr int StartPathsLabel = 3032;
constexpr int StartPathList = 3033;
constexpr int PathField = 3034;
constexpr int AddButton = 3035;
constexpr int DeleteButton = 3036;
constexpr int AllButton = 3037;
constexpr int AllDrivesButton = 3038;
constexpr int GoButton = 1;
constexpr int StopButton = 3040;
constexpr int BusyPicture = 3041;
constexpr int HelpButton = 3042;
constexpr int ColumnSeparator = 3044;

constexpr std::string_view Operators[] = {"=", "<", ">"};

constexpr std::string_view StandardEaNames[] = {
    ".ASSOCTABLE", ".CODEPAGE", ".COMMENTS", ".HISTORY", ".ICON",
    ".KEYPHRASES", ".LONGNAME", ".SUBJECT",  ".TYPE",    ".VERSION",
};

/// Buttons and their string-table texts.
constexpr std::pair<int, int> ButtonLabels[] = {
    {NameBox, 1006},         {DateBox, 1007},    {TimeBox, 1008},
    {AttributesBox, 1009},   {SizeBox, 1010},    {EaBox, 1104},
    {TextBox, 1100},         {CaseBox, 1111},    {GoButton, 1012},
    {StopButton, 1013},      {HelpButton, 1032}, {SearchPage::AboutButton, 1015},
    {AllDrivesButton, 1031}, {AddButton, 1020},  {DeleteButton, 1021},
    {AllButton, 1018},
};

constexpr int TitleString = 1000;
constexpr int StartPathsString = 1050;
constexpr int BytesString = 1044;

gui::ControlRef button(gui::WindowObject& window, int id) {
    return {window, id, gui::ButtonClass};
}
gui::ControlRef combo(gui::WindowObject& window, int id) {
    return {window, id, gui::ComboBoxClass};
}
gui::ControlRef spin(gui::WindowObject& window, int id) {
    return {window, id, gui::SpinButtonClass};
}
gui::ControlRef label(gui::WindowObject& window, int id) {
    return {window, id, gui::StaticClass};
}

/// Sets a test's check box from the request; the box itself is always usable.
void showTestBox(gui::WindowObject& window, int id, bool enabled) {
    auto box = button(window, id);
    box.setEnabled(true);
    box.setCheckState(enabled ? 1 : 0);
}

void fillOperatorList(gui::WindowObject& window, int id, bool enabled) {
    auto list = combo(window, id);
    list.setEnabled(enabled);
    for (const auto op : Operators) {
        list.insertItem(op);
    }
    list.setSelection(0);
}

void setUpSpin(gui::WindowObject& window, int id, std::int64_t lower, std::int64_t upper,
               std::int64_t value, bool enabled) {
    auto field = spin(window, id);
    field.setEnabled(enabled);
    field.setLimits(lower, upper);
    field.setValue(value);
}

int right(const gui::ControlRef& control) {
    return control.x() + control.width();
}

} // namespace

SearchPage::SearchPage(SearchCriteria& request, const AppSettings& settings, ProfileStore& profile,
                       std::function<void()> showAbout)
    : request_(request), settings_(settings), profile_(profile), showAbout_(std::move(showAbout)) {}

void SearchPage::initialised(gui::WindowObject& window) {
    window_ = &window;
    RestoreWindowPosition(profile_, window, profile_key::WNDSearch);
    setUpName(window);
    setUpDate(window);
    setUpTime(window);
    setUpAttributes(window);
    setUpEaName(window);
    setUpSize(window);
    setUpText(window);
    setUpStartPaths(window);
    setLabels(window);
    layOut(window);
}

void SearchPage::setUpName(gui::WindowObject& window) {
    showTestBox(window, NameBox, request_.name.enabled);
    auto patterns = combo(window, NameCombo);
    patterns.setEnabled(request_.name.enabled);
    patterns.insertItem(request_.name.patterns);
    patterns.setSelection(0);
}

void SearchPage::setUpDate(gui::WindowObject& window) {
    const bool enabled = request_.date.enabled;
    showTestBox(window, DateBox, enabled);
    fillOperatorList(window, DateOperator, enabled);
    setUpSpin(window, YearSpin, 0, 9999, request_.date.year, enabled);
    label(window, FirstDateSeparator).setText("/");
    label(window, SecondDateSeparator).setText("/");
    spin(window, FirstDateSpin).setMaster(YearSpin);
    spin(window, SecondDateSpin).setMaster(YearSpin);
    applyDateStyle();
    spin(window, FirstDateSpin).setEnabled(enabled);
    spin(window, SecondDateSpin).setEnabled(enabled);
}

void SearchPage::applyDateStyle() {
    if (window_ == nullptr) {
        return;
    }
    const bool dayFirst = settings_.DateStyle == 0;
    auto day = spin(*window_, dayFirst ? FirstDateSpin : SecondDateSpin);
    auto month = spin(*window_, dayFirst ? SecondDateSpin : FirstDateSpin);
    day.setLimits(1, 31);
    day.setValue(request_.date.day);
    month.setLimits(1, 12);
    month.setValue(request_.date.month);
}

void SearchPage::setUpTime(gui::WindowObject& window) {
    const bool enabled = request_.time.enabled;
    showTestBox(window, TimeBox, enabled);
    fillOperatorList(window, TimeOperator, enabled);
    setUpSpin(window, MinuteSpin, 0, 59, request_.time.minute, enabled);
    label(window, TimeSeparator).setText(":");
    spin(window, HourSpin).setMaster(MinuteSpin);
    setUpSpin(window, HourSpin, 0, 23, request_.time.hour, enabled);
}

void SearchPage::setUpAttributes(gui::WindowObject& window) {
    const auto& attributes = request_.attributes;
    showTestBox(window, AttributesBox, attributes.enabled);
    const std::array states{
        std::pair{ReadOnlyBox, attributes.readOnly}, std::pair{SystemBox, attributes.system},
        std::pair{HiddenBox, attributes.hidden}, std::pair{ArchiveBox, attributes.archive},
        std::pair{HasEasBox, attributes.hasEas}};
    for (const auto& [id, state] : states) {
        auto box = button(window, id);
        box.setEnabled(attributes.enabled);
        box.setCheckState(static_cast<int>(state));
    }
}

void SearchPage::setUpEaName(gui::WindowObject& window) {
    showTestBox(window, EaBox, request_.ea.enabled);
    auto names = combo(window, EaCombo);
    names.setEnabled(request_.ea.enabled);
    for (const auto name : StandardEaNames) {
        names.insertItem(name, gui::InsertSortedAscending);
    }
}

void SearchPage::setUpSize(gui::WindowObject& window) {
    const bool enabled = request_.size.enabled;
    showTestBox(window, SizeBox, enabled);
    fillOperatorList(window, SizeOperator, enabled);
    spin(window, SizeSpin).setMaster(0);
    setUpSpin(window, SizeSpin, 0, 2147483647, request_.size.bytes, enabled);
}

void SearchPage::setUpText(gui::WindowObject& window) {
    const bool enabled = request_.text.enabled;
    showTestBox(window, TextBox, enabled);
    auto text = combo(window, TextCombo);
    text.setEnabled(enabled);
    text.setText(request_.text.text);
    auto caseBox = button(window, CaseBox);
    caseBox.setEnabled(enabled);
    caseBox.setCheckState(request_.text.caseSensitive ? 1 : 0);
}

void SearchPage::setUpStartPaths(gui::WindowObject& window) {
    gui::ControlRef(window, PathField, gui::EntryFieldClass).setEnabled(true);
    for (const int id : {AddButton, DeleteButton, AllButton}) {
        button(window, id).setEnabled(true);
    }
    button(window, StopButton).setEnabled(false);
    gui::ControlRef(window, BusyPicture, gui::PictureButtonClass).setVisible(false);
}

void SearchPage::setLabels(gui::WindowObject& window) {
    for (const auto& [id, stringId] : ButtonLabels) {
        button(window, id).setText(resources::stringText(stringId));
    }
    if (gui::WindowObject* frame = window.owner()) {
        frame->setTitle(resources::stringText(TitleString));
    }
    label(window, StartPathsLabel).setText(resources::stringText(StartPathsString));
    label(window, BytesLabel).setText(resources::stringText(BytesString));
}

void SearchPage::layOut(gui::WindowObject& window) {
    constexpr int m = LayoutMargin;
    const int pageWidth = window.clientWidth();
    const int pageHeight = window.clientHeight();
    const int h = button(window, NameBox).height();
    auto go = button(window, GoButton);

    // Rows from the top; when the page is too low, they stay clear of the button column.
    const int lowestTop = go.y() + go.height() + 4 * h + 5 * m;
    std::array<int, 5> row{};
    row[0] = std::max(pageHeight - m - h, lowestTop - m - h);
    for (std::size_t i = 1; i < row.size(); ++i) {
        row[i] = row[i - 1] - m - h;
    }

    const auto placeOnRow = [&](std::initializer_list<gui::ControlRef> controls, int y) {
        for (auto control : controls) {
            control.setY(y);
        }
    };
    // A combo box hangs 3 pixels below the top of its row.
    const auto hangFromRow = [&](std::initializer_list<int> ids, int y) {
        for (const int id : ids) {
            auto box = combo(window, id);
            box.setY(y + h - box.height() - 3);
        }
    };

    placeOnRow({button(window, NameBox), button(window, SizeBox), spin(window, SizeSpin),
                label(window, BytesLabel)},
               row[0]);
    hangFromRow({NameCombo, SizeOperator}, row[0]);
    placeOnRow(
        {button(window, DateBox), spin(window, FirstDateSpin), label(window, FirstDateSeparator),
         spin(window, SecondDateSpin), label(window, SecondDateSeparator), spin(window, YearSpin),
         button(window, AttributesBox), button(window, ReadOnlyBox), button(window, SystemBox),
         button(window, HiddenBox), button(window, ArchiveBox), button(window, HasEasBox)},
        row[1]);
    hangFromRow({DateOperator}, row[1]);
    placeOnRow({button(window, TimeBox), spin(window, HourSpin), label(window, TimeSeparator),
                spin(window, MinuteSpin), button(window, EaBox)},
               row[2]);
    hangFromRow({TimeOperator, EaCombo}, row[2]);
    placeOnRow({button(window, TextBox), button(window, CaseBox)}, row[3]);
    hangFromRow({TextCombo}, row[3]);
    label(window, StartPathsLabel).setY(row[4] - m / 2);
    auto separator = label(window, ColumnSeparator);
    separator.setY(row[3]);
    separator.setHeight(4 * h + 3 * m);

    const int eaRight = right(combo(window, EaCombo));
    gui::ControlRef pathField(window, PathField, gui::EntryFieldClass);
    gui::ControlRef list(window, StartPathList, gui::ListBoxClass);
    const int blockWidth = std::max(eaRight + m, pageWidth) - 3 * m - go.width();
    pathField.setWidth(blockWidth);
    list.setWidth(blockWidth);
    list.setHeight(std::max(2 * pathField.height(), row[4] - m - list.y()));

    const int columnX = std::max(eaRight - m - go.width(), right(pathField) + m);
    for (const int id : {GoButton, StopButton, HelpButton, AboutButton}) {
        button(window, id).setX(columnX);
    }
    gui::ControlRef busy(window, BusyPicture, gui::PictureButtonClass);
    busy.setX(columnX + go.width() / 2 - busy.width() / 2);
}

void SearchPage::command(gui::WindowObject& window, int id) {
    if (id == AboutButton) {
        button(window, AboutButton).setEnabled(false);
        if (showAbout_) {
            showAbout_();
        }
    }
}

void SearchPage::sizeChanged(gui::WindowObject& window, int /*width*/, int /*height*/) {
    layOut(window);
}

void SearchPage::activated(gui::WindowObject& window, bool active) {
    if (active) {
        button(window, NameBox).setFocus();
    }
}

void SearchPage::destroyed(gui::WindowObject& window) {
    StoreWindowPosition(profile_, window, profile_key::WNDSearch);
    window_ = nullptr;
}

} // namespace quarry
