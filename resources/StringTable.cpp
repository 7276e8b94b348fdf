#include "engine/SearchTexts.h"
#include "generated/ProjectInfo.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"

#include <algorithm>

namespace quarry::resources {
namespace {

// Texts the search engine also shows come from the engine, so each is written once.
constexpr StringEntry kStrings[] = {
    {string_id::ProgramTitle, project::ProgramTitle},
    {string_id::FilesFound, texts::FilesFound},
    {string_id::CancelledSeeResults, texts::CancelledSeeResults},
    {string_id::NoMatchingFiles, texts::NoMatchingFiles},
    {string_id::PathDoesNotExist, "Path does not exist!"},
    {string_id::ErrorOccurred, texts::ErrorOccurred},
    {string_id::NameLabel, "Name"},
    {string_id::DateLabel, "Date"},
    {string_id::TimeLabel, "Time"},
    {string_id::AttributesLabel, "Attributes"},
    {string_id::SizeLabel, "Size"},
    {string_id::Go, "~Go!"},
    {string_id::Stop, "~Stop"},
    {string_id::Edit, "~Edit"},
    {string_id::About, "~About..."},
    {string_id::SearchingFiles, "Searching Files..."},
    {string_id::NothingToDo, "Nothing to do!"},
    {string_id::SelectAll, "A~ll"},
    {string_id::SelectNone, "~None"},
    {string_id::Add, "A~dd..."},
    {string_id::Delete, "~Delete"},
    {string_id::PathAlreadyListed, "Path already in List of search paths!"},
    {string_id::FileNotFound, "File not found : "},
    {string_id::FilesMatchingPattern, texts::FilesMatchingPattern},
    {string_id::FailedToDelete, "Failed to delete file : "},
    {string_id::AllDrives, "All Dri~ves"},
    {string_id::Help, "~Help"},
    {string_id::AboutTitle, "About Quarry"},
    {string_id::SearchResults, "Search Results"},
    {string_id::NameColumn, "Name"},
    {string_id::DateColumn, "Date"},
    {string_id::TimeColumn, "Time"},
    {string_id::AttributesColumn, "Attributes"},
    {string_id::SizeColumn, "Size"},
    {string_id::FullPathColumn, "Full Path"},
    {string_id::Run, "~Run"},
    {string_id::Cancel, "~Cancel"},
    {string_id::Bytes, "Bytes"},
    {string_id::Ok, "~OK"},
    {string_id::PleaseWait, "please wait..."},
    {string_id::SearchTab, "~Search"},
    {string_id::ResultsTab, "~Results"},
    {string_id::PreferencesTab, "~Preferences"},
    {string_id::StartPaths, "Start Paths:"},
    // Profile application and key names.
    {string_id::ProfileApplication, "QRY14"},
    {string_id::WndResultsKey, "WNDResults"},
    {string_id::DlgMainKey, "DLGMain"},
    {string_id::EditorKey, "Editor"},
    {string_id::EditorSuffixKey, "EditorSuffix"},
    {string_id::EditorMultiFileKey, "EditorMultiFile"},
    {string_id::ThreadPriorityKey, "ThreadPriority"},
    {string_id::DateStyleKey, "DateStyle"},
    {string_id::AllDrvsOnInitKey, "AllDrvsOnInit"},
    {string_id::Browse, "~Browse..."},
    {string_id::AllDrivesAfterStart, "~All Drives selected after Start"},
    {string_id::MultipleFiles, "Multiple ~Files"},
    {string_id::FavouriteEditor, "My favourite ~Editor:"},
    {string_id::ProgramStartParameters, "Program Start Parameters"},
    {string_id::CommandLineSuffix, "Command Line ~Suffix"},
    {string_id::DateStyle, "Date Style:"},
    {string_id::SearchThreadPriority, "Search Thread Priority:"},
    {string_id::DayFirst, "~DD/MM/YY"},
    {string_id::MonthFirst, "~MM/DD/YY"},
    {string_id::IdleTime, "~Idle Time"},
    {string_id::Regular, "~Regular"},
    {string_id::TimeCritical, "~Time Critical"},
    {string_id::SkipCdDrives, "Skip ~CD-ROM Drives"},
    {string_id::SkipNetworkDrives, "Skip ~Network Drives"},
    {string_id::SkipCDDrvsKey, "SkipCDDrvs"},
    {string_id::SkipNetDrvsKey, "SkipNetDrvs"},
    {string_id::PriorityFailed, texts::PriorityFailed},
    {string_id::EditorPrefixKey, "EditorPrefix"},
    {string_id::EditorPrefixPerFileKey, "EditorPrefixPerFile"},
    {string_id::EditorSuffixPerFileKey, "EditorSuffixPerFile"},
    {string_id::PrefixPerFile, "~Prefix per File"},
    {string_id::SuffixPerFile, "~Suffix per File"},
    {string_id::CommandLinePrefix, "Command Line ~Prefix"},
    {string_id::EaSizeColumn, "EA Size"},
    {string_id::EditorBrowseTitle, "My favourite Editor"},
    {string_id::WndSearchKey, "WNDSearch"},
    {string_id::WndSettingsKey, "WNDSettings"},
    {string_id::CurrentPath, texts::CurrentPath},
    {string_id::NotAvailable, texts::NotAvailable},
    {string_id::SelectSearchPath, "Select Search Path to add"},
    {string_id::FileSystemOfPath, "File System of target Path: "},
    {string_id::FileSystemUnknown, texts::NotAvailable},
    {string_id::FileSystemUnc, "UNC"},
    {string_id::DontAskMeKey, "DontAskMe"},
    {string_id::DontAskMe, "D~on't ask me trivia"},
    {string_id::TextLabel, "~Text"},
    {string_id::ErrorAccessingFile, texts::ErrorAccessingFile},
    {string_id::FailedToChangeAttributes, "Failed to change the attributes for the file"},
    {string_id::EasColumn, "EAs"},
    {string_id::EaLabel, "EA"},
    {string_id::ChangeAttributesTitle, "Change Attributes"},
    {string_id::Apply, "A~pply"},
    {string_id::ReadOnlyAttribute, "~R (Read Only)"},
    {string_id::SystemAttribute, "~S (System)"},
    {string_id::HiddenAttribute, "~H (Hidden)"},
    {string_id::ArchiveAttribute, "~A (Archive)"},
    {string_id::CaseSensitive, "~Case sen."},
    {string_id::EaNameImpliesEas,
     "Searching for a specific EA implies searching for files that have EAs"},
    {string_id::NotAnswering, "Not answering: "},
    {string_id::LeftOutNotAnswering, "Not answering, left out: "},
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
