/*
 * Holds, as compile-time tables, the layout of each window the program loads: the main frame with
 * its notebook, the search, results and preferences windows, and the About and Change Attributes
 * dialogs. Each window is a list of control templates giving class, text, position, size, styles
 * and font. findDialog looks a window up by id in kDialogs and passes it to translatedDialog. That
 * returns the English table itself at catalogue generation zero, and otherwise a translated copy
 * made once per generation and id under a mutex. translate deep-copies the controls and column
 * lists so the copy's views point into storage it owns, and dialogContext picks the catalogue
 * context; allDialogs exposes the untranslated table.
 */
#include "generated/ProjectInfo.h"
#include "platform/base/Translatable.h"
#include "resources/ControlIds.h"
#include "resources/FindById.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "resources/Translation.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace quarry::resources {
namespace {

// Tables are laid out by hand, one entry per line or group.
// clang-format off

using enum ControlClass;
using namespace ids;

// Font string given to most search, results and Change Attributes controls; it has the same
// number-dot-face form as the About title font further down. Controls that leave .font unset, such
// as every preferences control, the About OK button and the Go and Stop buttons, do not get this
// face from their template.
constexpr std::string_view kHelv = "8.Helv";
// Foreground colour shared by the three ':' separators between the date and time spin buttons on
// the search window; no other control in these tables sets .foreground.
constexpr Rgb kSeparatorGrey{.red = 4, .green = 4, .blue = 4};

// Controls built without this style, such as the static labels, the group boxes and the busy
// animation, are left out of the tab order; buttons that need more add DefaultButton or HelpButton
// to it.
constexpr Style kFocusable = Style::TabStop;
// Frame styles for the two titled dialogs, About and Change Attributes; the search, results and
// preferences windows set neither styles nor a title in kDialogs.
constexpr Style kDialogFrame =
    Style::TitleBar | Style::SystemMenu | Style::DialogBorder | Style::Movable;

// ---- Main window --------------------------------------------------------------------

constexpr NotebookLook kMainNotebook{
    .majorTabWidth = 120, .majorTabHeight = 32, .pageButtonWidth = 25, .pageButtonHeight = 20};

// The notebook is fitted to the client area at run time; its template size is the frame's.
constexpr ControlTemplate kMainControls[] = {
    {.id = main_window::Notebook, .controlClass = Notebook, .x = 0, .y = 0, .cx = 314, .cy = 178,
         .styles = kFocusable, .font = kHelv, .notebook = &kMainNotebook},
};

// ---- Search page --------------------------------------------------------------------

// Icons of the busy animation, in the order they are shown.
constexpr int kBusyFrames[] = {icon::Busy1, icon::Busy2, icon::Busy3, icon::Busy4,
                               icon::Busy5, icon::Busy6, icon::Busy7, icon::Busy8};

// Shared by the five date and time spin buttons, each of which adds SpinServant or SpinMaster; the
// size spin button builds its styles separately, without ReadOnly and with FastSpin.
constexpr Style kNumericSpin = Style::TabStop | Style::Numeric | Style::ReadOnly;

// Search window controls. y grows upward: the Add, Delete, All and All Drives buttons sit at y 4
// along the bottom and the Name check box at y 160 near the top of the 174-high window. Combo and
// drop-down entries get a tall cy with a low y so that their top edge meets the row's check box,
// e.g. NameCombo 100 + 70 = 170 matches NameBox 160 + 10 = 170. Day and Month spin buttons name
// YearSpin as masterId and Hour names MinuteSpin, each servant listed before its master.
constexpr ControlTemplate kSearchControls[] = {
    {.id = search::NameBox, .controlClass = CheckBox, .text = QUARRY_TR("SearchPage", "Name"),
         .x = 5, .y = 160, .cx = 36, .cy = 10,
         .styles = kFocusable, .font = kHelv},
    {.id = search::NameCombo, .controlClass = ComboBox, .text = "*.*",
         .accessibleName = QUARRY_TR("SearchPage", "Name pattern"),
         .x = 42, .y = 100, .cx = 94, .cy = 70,
         .styles = kFocusable, .font = kHelv},
    {.id = search::DateBox, .controlClass = CheckBox, .text = QUARRY_TR("SearchPage", "Date"),
         .x = 5, .y = 142, .cx = 36, .cy = 10,
         .styles = kFocusable, .font = kHelv},
    {.id = search::DateOperator, .controlClass = DropDownList, .text = "=",
         .accessibleName = QUARRY_TR("SearchPage", "Date operator"),
         .x = 42, .y = 122, .cx = 21, .cy = 30,
         .styles = kFocusable, .font = kHelv},
    {.id = search::FirstDateSpin, .controlClass = SpinButton, .accessibleName = QUARRY_TR("SearchPage", "Day"),
         .x = 67, .y = 143, .cx = 16, .cy = 8,
         .styles = kNumericSpin | Style::SpinServant, .masterId = search::YearSpin, .font = kHelv},
    {.id = search::FirstDateSeparator, .controlClass = StaticText, .text = ":",
         .x = 83, .y = 141, .cx = 4, .cy = 10,
         .font = kHelv, .foreground = kSeparatorGrey},
    {.id = search::SecondDateSpin, .controlClass = SpinButton, .accessibleName = QUARRY_TR("SearchPage", "Month"),
         .x = 86, .y = 143, .cx = 16, .cy = 8,
         .styles = kNumericSpin | Style::SpinServant, .masterId = search::YearSpin, .font = kHelv},
    {.id = search::SecondDateSeparator, .controlClass = StaticText, .text = ":",
         .x = 102, .y = 141, .cx = 4, .cy = 10,
         .font = kHelv, .foreground = kSeparatorGrey},
    {.id = search::YearSpin, .controlClass = SpinButton, .accessibleName = QUARRY_TR("SearchPage", "Year"),
         .x = 106, .y = 143, .cx = 30, .cy = 8,
         .styles = kNumericSpin | Style::SpinMaster, .font = kHelv},
    {.id = search::TimeBox, .controlClass = CheckBox, .text = QUARRY_TR("SearchPage", "Time"),
         .x = 5, .y = 124, .cx = 36, .cy = 10,
         .styles = kFocusable, .font = kHelv},
    {.id = search::TimeOperator, .controlClass = DropDownList, .text = "=",
         .accessibleName = QUARRY_TR("SearchPage", "Time operator"),
         .x = 42, .y = 104, .cx = 21, .cy = 30,
         .styles = kFocusable, .font = kHelv},
    {.id = search::HourSpin, .controlClass = SpinButton, .accessibleName = QUARRY_TR("SearchPage", "Hour"),
         .x = 88, .y = 125, .cx = 16, .cy = 8,
         .styles = kNumericSpin | Style::SpinServant, .masterId = search::MinuteSpin,
         .font = kHelv},
    {.id = search::TimeSeparator, .controlClass = StaticText, .text = ":",
         .x = 106, .y = 123, .cx = 4, .cy = 10,
         .font = kHelv, .foreground = kSeparatorGrey},
    {.id = search::MinuteSpin, .controlClass = SpinButton, .accessibleName = QUARRY_TR("SearchPage", "Minute"),
         .x = 111, .y = 125, .cx = 25, .cy = 8,
         .styles = kNumericSpin | Style::SpinMaster, .font = kHelv},
    {.id = search::SizeBox, .controlClass = CheckBox, .text = QUARRY_TR("SearchPage", "Size"),
         .x = 146, .y = 160, .cx = 36, .cy = 10,
         .styles = kFocusable, .font = kHelv},
    {.id = search::SizeOperator, .controlClass = DropDownList, .text = "=",
         .accessibleName = QUARRY_TR("SearchPage", "Size operator"),
         .x = 183, .y = 140, .cx = 21, .cy = 30,
         .styles = kFocusable, .font = kHelv},
    {.id = search::SizeSpin, .controlClass = SpinButton, .accessibleName = QUARRY_TR("SearchPage", "Size in bytes"),
         .x = 211, .y = 162, .cx = 42, .cy = 9,
         .styles = Style::TabStop | Style::Numeric | Style::FastSpin | Style::SpinMaster,
         .font = kHelv},
    {.id = search::BytesLabel, .controlClass = StaticText, .text = QUARRY_TR("SearchPage", "Bytes"),
         .x = 257, .y = 161, .cx = 25, .cy = 9,
         .font = kHelv},
    {.id = search::AttributesBox, .controlClass = CheckBox, .text = QUARRY_TR("SearchPage", "Attributes"),
         .x = 146, .y = 142, .cx = 36,
         .cy = 10, .styles = kFocusable, .font = kHelv},
    {.id = search::ReadOnlyBox, .controlClass = ThreeStateCheckBox, .text = "R",
         .x = 186, .y = 142, .cx = 18,
         .cy = 10, .styles = kFocusable, .font = kHelv},
    {.id = search::SystemBox, .controlClass = ThreeStateCheckBox, .text = "S",
         .x = 208, .y = 142, .cx = 18,
         .cy = 10, .styles = kFocusable, .font = kHelv},
    {.id = search::HiddenBox, .controlClass = ThreeStateCheckBox, .text = "H",
         .x = 228, .y = 142, .cx = 18,
         .cy = 10, .styles = kFocusable, .font = kHelv},
    {.id = search::ArchiveBox, .controlClass = ThreeStateCheckBox, .text = "A",
         .x = 248, .y = 142, .cx = 18,
         .cy = 10, .styles = kFocusable, .font = kHelv},
    {.id = search::HasEasBox, .controlClass = ThreeStateCheckBox, .text = "EA",
         .accessibleName = QUARRY_TR("SearchPage", "EA attribute"),
         .x = 268, .y = 142, .cx = 24,
         .cy = 10, .styles = kFocusable, .font = kHelv},
    {.id = search::EaBox, .controlClass = CheckBox, .text = "EA", .accessibleName = QUARRY_TR("SearchPage", "EA name"),
         .x = 146, .y = 124, .cx = 36, .cy = 10,
         .styles = kFocusable, .font = kHelv},
    {.id = search::EaCombo, .controlClass = ComboBox, .text = ".KEYPHRASES",
         .accessibleName = QUARRY_TR("SearchPage", "EA name"),
         .x = 183, .y = 62, .cx = 99,
         .cy = 72, .styles = kFocusable, .font = kHelv},
    {.id = search::TextBox, .controlClass = CheckBox, .text = QUARRY_TR("SearchPage", "~Text"),
         .x = 146, .y = 106, .cx = 36, .cy = 10,
         .styles = kFocusable, .font = kHelv},
    {.id = search::TextCombo, .controlClass = ComboBox, .text = "", .accessibleName = QUARRY_TR("SearchPage", "Text"),
         .x = 183, .y = 54, .cx = 60, .cy = 60,
         .styles = kFocusable, .font = kHelv},
    {.id = search::CaseBox, .controlClass = CheckBox, .text = QUARRY_TR("SearchPage", "~Case sen."),
         .x = 248, .y = 106, .cx = 43,
         .cy = 10, .styles = kFocusable | Style::Disabled, .font = kHelv},
    {.id = search::DocumentsBox, .controlClass = CheckBox, .text = QUARRY_TR("SearchPage", "~Inside documents"),
         .accessibleName = QUARRY_TR("SearchPage", "Inside documents"),
         .x = 146, .y = 88, .cx = 64,
         .cy = 10, .styles = kFocusable | Style::Disabled, .font = kHelv},
    {.id = search::RegexBox, .controlClass = CheckBox, .text = QUARRY_TR("SearchPage", "Regular e~xpression"),
         .accessibleName = QUARRY_TR("SearchPage", "Regular expression"),
         .x = 214, .y = 88, .cx = 72,
         .cy = 10, .styles = kFocusable | Style::Disabled, .font = kHelv},
    {.id = search::StartPathsLabel, .controlClass = StaticText, .text = QUARRY_TR("SearchPage", "Start Paths:"),
         .x = 5, .y = 88, .cx = 60,
         .cy = 8, .font = kHelv},
    {.id = search::StartPathList, .controlClass = ListBox, .accessibleName = QUARRY_TR("SearchPage", "Start paths"),
         .x = 4, .y = 28, .cx = 227, .cy = 60,
         .styles = kFocusable | Style::ExtendedSelection | Style::MultipleSelection | Style::HorizontalScroll,
         .font = kHelv},
    // The path entry starts at the root of the file system.
    {.id = search::PathField, .controlClass = EntryField, .text = "/",
         .accessibleName = QUARRY_TR("SearchPage", "Start path to add"),
         .x = 5, .y = 19, .cx = 226, .cy = 6,
         .styles = kFocusable | Style::AutoScroll, .textLimit = 1024, .font = kHelv},
    {.id = search::AddButton, .controlClass = PushButton, .text = QUARRY_TR("SearchPage", "A~dd..."),
         .x = 7, .y = 4, .cx = 37, .cy = 12,
         .styles = kFocusable, .font = kHelv},
    {.id = search::DeleteButton, .controlClass = PushButton, .text = QUARRY_TR("SearchPage", "~Delete"),
         .x = 47, .y = 4, .cx = 37, .cy = 12,
         .styles = kFocusable, .font = kHelv},
    {.id = search::AllButton, .controlClass = PushButton, .text = QUARRY_TR("SearchPage", "A~ll"),
         .x = 94, .y = 4, .cx = 37, .cy = 12,
         .styles = kFocusable, .font = kHelv},
    {.id = search::AllDrivesButton, .controlClass = PushButton, .text = QUARRY_TR("SearchPage", "All Dri~ves"),
         .x = 145, .y = 4, .cx = 60,
         .cy = 12, .styles = kFocusable, .font = kHelv},
    {.id = search::GoButton, .controlClass = PushButton, .text = QUARRY_TR("SearchPage", "~Go!"),
         .x = 288, .y = 67, .cx = 40, .cy = 14,
         .styles = kFocusable | Style::DefaultButton},
    {.id = search::StopButton, .controlClass = PushButton, .text = QUARRY_TR("SearchPage", "~Stop"),
         .x = 288, .y = 52, .cx = 40, .cy = 14,
         .styles = kFocusable},
    {.id = search::BusyPicture, .controlClass = AnimatedButton, .accessibleName = QUARRY_TR("SearchPage", "Search running"),
         .x = 295, .y = 34, .cx = 25, .cy = 18,
         .frames = kBusyFrames},
    {.id = search::HelpButton, .controlClass = PushButton, .text = QUARRY_TR("SearchPage", "~Help"),
         .x = 288, .y = 19, .cx = 40, .cy = 14,
         .styles = kFocusable | Style::HelpButton, .font = kHelv},
    {.id = search::AboutButton, .controlClass = PushButton, .text = QUARRY_TR("SearchPage", "~About..."),
         .x = 288, .y = 4, .cx = 40,
         .cy = 14, .styles = kFocusable, .font = kHelv},
    {.id = search::ColumnSeparator, .controlClass = GroupBox, .x = 140, .y = 104, .cx = 2, .cy = 70,
         .styles = Style::ThinVerticalFrame},
};

// ---- About dialog -------------------------------------------------------------------

constexpr ControlTemplate kAboutControls[] = {
    {.id = about::Frame, .controlClass = GroupBox, .x = 3, .y = 18, .cx = 170, .cy = 118},
    {.id = about::VersionLine, .controlClass = StaticText, .text = project::ProgramTitle,
         .x = 7, .y = 108, .cx = 162,
         .cy = 13, .styles = Style::CentreHorizontally | Style::CentreVertically,
         .font = "18.Times New Roman Italic"},
    {.id = about::TitleRule, .controlClass = GroupBox, .x = 44, .y = 102, .cx = 89, .cy = 7},
    {.id = about::OkButton, .controlClass = PushButton, .text = QUARRY_TR("AboutDialog", "~OK"),
         .x = 65, .y = 2, .cx = 46, .cy = 14,
         .styles = kFocusable | Style::DefaultButton},
};

// ---- Results page -------------------------------------------------------------------

constexpr ColumnTemplate kResultColumns[] = {
    {.title = QUARRY_TR("ResultsPage", "Name"), .titleStringId = string_id::NameColumn,
         .horizontal = HorizontalAlignment::Left,
         .vertical = VerticalAlignment::Centre, .editable = true},
    {.title = QUARRY_TR("ResultsPage", "Date"), .titleStringId = string_id::DateColumn, .data = ColumnData::Date,
         .horizontal = HorizontalAlignment::Right},
    {.title = QUARRY_TR("ResultsPage", "Time"), .titleStringId = string_id::TimeColumn, .data = ColumnData::Time,
         .horizontal = HorizontalAlignment::Right},
    {.title = QUARRY_TR("ResultsPage", "Attributes"), .titleStringId = string_id::AttributesColumn,
         .horizontal = HorizontalAlignment::Right},
    {.title = QUARRY_TR("ResultsPage", "Size"), .titleStringId = string_id::SizeColumn, .data = ColumnData::Number,
         .horizontal = HorizontalAlignment::Right},
    {.title = QUARRY_TR("ResultsPage", "EA Size"), .titleStringId = string_id::EaSizeColumn,
         .horizontal = HorizontalAlignment::Right},
    {.title = QUARRY_TR("ResultsPage", "EAs"), .titleStringId = string_id::EasColumn, .vertical = VerticalAlignment::Top},
    {.title = QUARRY_TR("ResultsPage", "Full Path"), .titleStringId = string_id::FullPathColumn},
    {.title = QUARRY_TR("ResultsPage", "Text"), .verticalSeparator = false},
};

// Results window controls: a row of buttons at y 2 and, above them from y 18, the container, which
// is the only control in any table here that carries a column list, so it is the one translate
// gives a column set of its own.
constexpr ControlTemplate kResultsControls[] = {
    {.id = results::EditButton, .controlClass = PushButton, .text = QUARRY_TR("ResultsPage", "~Edit"),
         .x = 4, .y = 2, .cx = 30, .cy = 14,
         .styles = kFocusable, .font = kHelv},
    {.id = results::RunButton, .controlClass = PushButton, .text = QUARRY_TR("ResultsPage", "~Run"),
         .x = 36, .y = 2, .cx = 30, .cy = 14,
         .styles = kFocusable, .font = kHelv},
    {.id = results::AllButton, .controlClass = PushButton, .text = QUARRY_TR("ResultsPage", "~All"),
         .x = 80, .y = 2, .cx = 30, .cy = 14,
         .styles = kFocusable, .font = kHelv},
    {.id = results::NoneButton, .controlClass = PushButton, .text = QUARRY_TR("ResultsPage", "~None"),
         .x = 112, .y = 2, .cx = 30, .cy = 14,
         .styles = kFocusable, .font = kHelv},
    {.id = results::HelpButton, .controlClass = PushButton, .text = QUARRY_TR("ResultsPage", "~Help"),
         .x = 252, .y = 2, .cx = 40, .cy = 14,
         .styles = kFocusable | Style::HelpButton, .font = kHelv},
    {.id = results::Container, .controlClass = Container, .text = QUARRY_TR("ResultsPage", "Files matching search pattern"),
         .x = 0,
         .y = 18, .cx = 295, .cy = 113,
         .styles = kFocusable | Style::ExtendedSelection | Style::MiniRecords | Style::AutoPosition | Style::DetailsView | Style::ContainerTitle | Style::TitleCentred | Style::TitleReadOnly | Style::TitleSeparator | Style::ColumnTitles | Style::DrawIcons,
         .font = kHelv, .columns = kResultColumns},
};

// ---- Preferences page ---------------------------------------------------------------

// Template order is the tab order: DontAskBox comes last although it sits below AllDrivesBox.
constexpr ControlTemplate kPreferencesControls[] = {
    {.id = preferences::StartHeading, .controlClass = StaticText,
         .text = QUARRY_TR("PreferencesPage", "Program Start Parameters"),
         .x = 10, .y = 135,
         .cx = 92, .cy = 9, .styles = Style::GroupStart},
    {.id = preferences::AllDrivesBox, .controlClass = CheckBox,
         .text = QUARRY_TR("PreferencesPage", "~All Drives selected after Start"),
         .x = 20,
         .y = 123, .cx = 116, .cy = 12, .styles = kFocusable},
    {.id = preferences::SkipCdBox, .controlClass = CheckBox, .text = QUARRY_TR("PreferencesPage", "Skip ~CD-ROM Drives"),
         .x = 139, .y = 123,
         .cx = 129, .cy = 12, .styles = kFocusable},
    {.id = preferences::SkipNetworkBox, .controlClass = CheckBox, .text = QUARRY_TR("PreferencesPage", "Skip ~Network Drives"),
         .x = 139, .y = 111,
         .cx = 129, .cy = 12, .styles = kFocusable},
    {.id = preferences::EditorLabel, .controlClass = StaticText, .text = QUARRY_TR("PreferencesPage", "My favourite ~Editor:"),
         .x = 10, .y = 89,
         .cx = 92, .cy = 10, .styles = Style::GroupStart},
    {.id = preferences::EditorField, .controlClass = EntryField,
         .x = 22, .y = 79, .cx = 137, .cy = 8,
         .styles = kFocusable | Style::AutoScroll | Style::Margin, .textLimit = 255},
    {.id = preferences::BrowseButton, .controlClass = PushButton, .text = QUARRY_TR("PreferencesPage", "~Browse..."),
         .x = 170, .y = 76, .cx = 50,
         .cy = 14, .styles = kFocusable},
    {.id = preferences::MultipleFilesBox, .controlClass = CheckBox, .text = QUARRY_TR("PreferencesPage", "Multiple ~Files"),
         .x = 230, .y = 77, .cx = 57,
         .cy = 12, .styles = kFocusable},
    {.id = preferences::PrefixLabel, .controlClass = StaticText, .text = QUARRY_TR("PreferencesPage", "Command Line ~Prefix"),
         .x = 20, .y = 64,
         .cx = 82, .cy = 10},
    {.id = preferences::PrefixField, .controlClass = EntryField,
         .x = 106, .y = 65, .cx = 53, .cy = 8,
         .styles = kFocusable, .textLimit = 255},
    {.id = preferences::PrefixPerFileBox, .controlClass = CheckBox, .text = QUARRY_TR("PreferencesPage", "~Prefix per File"),
         .x = 170, .y = 63, .cx = 57,
         .cy = 12, .styles = kFocusable},
    {.id = preferences::SuffixLabel, .controlClass = StaticText, .text = QUARRY_TR("PreferencesPage", "Command Line ~Suffix"),
         .x = 20, .y = 51,
         .cx = 82, .cy = 10},
    {.id = preferences::SuffixField, .controlClass = EntryField,
         .x = 106, .y = 52, .cx = 53, .cy = 8,
         .styles = kFocusable, .textLimit = 255},
    {.id = preferences::SuffixPerFileBox, .controlClass = CheckBox, .text = QUARRY_TR("PreferencesPage", "~Suffix per File"),
         .x = 170, .y = 50, .cx = 57,
         .cy = 12, .styles = kFocusable},
    {.id = preferences::PriorityHeading, .controlClass = StaticText,
         .text = QUARRY_TR("PreferencesPage", "Search Thread Priority:"),
         .x = 10, .y = 36,
         .cx = 85, .cy = 10, .styles = Style::GroupStart},
    {.id = preferences::IdleTimeButton, .controlClass = RadioButton, .text = QUARRY_TR("PreferencesPage", "~Idle Time"),
         .x = 20, .y = 26, .cx = 70,
         .cy = 10, .styles = kFocusable},
    {.id = preferences::RegularButton, .controlClass = RadioButton, .text = QUARRY_TR("PreferencesPage", "~Regular"),
         .x = 20, .y = 14, .cx = 70,
         .cy = 10, .styles = kFocusable},
    {.id = preferences::TimeCriticalButton, .controlClass = RadioButton, .text = QUARRY_TR("PreferencesPage", "~Time Critical"),
         .x = 20, .y = 2, .cx = 70,
         .cy = 10, .styles = kFocusable},
    {.id = preferences::DateStyleHeading, .controlClass = StaticText, .text = QUARRY_TR("PreferencesPage", "Date Style:"),
         .x = 100, .y = 36, .cx = 57,
         .cy = 10, .styles = Style::GroupStart},
    {.id = preferences::DayFirstButton, .controlClass = RadioButton, .text = QUARRY_TR("PreferencesPage", "~DD/MM/YY"),
         .x = 110, .y = 26, .cx = 70,
         .cy = 10, .styles = kFocusable},
    {.id = preferences::MonthFirstButton, .controlClass = RadioButton, .text = QUARRY_TR("PreferencesPage", "~MM/DD/YY"),
         .x = 110, .y = 14, .cx = 70,
         .cy = 10, .styles = kFocusable},
    {.id = preferences::HelpButton, .controlClass = PushButton, .text = QUARRY_TR("PreferencesPage", "~Help"),
         .x = 252, .y = 4, .cx = 40, .cy = 14,
         .styles = kFocusable | Style::GroupStart | Style::HelpButton},
    {.id = preferences::DontAskBox, .controlClass = CheckBox, .text = QUARRY_TR("PreferencesPage", "D~on't ask me trivia"),
         .x = 20, .y = 102,
         .cx = 116, .cy = 12, .styles = kFocusable},
};

// ---- Change Attributes dialog -------------------------------------------------------

constexpr ControlTemplate kAttributesControls[] = {
    {.id = attributes::Group, .controlClass = GroupBox, .x = 4, .y = 4, .cx = 112, .cy = 63},
    {.id = attributes::ReadOnlyBox, .controlClass = ThreeStateCheckBox, .text = QUARRY_TR("AttributesDialog", "~R (Read Only)"),
         .x = 16, .y = 49,
         .cx = 70, .cy = 11, .styles = kFocusable, .font = kHelv},
    // The template text keeps its misspelling; set-up replaces it with SystemAttribute.
    {.id = attributes::SystemBox, .controlClass = ThreeStateCheckBox, .text = QUARRY_TR("AttributesDialog", "~S (Sytem)"),
         .x = 16, .y = 36,
         .cx = 70, .cy = 10, .styles = kFocusable, .font = kHelv},
    {.id = attributes::HiddenBox, .controlClass = ThreeStateCheckBox, .text = QUARRY_TR("AttributesDialog", "~H (Hidden)"),
         .x = 16, .y = 22,
         .cx = 70, .cy = 10, .styles = kFocusable, .font = kHelv},
    {.id = attributes::ArchiveBox, .controlClass = ThreeStateCheckBox, .text = QUARRY_TR("AttributesDialog", "~A (Archive)"),
         .x = 16, .y = 9,
         .cx = 70, .cy = 9, .styles = kFocusable, .font = kHelv},
    {.id = attributes::ApplyButton, .controlClass = PushButton, .text = QUARRY_TR("AttributesDialog", "A~pply"),
         .x = 120, .y = 48, .cx = 40, .cy = 13,
         .styles = kFocusable | Style::DefaultButton, .font = kHelv},
    {.id = attributes::CancelButton, .controlClass = PushButton, .text = QUARRY_TR("AttributesDialog", "~Cancel"),
         .x = 120, .y = 31, .cx = 40, .cy = 14,
         .styles = kFocusable, .font = kHelv},
    {.id = attributes::HelpButton, .controlClass = PushButton, .text = QUARRY_TR("AttributesDialog", "Help"),
         .x = 120, .y = 12, .cx = 40, .cy = 14,
         .styles = kFocusable | Style::HelpButton, .font = kHelv},
};

// ---- All windows, in ascending id order ---------------------------------------------

constexpr DialogTemplate kDialogs[] = {
    {.id = main_window::Frame, .kind = WindowKind::Frame, .title = project::ProgramTitle,
         .x = 78, .y = 77, .cx = 314,
         .cy = 178,
         .styles = Style::TitleBar | Style::SystemMenu | Style::SizingBorder | Style::MinimiseButton | Style::MaximiseButton,
         .iconId = icon::Program, .clientClass = "FRMMain", .controls = kMainControls},
    {.id = search::Dialog, .kind = WindowKind::Dialog, .cx = 332, .cy = 174,
         .controls = kSearchControls},
    {.id = about::Dialog, .kind = WindowKind::Dialog, .title = QUARRY_TR("AboutDialog", "About Quarry"), .cx = 176, .cy = 140,
         .styles = kDialogFrame, .controls = kAboutControls},
    {.id = results::Dialog, .kind = WindowKind::Dialog, .cx = 295, .cy = 153,
         .controls = kResultsControls},
    {.id = preferences::Dialog, .kind = WindowKind::Dialog, .cx = 295, .cy = 148,
         .controls = kPreferencesControls},
    {.id = attributes::Dialog, .kind = WindowKind::Dialog, .title = QUARRY_TR("AttributesDialog", "Change Attributes"),
         .cx = 163, .cy = 68,
         .styles = kDialogFrame, .controls = kAttributesControls},
};

// clang-format on

/// A window's template with its texts in the user's language.
struct TranslatedDialog {
    // Starts as a copy of the English template; translate replaces its title and repoints its
    // controls view at the controls member below, so this copy must not outlive the struct that
    // holds it.
    DialogTemplate dialog;
    // Owned copies of the controls with translated text and accessible name; dialog.controls views
    // this vector, so it must not be resized once translate has set that view.
    std::vector<ControlTemplate> controls;
    // One translated column list per control that has columns, kept here because each such
    // control's columns view points into its entry. Inner vectors keep their heap buffers when the
    // outer vector grows and moves them, so views taken before a later emplace_back remain
    // pointing at the same elements.
    std::vector<std::vector<ColumnTemplate>> columnSets;
};

// Builds a deep, translated copy of one window template, looking each text up in the catalogue
// context that dialogContext gives for the window's id.
std::unique_ptr<TranslatedDialog> translate(const DialogTemplate& english) {
    const char* context = dialogContext(english.id);
    auto copy = std::make_unique<TranslatedDialog>();
    // This first copy still views the English control array; the loop and the assignment at the
    // end replace those views with ones into storage the copy owns.
    copy->dialog = english;
    copy->dialog.title = translated(context, english.title);
    // The English tables are constexpr and cannot be edited, so the controls are first copied into
    // the owned vector and then translated in place.
    copy->controls.assign(english.controls.begin(), english.controls.end());
    for (ControlTemplate& control : copy->controls) {
        control.text = translated(context, control.text);
        control.accessibleName = translated(context, control.accessibleName);
        // Only controls with a column list, in these tables just the results container, need their
        // column titles translated as well.
        if (!control.columns.empty()) {
            // emplace_back returns the new inner vector, built from the English columns, so the
            // titles are translated directly in the stored copy.
            std::vector<ColumnTemplate>& columns =
                copy->columnSets.emplace_back(control.columns.begin(), control.columns.end());
            for (ColumnTemplate& column : columns) {
                column.title = translated(context, column.title);
            }
            // Repointing the view is what makes the translated titles reach the control; without
            // it the copy would still show the English column list.
            control.columns = columns;
        }
    }
    // dialog.controls still views the English array from the copy made at the start; this points
    // it at the translated controls, whose vector is not resized afterwards, so the view keeps
    // matching its storage.
    copy->dialog.controls = copy->controls;
    return copy;
}

/// Returns the template of `english` in the user's language, made once for each set
/// of installed catalogues. Earlier copies are kept: windows loaded from them may
/// still look at them.
const DialogTemplate* translatedDialog(const DialogTemplate& english) {
    // At generation zero the English table itself is returned, with no lock taken and no copy
    // made.
    if (catalogueGeneration() == 0) {
        return &english;
    }
    // Function-local statics are initialised once even when several threads arrive first together;
    // the mutex then serialises lookup and insertion into the map below.
    static std::mutex guard;
    // Keyed by generation and window id, so a new catalogue generation makes a fresh copy of each
    // window on first request while copies from older generations stay. Nothing erases an entry,
    // and only findDialog calls this with rows of kDialogs, so the map holds at most six entries
    // per generation reached.
    static std::map<std::pair<unsigned, int>, std::unique_ptr<TranslatedDialog>> copies;
    const std::lock_guard lock(guard);
    // operator[] inserts an empty pointer for a new key, which the next lines fill. If translate
    // throws, that empty entry stays, and a later call with the same key sees it empty and tries
    // again.
    auto& copy = copies[{catalogueGeneration(), english.id}];
    if (!copy) {
        copy = translate(english);
    }
    // The pointer outlives the lock: the map's node and the heap-allocated TranslatedDialog are
    // never moved or erased, whatever else is inserted later.
    return &copy->dialog;
}

} // namespace

