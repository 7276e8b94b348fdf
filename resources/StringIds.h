/*
 * Names each text of the string table as a constant int in one namespace, so the table, the pages
 * and the tests all refer to a text by the same name. The ids rise from 1000 to 1121 but skip
 * values, so they are not contiguous. `All` repeats every name in declaration order, which is
 * ascending id order, for the check that each text of the table has a name. Adding an id means
 * adding it both here and to `All`; otherwise that check cannot see it.
 */
#pragma once

// Ids of the string table's texts, each written here once; the table, the pages and the
// tests use the names. resources::stringText(id) gives the text. The names ending in Key
// are profile key texts, kept in the table as the program always had them.

namespace quarry::string_id {

inline constexpr int ProgramTitle = 1000; ///< "Quarry <version>": main window, error captions
inline constexpr int FilesFound = 1001;
inline constexpr int CancelledSeeResults = 1002;
inline constexpr int NoMatchingFiles = 1003;
inline constexpr int PathDoesNotExist = 1004;
inline constexpr int ErrorOccurred = 1005;
inline constexpr int NameLabel = 1006;
inline constexpr int DateLabel = 1007;
inline constexpr int TimeLabel = 1008;
inline constexpr int AttributesLabel = 1009;
inline constexpr int SizeLabel = 1010;
// 1011 has no name; ids need not be contiguous.
inline constexpr int Go = 1012;
inline constexpr int Stop = 1013;
inline constexpr int Edit = 1014;
inline constexpr int About = 1015;
inline constexpr int SearchingFiles = 1016;
inline constexpr int NothingToDo = 1017;
inline constexpr int SelectAll = 1018;
inline constexpr int SelectNone = 1019;
inline constexpr int Add = 1020;
inline constexpr int Delete = 1021;
// 1022 has no name.
inline constexpr int PathAlreadyListed = 1023;
// 1024 to 1027 have no names.
inline constexpr int FileNotFound = 1028;
inline constexpr int FilesMatchingPattern = 1029;
inline constexpr int FailedToDelete = 1030;
inline constexpr int AllDrives = 1031;
inline constexpr int Help = 1032;
inline constexpr int AboutTitle = 1033;
inline constexpr int SearchResults = 1034;
inline constexpr int NameColumn = 1035;
inline constexpr int DateColumn = 1036;
inline constexpr int TimeColumn = 1037;
inline constexpr int AttributesColumn = 1038;
inline constexpr int SizeColumn = 1039;
inline constexpr int FullPathColumn = 1040;
inline constexpr int Run = 1041;
// 1042 has no name.
inline constexpr int Cancel = 1043;
inline constexpr int Bytes = 1044;
inline constexpr int Ok = 1045;
inline constexpr int PleaseWait = 1046;
inline constexpr int SearchTab = 1047;
inline constexpr int ResultsTab = 1048;
inline constexpr int PreferencesTab = 1049;
inline constexpr int StartPaths = 1050;
inline constexpr int ProfileApplication = 1051;
// 1052 to 1054 have no names. From here on, the Key names are mixed with ordinary texts rather
// than kept in one block.
inline constexpr int WndResultsKey = 1055;
inline constexpr int DlgMainKey = 1056;
inline constexpr int EditorKey = 1057;
inline constexpr int EditorSuffixKey = 1058;
inline constexpr int EditorMultiFileKey = 1059;
inline constexpr int ThreadPriorityKey = 1060;
inline constexpr int DateStyleKey = 1061;
inline constexpr int AllDrvsOnInitKey = 1062;
inline constexpr int Browse = 1063;
inline constexpr int AllDrivesAfterStart = 1064;
inline constexpr int MultipleFiles = 1065;
inline constexpr int FavouriteEditor = 1066;
inline constexpr int ProgramStartParameters = 1067;
inline constexpr int CommandLineSuffix = 1068;
inline constexpr int DateStyle = 1069;
inline constexpr int SearchThreadPriority = 1070;
inline constexpr int DayFirst = 1071;
inline constexpr int MonthFirst = 1072;
inline constexpr int IdleTime = 1073;
inline constexpr int Regular = 1074;
inline constexpr int TimeCritical = 1075;
inline constexpr int SkipCdDrives = 1076;
inline constexpr int SkipNetworkDrives = 1077;
inline constexpr int SkipCDDrvsKey = 1078;
inline constexpr int SkipNetDrvsKey = 1079;
inline constexpr int PriorityFailed = 1080;
inline constexpr int EditorPrefixKey = 1081;
inline constexpr int EditorPrefixPerFileKey = 1082;
inline constexpr int EditorSuffixPerFileKey = 1083;
inline constexpr int PrefixPerFile = 1084;
inline constexpr int SuffixPerFile = 1085;
inline constexpr int CommandLinePrefix = 1086;
inline constexpr int EaSizeColumn = 1087;
inline constexpr int EditorBrowseTitle = 1088;
// 1089 has no name.
inline constexpr int WndSearchKey = 1090;
inline constexpr int WndSettingsKey = 1091;
inline constexpr int CurrentPath = 1092;
inline constexpr int NotAvailable = 1093;
inline constexpr int SelectSearchPath = 1094;
inline constexpr int FileSystemOfPath = 1095;
inline constexpr int FileSystemUnknown = 1096;
inline constexpr int FileSystemUnc = 1097;
inline constexpr int DontAskMeKey = 1098;
inline constexpr int DontAskMe = 1099;
inline constexpr int TextLabel = 1100;
inline constexpr int ErrorAccessingFile = 1101;
inline constexpr int FailedToChangeAttributes = 1102;
inline constexpr int EasColumn = 1103;
inline constexpr int EaLabel = 1104;
inline constexpr int ChangeAttributesTitle = 1105;
inline constexpr int Apply = 1106;
inline constexpr int ReadOnlyAttribute = 1107;
inline constexpr int SystemAttribute = 1108;
inline constexpr int HiddenAttribute = 1109;
inline constexpr int ArchiveAttribute = 1110;
inline constexpr int CaseSensitive = 1111;
inline constexpr int EaNameImpliesEas = 1112;
// 1113 to 1119 have no names, so these two follow straight after 1112 in `All`.
inline constexpr int NotAnswering = 1120;        ///< followed by the path
inline constexpr int LeftOutNotAnswering = 1121; ///< followed by the mount points

/// Every id above, for the check that each text of the table has a name.
// clang-format off
inline constexpr int All[] = {
    ProgramTitle, FilesFound, CancelledSeeResults, NoMatchingFiles, PathDoesNotExist,
    ErrorOccurred, NameLabel, DateLabel, TimeLabel, AttributesLabel, SizeLabel, Go, Stop, Edit,
    About, SearchingFiles, NothingToDo, SelectAll, SelectNone, Add, Delete, PathAlreadyListed,
    FileNotFound, FilesMatchingPattern, FailedToDelete, AllDrives, Help, AboutTitle,
    SearchResults, NameColumn, DateColumn, TimeColumn, AttributesColumn, SizeColumn,
    FullPathColumn, Run, Cancel, Bytes, Ok, PleaseWait, SearchTab, ResultsTab, PreferencesTab,
    StartPaths, ProfileApplication, WndResultsKey, DlgMainKey, EditorKey, EditorSuffixKey,
    EditorMultiFileKey, ThreadPriorityKey, DateStyleKey, AllDrvsOnInitKey, Browse,
    AllDrivesAfterStart, MultipleFiles, FavouriteEditor, ProgramStartParameters,
    CommandLineSuffix, DateStyle, SearchThreadPriority, DayFirst, MonthFirst, IdleTime, Regular,
    TimeCritical, SkipCdDrives, SkipNetworkDrives, SkipCDDrvsKey, SkipNetDrvsKey,
    PriorityFailed, EditorPrefixKey, EditorPrefixPerFileKey, EditorSuffixPerFileKey,
    PrefixPerFile, SuffixPerFile, CommandLinePrefix, EaSizeColumn, EditorBrowseTitle,
    WndSearchKey, WndSettingsKey, CurrentPath, NotAvailable, SelectSearchPath, FileSystemOfPath,
    FileSystemUnknown, FileSystemUnc, DontAskMeKey, DontAskMe, TextLabel, ErrorAccessingFile,
    FailedToChangeAttributes, EasColumn, EaLabel, ChangeAttributesTitle, Apply,
    ReadOnlyAttribute, SystemAttribute, HiddenAttribute, ArchiveAttribute, CaseSensitive,
    EaNameImpliesEas, NotAnswering, LeftOutNotAnswering,
};
// clang-format on

} // namespace quarry::string_id
