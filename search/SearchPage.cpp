#include "search/SearchPage.h"

#include "engine/SearchCriteria.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "platform/posix/FileSystemName.h"
#include "platform/posix/MountTable.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "search/FileSystemAsker.h"
#include "search/PageStatus.h"
#include "search/PathDropFilter.h"
#include "search/StartPathList.h"
#include "settings/AppSettings.h"
#include "settings/ProfileAccess.h"
#include "settings/WindowPosition.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <utility>

#include <QApplication>

namespace quarry {

namespace {

using namespace ids::search;

constexpr std::string_view Operators[] = {"=", "<", ">"};

constexpr std::string_view StandardEaNames[] = {
    ".ASSOCTABLE", ".CODEPAGE", ".COMMENTS", ".HISTORY", ".ICON",
    ".KEYPHRASES", ".LONGNAME", ".SUBJECT",  ".TYPE",    ".VERSION",
};

/// Buttons and their string-table texts.
constexpr std::pair<int, int> ButtonLabels[] = {
    {NameBox, string_id::NameLabel},
    {DateBox, string_id::DateLabel},
    {TimeBox, string_id::TimeLabel},
    {AttributesBox, string_id::AttributesLabel},
    {SizeBox, string_id::SizeLabel},
    {EaBox, string_id::EaLabel},
    {TextBox, string_id::TextLabel},
    {CaseBox, string_id::CaseSensitive},
    {GoButton, string_id::Go},
    {StopButton, string_id::Stop},
    {HelpButton, string_id::Help},
    {AboutButton, string_id::About},
    {AllDrivesButton, string_id::AllDrives},
    {AddButton, string_id::Add},
    {DeleteButton, string_id::Delete},
    {AllButton, string_id::SelectAll},
};

/// The controls each test box enables and disables.
struct Dependents {
    int box;
    std::array<int, 5> ids; ///< 0 fills unused places
};
constexpr Dependents TestDependents[] = {
    {NameBox, {NameCombo}},
    {DateBox, {DateOperator, FirstDateSpin, SecondDateSpin, YearSpin}},
    {TimeBox, {HourSpin, MinuteSpin, TimeOperator}},
    {SizeBox, {SizeSpin, SizeOperator}},
    {AttributesBox, {ReadOnlyBox, SystemBox, HiddenBox, ArchiveBox, HasEasBox}},
    {TextBox, {TextCombo, CaseBox}},
    {EaBox, {EaCombo}},
};

/// Criteria and path controls locked while a search runs.
constexpr int LockedControls[] = {
    NameBox,       NameCombo,   DateBox,      DateOperator, FirstDateSpin,  SecondDateSpin,
    YearSpin,      TimeBox,     TimeOperator, HourSpin,     MinuteSpin,     AttributesBox,
    ReadOnlyBox,   SystemBox,   HiddenBox,    ArchiveBox,   HasEasBox,      SizeBox,
    SizeOperator,  SizeSpin,    EaBox,        EaCombo,      TextBox,        TextCombo,
    CaseBox,       PathField,   ids::search::StartPathList, AddButton,   DeleteButton,   AllButton,
    AllDrivesButton,
};

constexpr int PathControls[] = {PathField,    ids::search::StartPathList, AddButton,
                                DeleteButton, AllButton,     AllDrivesButton};

/// Message of the message file asking whether the folders below a path are searched.
constexpr int SubdirectoriesQuestion = 4;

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
gui::ControlRef entryField(gui::WindowObject& window) {
    return {window, PathField, gui::EntryFieldClass};
}
/// The kit class of a control the page locks.
gui::ControlRef anyControl(gui::WindowObject& window, int id) {
    switch (id) {
    case NameCombo:
    case DateOperator:
    case TimeOperator:
    case SizeOperator:
    case EaCombo:
    case TextCombo:
        return combo(window, id);
    case FirstDateSpin:
    case SecondDateSpin:
    case YearSpin:
    case HourSpin:
    case MinuteSpin:
    case SizeSpin:
        return spin(window, id);
    case PathField:
        return entryField(window);
    case ids::search::StartPathList:
        return {window, id, gui::ListBoxClass};
    default:
        return button(window, id);
    }
}

std::string trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

/// The first character of an operator list's text; OpUnset for an empty text.
char operatorOf(const gui::ControlRef& list) {
    const std::string text = list.text();
    return text.empty() ? OpUnset : text.front();
}

bool listHolds(const gui::ControlRef& list, std::string_view text) {
    for (int i = 0; i < list.itemCount(); ++i) {
        if (list.itemText(i) == text) {
            return true;
        }
    }
    return false;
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

TriState triState(int checkState) {
    return static_cast<TriState>(std::clamp(checkState, 0, 2));
}

} // namespace

SearchPage::SearchPage(SearchCriteria& request, const AppSettings& settings, ProfileStore& profile,
                       std::function<void()> showAbout)
    : request_(request), settings_(settings), profile_(profile), showAbout_(std::move(showAbout)) {}

SearchPage::~SearchPage() = default;

void SearchPage::setRunControl(std::function<void()> go, std::function<void()> stop) {
    go_ = std::move(go);
    stop_ = std::move(stop);
}

void SearchPage::setFileSystemQuery(std::function<FileSystemAnswer(const std::string&)> query) {
    fileSystemQuery_ = std::move(query);
}

void SearchPage::initialised(gui::WindowObject& window) {
    window_ = &window;
    const std::string home = homeFolder();
    auto query = fileSystemQuery_;
    asker_ = std::make_unique<FileSystemAsker>(
        [this](const FileSystemAnswer& answer) { showFileSystemAnswer(answer); },
        [query, home](const std::string& typed) {
            const std::string path = absoluteTypedPath(typed, home);
            FileSystemAnswer answer =
                query ? query(path) : FileSystemAsker::askSystem(path);
            answer.path = typed;
            return answer;
        });
    dropFilter_ = std::make_unique<PathDropFilter>(
        [this](const std::vector<std::string>& paths, bool other) { dropUrls(paths, other); });
    dropFilter_->watch(window.widget());
    dropFilter_->watch(window.controlWidget(PathField));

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
    patterns.setEnabled(true);
    patterns.insertItem(request_.name.patterns);
    patterns.setSelection(0);
    patterns.setEnabled(request_.name.enabled);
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
    const int hour = request_.time.hour;
    setUpSpin(window, MinuteSpin, 0, 59, request_.time.minute, enabled);
    label(window, TimeSeparator).setText(":");
    spin(window, HourSpin).setMaster(MinuteSpin);
    setUpSpin(window, HourSpin, 0, 23, hour, enabled);
    request_.time.hour = static_cast<int>(spin(window, HourSpin).value());
    request_.time.minute = static_cast<int>(spin(window, MinuteSpin).value());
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
    setUpSpin(window, SizeSpin, 0, std::numeric_limits<std::int64_t>::max(), request_.size.bytes,
              enabled);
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
    entryField(window).setEnabled(true);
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
        frame->setTitle(resources::stringText(string_id::ProgramTitle));
    }
    label(window, StartPathsLabel).setText(resources::stringText(string_id::StartPaths));
    label(window, BytesLabel).setText(resources::stringText(string_id::Bytes));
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
    auto pathField = entryField(window);
    gui::ControlRef list(window, ids::search::StartPathList, gui::ListBoxClass);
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

// ---- Events -----------------------------------------------------------------------------

void SearchPage::command(gui::WindowObject& window, int id) {
    switch (id) {
    case AboutButton:
        button(window, AboutButton).setEnabled(false);
        if (showAbout_) {
            showAbout_();
        }
        break;
    case GoButton:
        if (go_) {
            go_();
        }
        break;
    case StopButton:
        if (stop_) {
            stop_();
        }
        break;
    case AddButton:
        add(window);
        break;
    case DeleteButton:
        quarry::StartPathList(window, ids::search::StartPathList).deleteSelected();
        break;
    case AllButton:
        toggleSelectAll(window);
        break;
    case AllDrivesButton:
        addAllDrives();
        break;
    default:
        break;
    }
}

bool SearchPage::control(gui::WindowObject& window, int id, gui::ControlEvent event) {
    using gui::ControlEvent;
    const bool clicked = event == ControlEvent::Clicked || event == ControlEvent::DoubleClicked;
    const bool textTaken = event == ControlEvent::TextChanged || event == ControlEvent::ListShown;
    switch (id) {
    case NameBox:
    case DateBox:
    case TimeBox:
    case SizeBox:
    case AttributesBox:
    case TextBox:
        if (clicked) {
            applyEnablingRule(window, id);
        }
        break;
    case EaBox:
        if (clicked) {
            applyEaNameRule(window);
        }
        break;
    case HasEasBox:
        if (clicked) {
            applyEaAttributeRule(window);
        }
        break;
    case ReadOnlyBox:
    case SystemBox:
    case HiddenBox:
    case ArchiveBox:
        if (event == ControlEvent::Clicked) {
            recordAttribute(window, id);
        }
        break;
    case CaseBox:
        if (clicked) {
            request_.text.caseSensitive = button(window, CaseBox).checkState() == 1;
        }
        break;
    case NameCombo:
        if (textTaken) {
            request_.name.patterns = trimmed(combo(window, NameCombo).text());
        }
        break;
    case TextCombo:
        if (textTaken) {
            request_.text.text = trimmed(combo(window, TextCombo).text());
        }
        break;
    case DateOperator:
        if (event == ControlEvent::SelectionChanged) {
            request_.date.op = operatorOf(combo(window, id));
        }
        break;
    case TimeOperator:
        if (event == ControlEvent::SelectionChanged) {
            request_.time.op = operatorOf(combo(window, id));
        }
        break;
    case SizeOperator:
        if (event == ControlEvent::SelectionChanged) {
            request_.size.op = operatorOf(combo(window, id));
        }
        break;
    case HourSpin:
    case MinuteSpin:
        if (event == ControlEvent::ValueChanged) {
            request_.time.hour = static_cast<int>(spin(window, HourSpin).value());
            request_.time.minute = static_cast<int>(spin(window, MinuteSpin).value());
        }
        break;
    case SizeSpin:
        if (event == ControlEvent::SpinUp || event == ControlEvent::SpinDown) {
            stepSize(window, event == ControlEvent::SpinUp ? 1 : -1);
            return true;
        }
        if (event == ControlEvent::ValueChanged || event == ControlEvent::EndSpin) {
            request_.size.bytes = spin(window, SizeSpin).value();
        }
        break;
    case PathField:
        if (event == ControlEvent::GotFocus || event == ControlEvent::LostFocus) {
            makeAddDefault(window, event == ControlEvent::GotFocus);
        } else if (event == ControlEvent::TextChanged) {
            reportFileSystem(window);
        }
        break;
    default:
        break;
    }
    return false;
}

void SearchPage::setDependentsEnabled(gui::WindowObject& window, int box, bool enabled) {
    for (const auto& group : TestDependents) {
        if (group.box != box) {
            continue;
        }
        for (const int id : group.ids) {
            if (id != 0) {
                anyControl(window, id).setEnabled(enabled);
            }
        }
    }
}

void SearchPage::applyEnablingRule(gui::WindowObject& window, int box) {
    const bool on = button(window, box).checkState() == 1;
    switch (box) {
    case NameBox:
        request_.name.enabled = on;
        break;
    case DateBox:
        request_.date.enabled = on;
        break;
    case TimeBox:
        request_.time.enabled = on;
        break;
    case SizeBox:
        request_.size.enabled = on;
        break;
    case AttributesBox:
        request_.attributes.enabled = on;
        break;
    case TextBox:
        request_.text.enabled = on;
        // The text as typed, blanks and all; the trimmed one comes with the next edit.
        request_.text.text = on ? combo(window, TextCombo).text() : std::string();
        break;
    case EaBox:
        request_.ea.enabled = on;
        break;
    default:
        break;
    }
    setDependentsEnabled(window, box, on);
}

void SearchPage::warnEaImpliesEas() {
    QApplication::beep();
    showStatus(resources::stringText(string_id::EaNameImpliesEas));
}

void SearchPage::applyEaNameRule(gui::WindowObject& window) {
    const bool on = button(window, EaBox).checkState() == 1;
    request_.ea.enabled = on;
    combo(window, EaCombo).setEnabled(on);
    if (!on) {
        return;
    }
    auto hasEas = button(window, HasEasBox);
    if (button(window, AttributesBox).checkState() != 1 || hasEas.checkState() != 1) {
        warnEaImpliesEas();
    }
    hasEas.setCheckState(1);
    request_.attributes.hasEas = TriState::Present;
    if (!hasEas.isEnabled()) {
        button(window, AttributesBox).setCheckState(1);
        applyEnablingRule(window, AttributesBox);
        for (const int id : {ReadOnlyBox, SystemBox, HiddenBox, ArchiveBox}) {
            button(window, id).setCheckState(2);
            recordAttribute(window, id);
        }
    }
}

void SearchPage::applyEaAttributeRule(gui::WindowObject& window) {
    if (button(window, EaBox).checkState() == 1) {
        button(window, HasEasBox).setCheckState(1);
        warnEaImpliesEas();
    }
    recordAttribute(window, HasEasBox);
}

void SearchPage::recordAttribute(gui::WindowObject& window, int box) {
    const TriState state = triState(button(window, box).checkState());
    auto& attributes = request_.attributes;
    switch (box) {
    case ReadOnlyBox:
        attributes.readOnly = state;
        break;
    case SystemBox:
        attributes.system = state;
        break;
    case HiddenBox:
        attributes.hidden = state;
        break;
    case ArchiveBox:
        attributes.archive = state;
        break;
    case HasEasBox:
        attributes.hasEas = state;
        break;
    default:
        break;
    }
}

void SearchPage::stepSize(gui::WindowObject& window, int direction) {
    auto field = spin(window, SizeSpin);
    const std::int64_t value = field.value();
    const std::int64_t lower = field.lowerLimit();
    const std::int64_t upper = field.upperLimit();
    // A step that would pass a limit stops at it.
    const std::int64_t next = direction > 0
                                  ? (upper - value < SizeStep ? upper : value + SizeStep)
                                  : (value - lower < SizeStep ? lower : value - SizeStep);
    field.setValue(next);
    request_.size.bytes = field.value();
}

void SearchPage::makeAddDefault(gui::WindowObject& window, bool addIsDefault) {
    button(window, AddButton).setDefault(addIsDefault);
    button(window, GoButton).setDefault(!addIsDefault);
}

// ---- Reading the request, locking ----------------------------------------------------

void SearchPage::showStatus(std::string_view text) {
    if (window_ != nullptr) {
        quarry::showStatus(*window_, text);
    }
}

bool SearchPage::hasStartPaths() const {
    return window_ != nullptr && quarry::StartPathList(*window_, ids::search::StartPathList).count() > 0;
}

std::vector<StartPath> SearchPage::startPaths() const {
    return window_ != nullptr ? quarry::StartPathList(*window_, ids::search::StartPathList).entries()
                              : std::vector<StartPath>{};
}

void SearchPage::readDate(gui::WindowObject& window) {
    const bool dayFirst = settings_.DateStyle == 0;
    request_.date.day =
        static_cast<int>(spin(window, dayFirst ? FirstDateSpin : SecondDateSpin).value());
    request_.date.month =
        static_cast<int>(spin(window, dayFirst ? SecondDateSpin : FirstDateSpin).value());
    request_.date.year = static_cast<int>(spin(window, YearSpin).value());
}

void SearchPage::readRequest() {
    if (window_ == nullptr) {
        return;
    }
    gui::WindowObject& window = *window_;
    auto names = combo(window, NameCombo);
    if (!request_.name.patterns.empty() && !listHolds(names, request_.name.patterns)) {
        names.insertItem(request_.name.patterns);
    }
    request_.name.enabled = button(window, NameBox).checkState() == 1;
    if (!request_.name.enabled) {
        request_.name.patterns = "*.*";
        names.setText("*.*");
    }

    request_.date.enabled = button(window, DateBox).checkState() == 1;
    request_.date.op = operatorOf(combo(window, DateOperator));
    readDate(window);

    request_.time.enabled = button(window, TimeBox).checkState() == 1;
    request_.time.op = operatorOf(combo(window, TimeOperator));
    request_.time.minute = static_cast<int>(spin(window, MinuteSpin).value());
    request_.time.hour = static_cast<int>(spin(window, HourSpin).value());

    request_.attributes.enabled = button(window, AttributesBox).checkState() == 1;
    for (const int id : {ReadOnlyBox, SystemBox, HiddenBox, ArchiveBox, HasEasBox}) {
        recordAttribute(window, id);
    }

    request_.size.enabled = button(window, SizeBox).checkState() == 1;
    request_.size.op = operatorOf(combo(window, SizeOperator));
    request_.size.bytes = spin(window, SizeSpin).value();

    auto texts = combo(window, TextCombo);
    if (!request_.text.text.empty() && !listHolds(texts, request_.text.text)) {
        texts.insertItem(request_.text.text);
    }
    request_.text.enabled = button(window, TextBox).checkState() == 1;
    if (!request_.text.enabled) {
        request_.text.text.clear();
    }
    request_.text.caseSensitive = button(window, CaseBox).checkState() == 1;

    request_.ea.enabled = button(window, EaBox).checkState() == 1;
    auto eaNames = combo(window, EaCombo);
    // The name of the previous search joins the list now, the current one next time.
    if (!request_.ea.name.empty() && !listHolds(eaNames, request_.ea.name)) {
        eaNames.insertItem(request_.ea.name, gui::InsertSortedAscending);
    }
    request_.ea.name = eaNames.text();
}

void SearchPage::lockControls() {
    if (window_ == nullptr) {
        return;
    }
    // A report still on its way would overwrite the search's own status texts.
    asker_->forget();
    window_->setPointer(gui::SystemPointer::Arrow);
    for (const int id : LockedControls) {
        anyControl(*window_, id).setEnabled(false);
    }
}

void SearchPage::unlockControls() {
    if (window_ == nullptr) {
        return;
    }
    gui::WindowObject& window = *window_;
    for (const auto& group : TestDependents) {
        button(window, group.box).setEnabled(true);
        setDependentsEnabled(window, group.box, button(window, group.box).checkState() == 1);
    }
    for (const int id : PathControls) {
        anyControl(window, id).setEnabled(true);
    }
}

// ---- Start paths, drives, file-system report -------------------------------------------

void SearchPage::reportFileSystem(gui::WindowObject& window) {
    const std::string text = entryField(window).text();
    if (text.empty()) {
        asker_->forget();
        window.setPointer(gui::SystemPointer::Arrow);
        showStatus(resources::stringText(string_id::PathDoesNotExist));
        button(window, AddButton).setEnabled(true);
        return;
    }
    window.setPointer(gui::SystemPointer::Wait);
    asker_->ask(text);
}

void SearchPage::showFileSystemAnswer(const FileSystemAnswer& answer) {
    if (window_ == nullptr) {
        return;
    }
    window_->setPointer(gui::SystemPointer::Arrow);
    if (!answer.exists) {
        showStatus(resources::stringText(string_id::PathDoesNotExist));
        button(*window_, AddButton).setEnabled(false);
        return;
    }
    std::string report(resources::stringText(string_id::FileSystemOfPath));
    if (answer.fileSystemName.empty()) {
        report += resources::stringText(string_id::FileSystemUnknown);
    } else {
        report += answer.fileSystemName;
    }
    showStatus(report);
    button(*window_, AddButton).setEnabled(true);
}

void SearchPage::add(gui::WindowObject& window) {
    window.setPointer(gui::SystemPointer::Wait);
    auto field = entryField(window);
    if (field.text().empty()) {
        const std::string chosen = gui::openFileDialog(
            window.owner() != nullptr ? window.owner() : &window,
            resources::stringText(string_id::SelectSearchPath), "*");
        if (!chosen.empty()) {
            field.setText(chosen);
        }
    }
    const std::string candidate = startPathCandidate(absoluteTypedPath(field.text(), homeFolder()));
    if (!candidate.empty()) {
        quarry::StartPathList list(window, ids::search::StartPathList);
        if (list.contains(candidate)) {
            showStatus(resources::stringText(string_id::PathAlreadyListed));
        } else if (pathExists(candidate)) {
            const auto answer = gui::showNumberedMessage(
                window.owner() != nullptr ? window.owner() : &window, SubdirectoriesQuestion,
                gui::MessageYesNo | gui::MessageQuery | gui::MessageMovable);
            list.insert(candidate, answer == gui::MessageResult::Yes);
        } else {
            showStatus(resources::stringText(string_id::PathDoesNotExist));
        }
    }
    field.setFocus();
    window.setPointer(gui::SystemPointer::Arrow);
}

void SearchPage::fillStartPathList() {
    if (!startFolders_.empty()) {
        addStartFolders();
    } else if (settings_.AllDrvsOnInit != 0) {
        addAllDrives();
    }
}

void SearchPage::addStartFolders() {
    if (window_ == nullptr) {
        return;
    }
    quarry::StartPathList list(*window_, ids::search::StartPathList);
    for (const std::string& folder : startFolders_) {
        // Unlike a typed path, a missing folder does not fall back to its parent: the
        // user named that folder.
        if (!pathExists(folder)) {
            showStatus(resources::stringText(string_id::PathDoesNotExist));
            continue;
        }
        const std::string candidate = startPathCandidate(folder);
        if (list.contains(candidate)) {
            showStatus(resources::stringText(string_id::PathAlreadyListed));
        } else {
            list.insert(candidate, true);
        }
    }
}

void SearchPage::addPath(std::string_view text) {
    if (window_ == nullptr) {
        return;
    }
    entryField(*window_).setText(text);
    add(*window_);
}

void SearchPage::dropUrls(const std::vector<std::string>& localPaths, bool hadOtherUrls) {
    if (window_ == nullptr) {
        return;
    }
    if (localPaths.empty()) {
        if (hadOtherUrls) {
            showStatus(resources::stringText(string_id::PathDoesNotExist));
        }
        return;
    }
    // Only the first object counts, as with any drop of several.
    std::string candidate = localPaths.front();
    while (candidate.size() > 1 && candidate.back() == '/') {
        candidate.pop_back();
    }
    if (!isDirectory(candidate)) {
        const auto slash = candidate.rfind('/');
        const std::string name = slash == std::string::npos ? candidate : candidate.substr(slash + 1);
        candidate = slash == std::string::npos || slash == 0 ? "/" : candidate.substr(0, slash);
        auto names = combo(*window_, NameCombo);
        names.setEnabled(true);
        names.setText(name);
        request_.name.patterns = name;
        button(*window_, NameBox).setCheckState(1);
        request_.name.enabled = true;
    }
    addPath(candidate);
}

void SearchPage::addAllDrives() {
    if (window_ == nullptr) {
        return;
    }
    posix::MountTable mounts;
    if (mounts.load(mountTablePath_.empty() ? posix::MountTable::DefaultPath : mountTablePath_) !=
        0) {
        return;
    }
    quarry::StartPathList list(*window_, ids::search::StartPathList);
    for (const std::string& root : mounts.driveRoots()) {
        // The mount's own type names it; the root is not looked up, so a network mount
        // that is skipped is never touched.
        const posix::MountEntry* mount = mounts.mountOf(root);
        const std::string name =
            mount != nullptr ? posix::FileSystemName::fromMountType(mount->type) : std::string();
        if ((settings_.SkipCDDrvs != 0 && posix::FileSystemName::isCdRom(name)) ||
            (settings_.SkipNetDrvs != 0 && posix::FileSystemName::isNetwork(name))) {
            continue;
        }
        if (list.containsWithSubdirectories(root)) {
            showStatus(resources::stringText(string_id::PathAlreadyListed));
        } else if (pathExists(root)) {
            list.insert(root, true);
        } else {
            showStatus(resources::stringText(string_id::PathDoesNotExist));
        }
    }
}

void SearchPage::toggleSelectAll(gui::WindowObject& window) {
    quarry::StartPathList list(window, ids::search::StartPathList);
    list.selectAll(selectAllNext_);
    button(window, AllButton)
        .setText(resources::stringText(selectAllNext_ ? string_id::SelectNone
                                                      : string_id::SelectAll));
    selectAllNext_ = !selectAllNext_;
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
    asker_.reset();
    dropFilter_.reset();
    window_ = nullptr;
}

void SearchPage::aboutClosed() {
    if (window_ != nullptr) {
        button(*window_, ids::search::AboutButton).setEnabled(true);
    }
}

void SearchPage::nameDateFields() {
    if (window_ == nullptr) {
        return;
    }
    // A screen reader names the fields by what they hold now.
    const bool dayFirst = settings_.DateStyle == 0;
    spin(*window_, ids::search::FirstDateSpin).setAccessibleName(dayFirst ? "Day" : "Month");
    spin(*window_, ids::search::SecondDateSpin).setAccessibleName(dayFirst ? "Month" : "Day");
}

} // namespace quarry