// Maps a window id to the catalogue context under which its texts are translated. Every name
// except MainWindow matches the context passed to QUARRY_TR in that window's table, so translate
// looks each text up under the context it was marked with.
const char* dialogContext(int dialogId) {
    switch (dialogId) {
    case ids::main_window::Frame:
        return "MainWindow";
    case ids::search::Dialog:
        return "SearchPage";
    case ids::about::Dialog:
        return "AboutDialog";
    case ids::results::Dialog:
        return "ResultsPage";
    case ids::preferences::Dialog:
        return "PreferencesPage";
    case ids::attributes::Dialog:
        return "AttributesDialog";
    // Any id not listed here, including control ids, gets the empty context; a window added to
    // kDialogs needs a case of its own for its texts to be looked up under its context.
    default:
        return "";
    }
}

// Returns a window's template in the user's language, or null when no row of kDialogs has the id.
const DialogTemplate* findDialog(int id) {
    // findById yields null when no row matches, which the next line passes on instead of
    // attempting a translation.
    const DialogTemplate* english = findById(kDialogs, id, &DialogTemplate::id);
    // The result may point into the translation cache rather than kDialogs; cached copies are
    // never erased, so it stays usable after later calls.
    return english != nullptr ? translatedDialog(*english) : nullptr;
}

// Searches the controls view of whichever template it is given, so for a template from findDialog
// the result carries translated text and accessible name; it returns null when no control has
// controlId.
const ControlTemplate* findControl(const DialogTemplate& dialog, int controlId) {
    return findById(dialog.controls, controlId, &ControlTemplate::id);
}

// Hands out the untranslated English table; callers that want texts in the user's language go
// through findDialog instead.
std::span<const DialogTemplate> allDialogs() {
    return kDialogs;
}

} // namespace quarry::resources
