#pragma once

// Ids of the string table's texts, each written once. resources::stringText(id) gives
// the text.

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
inline constexpr int PathAlreadyListed = 1023;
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
inline constexpr int Cancel = 1043;
inline constexpr int Bytes = 1044;
inline constexpr int Ok = 1045;
inline constexpr int PleaseWait = 1046;
inline constexpr int SearchTab = 1047;
inline constexpr int ResultsTab = 1048;
inline constexpr int PreferencesTab = 1049;
inline constexpr int StartPaths = 1050;
inline constexpr int PriorityFailed = 1080;
inline constexpr int EaSizeColumn = 1087;
inline constexpr int EditorBrowseTitle = 1088;
inline constexpr int NotAvailable = 1093;
inline constexpr int SelectSearchPath = 1094;
inline constexpr int FileSystemOfPath = 1095;
inline constexpr int FileSystemUnknown = 1096;
inline constexpr int FileSystemUnc = 1097;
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

} // namespace quarry::string_id
