#pragma once

// Named resource ids of windows, controls, menu items and help tables, for code that
// refers to them by name.

namespace quarry::ids {

/// The main window and its notebook.
namespace main_window {
inline constexpr int Frame = 3000;
inline constexpr int Notebook = 3001;
inline constexpr int HelpTable = 4000;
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
} // namespace search

/// The About dialog.
namespace about {
inline constexpr int Dialog = 3045;
inline constexpr int VersionLine = 3046;
inline constexpr int OkButton = 1;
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
inline constexpr int AcceleratorTable = 3053;
} // namespace results

/// The Preferences page.
namespace preferences {
inline constexpr int Dialog = 3059;
inline constexpr int AllDrivesBox = 3061;
inline constexpr int SkipCdBox = 3062;
inline constexpr int SkipNetworkBox = 3063;
inline constexpr int EditorField = 3065;
inline constexpr int BrowseButton = 3066;
inline constexpr int MultipleFilesBox = 3067;
inline constexpr int PrefixField = 3069;
inline constexpr int PrefixPerFileBox = 3070;
inline constexpr int SuffixField = 3072;
inline constexpr int SuffixPerFileBox = 3073;
inline constexpr int IdleTimeButton = 3075;
inline constexpr int RegularButton = 3076;
inline constexpr int TimeCriticalButton = 3077;
inline constexpr int DayFirstButton = 3079;
inline constexpr int MonthFirstButton = 3080;
inline constexpr int DontAskBox = 3082;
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
} // namespace menu

} // namespace quarry::ids
