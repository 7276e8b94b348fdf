/*
 * Runs the Search page's window. On load it restores the saved position, shows the request, sets
 * the texts and lays out the controls. After that it routes commands to About, Go!, Stop or the
 * start-path panel, and control events to the criteria rules or the request binding. A
 * SearchRequestBinding is built fresh for each use. window_ is set only while the page is loaded,
 * and most public calls do nothing while it is null.
 */
#include "search/SearchPage.h"

#include "engine/SearchCriteria.h"
#include "platform/gui/WindowObject.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "search/FileSystemAsker.h"
#include "search/PageControls.h"
#include "search/PageStatus.h"
#include "settings/AppSettings.h"
#include "settings/ProfileAccess.h"
#include "settings/WindowPosition.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QApplication>

namespace quarry {

namespace {

using namespace ids::search;
using namespace page_controls;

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

int right(const gui::ControlRef& control) {
    return control.x() + control.width();
}

} // namespace

SearchPage::SearchPage(SearchCriteria& request, const AppSettings& settings, ProfileStore& profile,
                       std::function<void()> showAbout)
    : request_(request), settings_(settings), profile_(profile), showAbout_(std::move(showAbout)),
      startPaths_(settings, [this](const std::string& pattern) {
          // The panel reports a name pattern here; it reaches the Name field only while the page
          // is loaded.
          if (window_ != nullptr) {
              binding(*window_).showNamePattern(pattern);
          }
      }) {}

SearchPage::~SearchPage() = default;

void SearchPage::setRunControl(std::function<void()> go, std::function<void()> stop) {
    go_ = std::move(go);
    stop_ = std::move(stop);
}

void SearchPage::setFileSystemQuery(std::function<FileSystemAnswer(const std::string&)> query) {
    startPaths_.setFileSystemQuery(std::move(query));
}

void SearchPage::setMountTablePath(std::string path) {
    startPaths_.setMountTablePath(std::move(path));
}

void SearchPage::setStartFolders(std::vector<std::string> folders) {
    startPaths_.setStartFolders(std::move(folders));
}

SearchRequestBinding SearchPage::binding(gui::WindowObject& window) {
    // The date order is read from the settings on every call, so a changed date style takes effect
    // with the next binding.
    return {window, request_, DateOrderFor(settings_.DateStyle)};
}

void SearchPage::initialised(gui::WindowObject& window) {
    // window_ is set before the panel is attached, so the panel's name-pattern callback can
    // already reach the window.
    window_ = &window;
    startPaths_.attach(window);
    RestoreWindowPosition(profile_, window, profile_key::WNDSearch);
    binding(window).showRequest();
    setUpButtons(window);
    setLabels(window);
    // Laid out last, because the button column's width is read from the buttons after setLabels
    // has given them their texts.
    layOut(window);
}

void SearchPage::applyDateStyle() {
    if (window_ != nullptr) {
        binding(*window_).showDate();
    }
}

void SearchPage::setUpButtons(gui::WindowObject& window) {
    // Nothing is running yet, so Stop starts disabled and the busy picture hidden.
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
    label(window, FirstDateSeparator).setText("/");
    label(window, SecondDateSeparator).setText("/");
    label(window, TimeSeparator).setText(":");
    label(window, StartPathsLabel).setText(resources::stringText(string_id::StartPaths));
    label(window, BytesLabel).setText(resources::stringText(string_id::Bytes));
}

void SearchPage::layOut(gui::WindowObject& window) {
    constexpr int m = LayoutMargin;
    const int pageWidth = window.clientWidth();
    const int pageHeight = window.clientHeight();
    const int h = button(window, NameBox).height();
    auto go = button(window, GoButton);

    // Rows from the top; when the page is too low, they stay clear of the button column,
    // the row of the start paths' label too, which holds the text test's modes.
    const int lowestTop = go.y() + go.height() + 5 * h + 6 * m;
    std::array<int, 5> row{};
    row[0] = std::max(pageHeight - m - h, lowestTop - m - h);
    for (std::size_t i = 1; i < row.size(); ++i) {
        row[i] = row[i - 1] - m - h;
    }

    // Only y is set; each control keeps the x it was loaded with.
    const auto placeOnRow = [&](std::initializer_list<gui::ControlRef> controls, int y) {
        for (auto control : controls) {
            control.setY(y);
        }
    };
    // A combo box hangs 3 pixels below the top of its row.
    const auto hangFromRow = [&](std::initializer_list<int> ids, int y) {
        for (const int id : ids) {
            auto box = combo(window, id);
            // The box ends 3 pixels short of the row's far edge. For example, with row y 180, h 20
            // and a box 100 high, y becomes 97 and the box reaches 197.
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
    // The text test's modes take the right half of the row of the start paths' label.
    placeOnRow({button(window, DocumentsBox), button(window, RegexBox)}, row[4]);
    hangFromRow({TextCombo}, row[3]);
    // The label sits half a margin nearer than its row.
    label(window, StartPathsLabel).setY(row[4] - m / 2);
    auto separator = label(window, ColumnSeparator);
    separator.setY(row[3]);
    // Starting at row[3], 4h + 3m reaches the far edge of row[0], so the separator spans the four
    // upper rows.
    separator.setHeight(4 * h + 3 * m);

    // The button column is as wide as its widest button: a text that grew one of them
    // widens the column, which stays inside the page.
    constexpr std::array ColumnButtons{GoButton, StopButton, HelpButton, AboutButton};
    int columnWidth = 0;
    for (const int id : ColumnButtons) {
        columnWidth = std::max(columnWidth, button(window, id).width());
    }
    const int eaRight = right(combo(window, EaCombo));
    auto pathField = entryField(window);
    auto list = pathList(window);
    // The block is never narrower than the EA combo needs. For example, m 10, column 80, eaRight
    // 500: a page 600 wide gives 490, and a page 400 wide gives max(510, 400) − 110 = 400.
    const int blockWidth = std::max(eaRight + m, pageWidth) - 3 * m - columnWidth;
    pathField.setWidth(blockWidth);
    list.setWidth(blockWidth);
    // The list is at least two entry fields high; otherwise it stops m short of row[4].
    list.setHeight(std::max(2 * pathField.height(), row[4] - m - list.y()));

    // Continuing the example with the path field at x 10 and width 490: max(500 − 10 − 80, 500 +
    // 10) puts the column at 510, m to the right of the field.
    const int columnX = std::max(eaRight - m - columnWidth, right(pathField) + m);
    for (const int id : ColumnButtons) {
        auto columnButton = button(window, id);
        columnButton.setX(columnX);
        columnButton.setWidth(columnWidth);
    }
    gui::ControlRef busy(window, BusyPicture, gui::PictureButtonClass);
    // The busy picture is centred on the button column.
    busy.setX(columnX + columnWidth / 2 - busy.width() / 2);
}

// ---- Events -----------------------------------------------------------------------------

void SearchPage::command(gui::WindowObject& window, int id) {
    switch (id) {
    case AboutButton:
        // The About button stays disabled while the modal dialog runs; aboutClosed() enables it
        // again.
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
    default:
        // Every other command goes to the start-path panel.
        startPaths_.command(id);
        break;
    }
}

bool SearchPage::control(gui::WindowObject& window, int id, gui::ControlEvent event) {
    using gui::ControlEvent;
    const bool clicked = event == ControlEvent::Clicked || event == ControlEvent::DoubleClicked;
    // Entry field events go to the panel only and always report false.
    if (id == PathField) {
        startPaths_.control(id, event);
        return false;
    }
    // Test boxes and Has EAs act only on a click or double click; their other events are ignored.
    if (id == HasEasBox || SearchRequestBinding::testOfBox(id)) {
        if (clicked) {
            applyRule(window, id);
        }
        return false;
    }
    // Every other control is left to the binding, and its answer is returned to the window
    // procedure.
    return binding(window).follow(id, event);
}

void SearchPage::applyRule(gui::WindowObject& window, int box) {
    SearchRequestBinding controls = binding(window);
    if (box == HasEasBox) {
        // The Has EAs choice goes through the criteria rule, whose notice may beep, and the
        // attribute boxes are then redrawn from the request.
        tell(chooseHasEas(request_, controls.attributeChoice(HasEasBox)));
        controls.showAttributes();
        return;
    }
    // control() is the only caller, and it calls only for boxes whose testOfBox has a value.
    const CriteriaTest test = *SearchRequestBinding::testOfBox(box);
    const bool on = controls.isChecked(box);
    if (test == CriteriaTest::Ea) {
        tell(switchEaName(request_, on));
        controls.showTest(CriteriaTest::Ea);
        // Turning the EA name test on also redraws the attributes test and its boxes, so they show
        // whatever switchEaName set in the request.
        if (on) {
            controls.showTest(CriteriaTest::Attributes);
            controls.showAttributes();
        }
        return;
    }
    switchTest(request_, test, on);
    if (test == CriteriaTest::Text && on) {
        // The text already typed into the Text combo goes into the request as the test comes on.
        controls.readTypedText();
    }
    controls.showTest(test);
}

void SearchPage::tell(RuleNotice notice) {
    // Only this notice beeps and is reported; any other notice is passed over without a word.
    if (notice == RuleNotice::EaNameImpliesEas) {
        QApplication::beep();
        showStatus(resources::stringText(string_id::EaNameImpliesEas));
    }
}

// ---- Run control, start paths ------------------------------------------------------------

void SearchPage::showStatus(std::string_view text) {
    // Status text is dropped while the page is not loaded.
    if (window_ != nullptr) {
        quarry::showStatus(*window_, text);
    }
}

bool SearchPage::hasStartPaths() const {
    return startPaths_.hasStartPaths();
}

std::vector<StartPath> SearchPage::startPaths() const {
    return startPaths_.startPaths();
}

void SearchPage::readRequest() {
    if (window_ != nullptr) {
        binding(*window_).readRequest();
    }
}

void SearchPage::lockControls() {
    if (window_ == nullptr) {
        return;
    }
    // The panel is locked before the tests, and unlockControls() releases them in the reverse
    // order.
    startPaths_.lock();
    binding(*window_).lockTests();
}

void SearchPage::unlockControls() {
    if (window_ == nullptr) {
        return;
    }
    binding(*window_).unlockTests();
    startPaths_.unlock();
}

void SearchPage::addPath(std::string_view text) {
    startPaths_.addPath(text);
}

void SearchPage::dropUrls(const std::vector<std::string>& localPaths, bool hadOtherUrls) {
    startPaths_.dropUrls(localPaths, hadOtherUrls);
}

void SearchPage::addAllDrives() {
    startPaths_.addAllDrives();
}

void SearchPage::fillStartPathList() {
    startPaths_.fillStartPathList();
}

bool SearchPage::waitingForAnswers() const {
    return startPaths_.waitingForAnswers();
}

// ---- Focus, size, end --------------------------------------------------------------------

void SearchPage::sizeChanged(gui::WindowObject& window, int /*width*/, int /*height*/) {
    // The size arguments are not needed, because layOut reads the client size itself.
    layOut(window);
}

void SearchPage::activated(gui::WindowObject& window, bool active) {
    if (active) {
        // Each time the page becomes active, focus returns to the Name box.
        button(window, NameBox).setFocus();
    }
}

void SearchPage::destroyed(gui::WindowObject& window) {
    // The position is stored first, while the window is still there; the panel is then detached
    // and window_ cleared so that later calls do nothing.
    StoreWindowPosition(profile_, window, profile_key::WNDSearch);
    startPaths_.detach();
    window_ = nullptr;
}

void SearchPage::aboutClosed() {
    if (window_ != nullptr) {
        // This does nothing once the page is gone.
        button(*window_, ids::search::AboutButton).setEnabled(true);
    }
}

} // namespace quarry
