/*
 * Maps each window and its controls to help panels, using constant tables that nest in three
 * levels: one help table, one subtable per window, and one item per control. A subtable ties a
 * window id to the panel for the window as a whole (0 for none) and to its control items. Callers
 * chain the lookups: findHelpTable picks the table by id, then findHelpSubtable picks the window's
 * subtable inside it. Both scan with findById, so the first match wins and an unknown id gives
 * nullptr. Every returned pointer and span refers to static constant storage, so it stays valid
 * for the whole run.
 */
#include "resources/ControlIds.h"
#include "resources/FindById.h"
#include "resources/ResourceTypes.h"

namespace quarry::resources {
namespace {

// Tables are laid out by hand, one entry per line or group.
// clang-format off

using namespace ids;

// One group of lines per help panel.
constexpr HelpItem kSearchPageHelp[] = {
    {search::NameBox, help::NamePanel}, {search::NameCombo, help::NamePanel},
    {search::DateBox, help::DatePanel}, {search::DateOperator, help::DatePanel},
    {search::FirstDateSpin, help::DatePanel}, {search::FirstDateSeparator, help::DatePanel},
    {search::SecondDateSpin, help::DatePanel}, {search::SecondDateSeparator, help::DatePanel},
    {search::YearSpin, help::DatePanel},
    {search::TimeBox, help::TimePanel}, {search::TimeOperator, help::TimePanel},
    {search::HourSpin, help::TimePanel}, {search::TimeSeparator, help::TimePanel},
    {search::MinuteSpin, help::TimePanel},
    {search::AttributesBox, help::AttributesPanel}, {search::ReadOnlyBox, help::AttributesPanel},
    {search::SystemBox, help::AttributesPanel}, {search::HiddenBox, help::AttributesPanel},
    {search::ArchiveBox, help::AttributesPanel}, {search::HasEasBox, help::AttributesPanel},
    {search::SizeBox, help::SizePanel}, {search::SizeOperator, help::SizePanel},
    {search::SizeSpin, help::SizePanel}, {search::BytesLabel, help::SizePanel},
    {search::PathField, help::PathToAddPanel},
    {search::StartPathsLabel, help::StartPathsPanel},
    {search::StartPathList, help::StartPathsPanel},
    {search::AddButton, help::AddPanel},
    {search::DeleteButton, help::DeletePanel},
    {search::AllButton, help::AllAndNonePanel},
    {search::GoButton, help::GoPanel},
    {search::StopButton, help::StopPanel},
    {search::BusyPicture, help::SearchPagePanel}, {search::HelpButton, help::SearchPagePanel},
    {search::AboutButton, help::SearchPagePanel},
    {search::AllDrivesButton, help::AllDrivesPanel},
    {search::EaBox, help::EaPanel}, {search::EaCombo, help::EaPanel},
    {search::TextBox, help::TextPanel}, {search::TextCombo, help::TextPanel},
    {search::CaseBox, help::TextPanel},
    {search::DocumentsBox, help::DocumentsPanel},
    {search::RegexBox, help::RegexPanel},
};

// Results page: All and None share one panel, as on the Search page, so one help text covers both
// buttons.
constexpr HelpItem kResultsPageHelp[] = {
    {results::EditButton, help::EditPanel},
    {results::RunButton, help::RunPanel},
    {results::AllButton, help::AllAndNonePanel}, {results::NoneButton, help::AllAndNonePanel},
    {results::HelpButton, help::ResultsPagePanel},
};

// Preferences page: each heading and the labels, fields and buttons under it point at the same
// panel. For example, Browse and both per-file boxes all open the editor panel.
constexpr HelpItem kPreferencesPageHelp[] = {
    {preferences::StartHeading, help::StartParametersPanel},
    {preferences::AllDrivesBox, help::StartParametersPanel},
    {preferences::SkipCdBox, help::StartParametersPanel},
    {preferences::SkipNetworkBox, help::StartParametersPanel},
    {preferences::DontAskBox, help::StartParametersPanel},
    {preferences::EditorLabel, help::EditorPanel}, {preferences::EditorField, help::EditorPanel},
    {preferences::BrowseButton, help::EditorPanel},
    {preferences::MultipleFilesBox, help::EditorPanel},
    {preferences::PrefixLabel, help::EditorPanel}, {preferences::PrefixField, help::EditorPanel},
    {preferences::PrefixPerFileBox, help::EditorPanel},
    {preferences::SuffixLabel, help::EditorPanel}, {preferences::SuffixField, help::EditorPanel},
    {preferences::SuffixPerFileBox, help::EditorPanel},
    {preferences::PriorityHeading, help::PriorityPanel},
    {preferences::IdleTimeButton, help::PriorityPanel},
    {preferences::RegularButton, help::PriorityPanel},
    {preferences::TimeCriticalButton, help::PriorityPanel},
    {preferences::DateStyleHeading, help::DateStylePanel},
    {preferences::DayFirstButton, help::DateStylePanel},
    {preferences::MonthFirstButton, help::DateStylePanel},
    {preferences::HelpButton, help::PreferencesPagePanel},
};

// Every control of the dialog shares the dialog's panel.
constexpr HelpItem kAttributesDialogHelp[] = {
    {attributes::Group, help::ChangeAttributesPanel},
    {attributes::ReadOnlyBox, help::ChangeAttributesPanel},
    {attributes::SystemBox, help::ChangeAttributesPanel},
    {attributes::HiddenBox, help::ChangeAttributesPanel},
    {attributes::ArchiveBox, help::ChangeAttributesPanel},
    {attributes::ApplyButton, help::ChangeAttributesPanel},
    {attributes::CancelButton, help::ChangeAttributesPanel},
    {attributes::HelpButton, help::ChangeAttributesPanel},
};

// The main frame has no control items, so only its extended panel, the Search page's, can be found
// for it. The About subtable sets neither, so its extended panel is 0 (none) and its item span is
// empty. Designated initialisers must follow the member order of HelpSubtable.
constexpr HelpSubtable kProgramSubtables[] = {
    {.id = help::MainWindowSubtable, .windowId = main_window::Frame,
         .extendedPanel = help::SearchPagePanel},
    {.id = help::SearchPageSubtable, .windowId = search::Dialog,
         .extendedPanel = help::SearchPagePanel, .items = kSearchPageHelp},
    {.id = help::AboutDialogSubtable, .windowId = about::Dialog},
    {.id = help::ResultsPageSubtable, .windowId = results::Dialog,
         .extendedPanel = help::ResultsPagePanel, .items = kResultsPageHelp},
    {.id = help::PreferencesPageSubtable, .windowId = preferences::Dialog,
         .extendedPanel = help::PreferencesPagePanel, .items = kPreferencesPageHelp},
    {.id = help::AttributesDialogSubtable, .windowId = attributes::Dialog,
         .extendedPanel = help::ChangeAttributesPanel, .items = kAttributesDialogHelp},
};

// A single help table, so findHelpTable finds something only for main_window::HelpTable.
constexpr HelpTable kHelpTables[] = {
    {.id = main_window::HelpTable, .subtables = kProgramSubtables},
};

// clang-format on

} // namespace

// Linear search over kHelpTables by HelpTable::id; nullptr for any other id.
const HelpTable* findHelpTable(int id) {
    return findById(kHelpTables, id, &HelpTable::id);
}

// Matches on windowId, not on the subtable's own resource id. So a caller passes the dialog or
// frame id, e.g. search::Dialog, to get the Search page subtable.
const HelpSubtable* findHelpSubtable(const HelpTable& table, int windowId) {
    return findById(table.subtables, windowId, &HelpSubtable::windowId);
}

} // namespace quarry::resources
