#include "engine/SearchTexts.h"
#include "generated/ProjectInfo.h"
#include "resources/ResourceTypes.h"

#include <algorithm>

namespace quarry::resources {
namespace {

// Texts the search engine also shows come from the engine, so each is written once.
constexpr StringEntry kStrings[] = {
    {1000, project::ProgramTitle},
    {1001, texts::FilesFound},
    {1002, texts::CancelledSeeResults},
    {1003, texts::NoMatchingFiles},
    {1004, "Path does not exist!"},
    {1005, texts::ErrorOccurred},
    {1006, "Name"},
    {1007, "Date"},
    {1008, "Time"},
    {1009, "Attributes"},
    {1010, "Size"},
    {1012, "~Go!"},
    {1013, "~Stop"},
    {1014, "~Edit"},
    {1015, "~About..."},
    {1016, "Searching Files..."},
    {1017, "Nothing to do!"},
    {1018, "A~ll"},
    {1019, "~None"},
    {1020, "A~dd..."},
    {1021, "~Delete"},
    {1023, "Path already in List of search paths!"},
    {1028, "File not found : "},
    {1029, texts::FilesMatchingPattern},
    {1030, "Failed to delete file : "},
    {1031, "All Dri~ves"},
    {1032, "~Help"},
    {1033, "About Quarry"},
    {1034, "Search Results"},
    {1035, "Name"},
    {1036, "Date"},
    {1037, "Time"},
    {1038, "Attributes"},
    {1039, "Size"},
    {1040, "Full Path"},
    {1041, "~Run"},
    {1043, "~Cancel"},
    {1044, "Bytes"},
    {1045, "~OK"},
    {1046, "please wait..."},
    {1047, "~Search"},
    {1048, "~Results"},
    {1049, "~Preferences"},
    {1050, "Start Paths:"},
    // Profile application and key names.
    {1051, "QRY14"},
    {1055, "WNDResults"},
    {1056, "DLGMain"},
    {1057, "Editor"},
    {1058, "EditorSuffix"},
    {1059, "EditorMultiFile"},
    {1060, "ThreadPriority"},
    {1061, "DateStyle"},
    {1062, "AllDrvsOnInit"},
    {1063, "~Browse..."},
    {1064, "~All Drives selected after Start"},
    {1065, "Multiple ~Files"},
    {1066, "My favourite ~Editor:"},
    {1067, "Program Start Parameters"},
    {1068, "Command Line ~Suffix"},
    {1069, "Date Style:"},
    {1070, "Search Thread Priority:"},
    {1071, "~DD/MM/YY"},
    {1072, "~MM/DD/YY"},
    {1073, "~Idle Time"},
    {1074, "~Regular"},
    {1075, "~Time Critical"},
    {1076, "Skip ~CD-ROM Drives"},
    {1077, "Skip ~Network Drives"},
    {1078, "SkipCDDrvs"},
    {1079, "SkipNetDrvs"},
    {1080, texts::PriorityFailed},
    {1081, "EditorPrefix"},
    {1082, "EditorPrefixPerFile"},
    {1083, "EditorSuffixPerFile"},
    {1084, "~Prefix per File"},
    {1085, "~Suffix per File"},
    {1086, "Command Line ~Prefix"},
    {1087, "EA Size"},
    {1088, "My favourite Editor"},
    {1090, "WNDSearch"},
    {1091, "WNDSettings"},
    {1092, texts::CurrentPath},
    {1093, texts::NotAvailable},
    {1094, "Select Search Path to add"},
    {1095, "File System of target Path: "},
    {1096, texts::NotAvailable},
    {1097, "UNC"},
    {1098, "DontAskMe"},
    {1099, "D~on't ask me trivia"},
    {1100, "~Text"},
    {1101, texts::ErrorAccessingFile},
    {1102, "Failed to change the attributes for the file"},
    {1103, "EAs"},
    {1104, "EA"},
    {1105, "Change Attributes"},
    {1106, "A~pply"},
    {1107, "~R (Read Only)"},
    {1108, "~S (System)"},
    {1109, "~H (Hidden)"},
    {1110, "~A (Archive)"},
    {1111, "~Case sen."},
    {1112, "Searching for a specific EA implies searching for files that have EAs"},
};

static_assert(std::ranges::is_sorted(kStrings, {}, &StringEntry::id),
              "the string table is searched by id");

} // namespace

std::string_view stringText(int id) {
    const auto* found = std::ranges::lower_bound(kStrings, id, {}, &StringEntry::id);
    return found != std::end(kStrings) && found->id == id ? found->text : std::string_view{};
}

std::span<const StringEntry> allStrings() {
    return kStrings;
}

} // namespace quarry::resources
