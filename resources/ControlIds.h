#pragma once

// The resource ids of windows, controls, menu items, help tables, help panels and icons,
// each written here once. The templates, menus and help tables of resources/ and every
// page use these names; a number stands nowhere else. A control id is unique within its
// window only, so the same number may appear under two windows.
//
// Each namespace of a window ends with the list of its template's controls, which the
// resource tests hold against the template: a control without a name here, or a name
// the template has lost, fails them.

namespace quarry::ids {

/// The main window and its notebook.
namespace main_window {
inline constexpr int Frame = 3000;
inline constexpr int Notebook = 3001;
inline constexpr int HelpTable = 4000;

inline constexpr int Controls[] = {Notebook};
} // namespace main_window

/// The Search page.
namespace search {
inline constexpr int Dialog = 3002;
inline constexpr int NameBox = 3003;
inline constexpr int NameCombo = 3004;
inline constexpr int DateBox = 3005;
inline constexpr int DateOperator = 3006;
inline constexpr int FirstDateSpin = 3007;
inline constexpr int FirstDateSeparator = 3008;
inline constexpr int SecondDateSpin = 3009;
inline constexpr int SecondDateSeparator = 3010;
inline constexpr int YearSpin = 3011;
inline constexpr int TimeBox = 3012;
inline constexpr int TimeOperator = 3013;
inline constexpr int HourSpin = 3014;
inline constexpr int TimeSeparator = 3015;
inline constexpr int MinuteSpin = 3016;
inline constexpr int SizeBox = 3017;
inline constexpr int SizeOperator = 3018;
inline constexpr int SizeSpin = 3019;
inline constexpr int BytesLabel = 3020;
inline constexpr int AttributesBox = 3021;
inline constexpr int ReadOnlyBox = 3022;
inline constexpr int SystemBox = 3023;
inline constexpr int HiddenBox = 3024;
inline constexpr int ArchiveBox = 3025;
inline constexpr int HasEasBox = 3026;
inline constexpr int EaBox = 3027;
inline constexpr int EaCombo = 3028;
inline constexpr int TextBox = 3029;
inline constexpr int TextCombo = 3030;
inline constexpr int CaseBox = 3031;
inline constexpr int StartPathsLabel = 3032;
inline constexpr int StartPathList = 3033;
inline constexpr int PathField = 3034;
inline constexpr int AddButton = 3035;
inline constexpr int DeleteButton = 3036;
inline constexpr int AllButton = 3037;
inline constexpr int AllDrivesButton = 3038;
inline constexpr int GoButton = 1;
inline constexpr int StopButton = 3040;
inline constexpr int BusyPicture = 3041;
inline constexpr int HelpButton = 3042;
inline constexpr int AboutButton = 3043;
inline constexpr int ColumnSeparator = 3044;
inline constexpr int DocumentsBox = 3098;
inline constexpr int RegexBox = 3099;

// clang-format off
inline constexpr int Controls[] = {
    NameBox, NameCombo, DateBox, DateOperator, FirstDateSpin, FirstDateSeparator,
    SecondDateSpin, SecondDateSeparator, YearSpin, TimeBox, TimeOperator, HourSpin,
    TimeSeparator, MinuteSpin, SizeBox, SizeOperator, SizeSpin, BytesLabel, AttributesBox,
    ReadOnlyBox, SystemBox, HiddenBox, ArchiveBox, HasEasBox, EaBox, EaCombo, TextBox,
    TextCombo, CaseBox, StartPathsLabel, StartPathList, PathField, AddButton, DeleteButton,
    AllButton, AllDrivesButton, GoButton, StopButton, BusyPicture, HelpButton, AboutButton,
    ColumnSeparator, DocumentsBox, RegexBox,
};
// clang-format on
} // namespace search

/// The About dialog.
namespace about {
inline constexpr int Dialog = 3045;
/// The frame around the dialog's text; the only control that needs no id.
inline constexpr int Frame = 0;
inline constexpr int VersionLine = 3046;
inline constexpr int TitleRule = 3051;
inline constexpr int OkButton = 1;

inline constexpr int Controls[] = {Frame, VersionLine, TitleRule, OkButton};
} // namespace about

/// The Results page.
namespace results {
inline constexpr int Dialog = 3053;
inline constexpr int EditButton = 3054;
inline constexpr int RunButton = 3055;
inline constexpr int AllButton = 3037;
inline constexpr int NoneButton = 3056;
inline constexpr int HelpButton = 3057;
inline constexpr int Container = 3058;
/// The kit attaches the accelerator table of the page's own id.
inline constexpr int AcceleratorTable = Dialog;

inline constexpr int Controls[] = {EditButton, RunButton,  AllButton,
                                   NoneButton, HelpButton, Container};
} // namespace results

/// The Preferences page.
namespace preferences {
inline constexpr int Dialog = 3059;
inline constexpr int StartHeading = 3060;
inline constexpr int AllDrivesBox = 3061;
inline constexpr int SkipCdBox = 3062;
inline constexpr int SkipNetworkBox = 3063;
inline constexpr int EditorLabel = 3064;
inline constexpr int EditorField = 3065;
inline constexpr int BrowseButton = 3066;
inline constexpr int MultipleFilesBox = 3067;
inline constexpr int PrefixLabel = 3068;
inline constexpr int PrefixField = 3069;
inline constexpr int PrefixPerFileBox = 3070;
inline constexpr int SuffixLabel = 3071;
inline constexpr int SuffixField = 3072;
inline constexpr int SuffixPerFileBox = 3073;
inline constexpr int PriorityHeading = 3074;
inline constexpr int IdleTimeButton = 3075;
inline constexpr int RegularButton = 3076;
inline constexpr int TimeCriticalButton = 3077;
inline constexpr int DateStyleHeading = 3078;
inline constexpr int DayFirstButton = 3079;
inline constexpr int MonthFirstButton = 3080;
inline constexpr int HelpButton = 3081;
inline constexpr int DontAskBox = 3082;

// clang-format off
inline constexpr int Controls[] = {
    StartHeading, AllDrivesBox, SkipCdBox, SkipNetworkBox, EditorLabel, EditorField,
    BrowseButton, MultipleFilesBox, PrefixLabel, PrefixField, PrefixPerFileBox, SuffixLabel,
    SuffixField, SuffixPerFileBox, PriorityHeading, IdleTimeButton, RegularButton,
    TimeCriticalButton, DateStyleHeading, DayFirstButton, MonthFirstButton, HelpButton,
    DontAskBox,
};
// clang-format on
} // namespace preferences

/// The Change Attributes dialog.
namespace attributes {
inline constexpr int Dialog = 3093;
inline constexpr int Group = 3094;
inline constexpr int ReadOnlyBox = 3095;
inline constexpr int SystemBox = 3021;
inline constexpr int HiddenBox = 3096;
inline constexpr int ArchiveBox = 3097;
inline constexpr int ApplyButton = 1;
inline constexpr int CancelButton = 2;
inline constexpr int HelpButton = 3081;

inline constexpr int Controls[] = {Group,      ReadOnlyBox, SystemBox,    HiddenBox,
                                   ArchiveBox, ApplyButton, CancelButton, HelpButton};
} // namespace attributes

/// The Results page's popup menu and the commands its items send.
namespace menu {
inline constexpr int ResultsPopup = 3800;
inline constexpr int View = 2000;
inline constexpr int ViewIcons = 2001;
inline constexpr int ViewDetails = 2002;
inline constexpr int SortBy = 2003;
inline constexpr int SortByName = 2004;
inline constexpr int SortByDate = 2005;
inline constexpr int SortByTime = 2006;
inline constexpr int SortBySize = 2007;
inline constexpr int SortByEaSize = 2008;
inline constexpr int SortByFullPath = 2009;
inline constexpr int SortByText = 2010;
inline constexpr int SortAscending = 2011;
inline constexpr int SelectedObjects = 2012;
inline constexpr int Edit = 2013;
inline constexpr int Run = 2014;
inline constexpr int Delete = 2015;
inline constexpr int Rename = 2016;
inline constexpr int ChangeAttributes = 2017;
inline constexpr int OpenFolder = 2018;
inline constexpr int CommandLine = 2019;
inline constexpr int SaveResultsAs = 2030;
inline constexpr int CopyPaths = 2031;

/// Every item of the popup menu and its submenus.
// clang-format off
inline constexpr int Items[] = {
    View, ViewIcons, ViewDetails, SortBy, SortByName, SortByDate, SortByTime, SortBySize,
    SortByEaSize, SortByFullPath, SortByText, SortAscending, SelectedObjects, Edit, Run, Delete,
    Rename, ChangeAttributes, OpenFolder, CommandLine,
    SaveResultsAs, CopyPaths,
};
// clang-format on
} // namespace menu

/// The subtables of the help table (main_window::HelpTable), one per window, and the
/// panels of the help library they name.
namespace help {
inline constexpr int MainWindowSubtable = 4001;
inline constexpr int SearchPageSubtable = 4002;
inline constexpr int AboutDialogSubtable = 4003;
inline constexpr int ResultsPageSubtable = 4004;
inline constexpr int PreferencesPageSubtable = 4005;
inline constexpr int AttributesDialogSubtable = 4006;

inline constexpr int NamePanel = 5000;
inline constexpr int DatePanel = 5001;
inline constexpr int TimePanel = 5002;
inline constexpr int AttributesPanel = 5003;
inline constexpr int SizePanel = 5004;
inline constexpr int PathToAddPanel = 5005;
inline constexpr int StartPathsPanel = 5006;
inline constexpr int AddPanel = 5007;
inline constexpr int DeletePanel = 5008;
inline constexpr int AllAndNonePanel = 5009;
inline constexpr int GoPanel = 5010;
inline constexpr int StopPanel = 5011;
inline constexpr int SearchPagePanel = 5012;
inline constexpr int ResultsPagePanel = 5013;
inline constexpr int PreferencesPagePanel = 5014;
inline constexpr int ResultsMenuPanel = 5015;
inline constexpr int SortingPanel = 5016;
inline constexpr int EditPanel = 5017;
inline constexpr int RunPanel = 5018;
inline constexpr int DeleteAndRenamePanel = 5019;
inline constexpr int AllDrivesPanel = 5020;
inline constexpr int FileSystemPanel = 5021;
inline constexpr int StartParametersPanel = 5022;
inline constexpr int EditorPanel = 5023;
inline constexpr int PriorityPanel = 5024;
inline constexpr int DateStylePanel = 5025;
inline constexpr int KeysPanel = 5026;
inline constexpr int EaPanel = 5027;
inline constexpr int TextPanel = 5028;
inline constexpr int ChangeAttributesPanel = 5029;
inline constexpr int DocumentsPanel = 5030;
inline constexpr int RegexPanel = 5031;

/// Every panel of the help library.
// clang-format off
inline constexpr int Panels[] = {
    NamePanel, DatePanel, TimePanel, AttributesPanel, SizePanel, PathToAddPanel,
    StartPathsPanel, AddPanel, DeletePanel, AllAndNonePanel, GoPanel, StopPanel,
    SearchPagePanel, ResultsPagePanel, PreferencesPagePanel, ResultsMenuPanel, SortingPanel,
    EditPanel, RunPanel, DeleteAndRenamePanel, AllDrivesPanel, FileSystemPanel,
    StartParametersPanel, EditorPanel, PriorityPanel, DateStylePanel, KeysPanel, EaPanel,
    TextPanel, ChangeAttributesPanel, DocumentsPanel, RegexPanel,
};
// clang-format on
} // namespace help

/// The icons, compiled into the program.
namespace icon {
/// The kit gives a frame the icon of its own id.
inline constexpr int Program = main_window::Frame;
// The frames of the busy animation; their numbers are not in the order they are shown.
inline constexpr int Busy1 = 1003;
inline constexpr int Busy2 = 1010;
inline constexpr int Busy3 = 1004;
inline constexpr int Busy4 = 1005;
inline constexpr int Busy5 = 1006;
inline constexpr int Busy6 = 1007;
inline constexpr int Busy7 = 1008;
inline constexpr int Busy8 = 1009;
} // namespace icon

} // namespace quarry::ids
