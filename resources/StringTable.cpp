/*
 * Maps numeric string ids to the texts the program shows and the profile keys it uses. The
 * constant table pairs each id with English text. Some texts are its own, marked for translation
 * under the "Strings" context; others are shared texts from the engine and project headers. A
 * second, short list names the ids that are never translated: the profile's application and key
 * names, the program title and the UNC file-system name. stringText binary-searches the table and
 * returns those ids as they are. For every other id it asks translated() first under the Strings
 * context and then under the Engine context. allStrings exposes the table itself, in English.
 */
#include "engine/SearchTexts.h"
#include "generated/ProjectInfo.h"
#include "platform/base/Translatable.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "resources/Translation.h"

#include <algorithm>

namespace quarry::resources {
namespace {

// Texts the search engine also shows come from the engine, so each is written once;
// they are translated under the engine's context. The profile's key names stay as they
// are in every language.
constexpr StringEntry kStrings[] = {
    {string_id::ProgramTitle, project::ProgramTitle},
    {string_id::FilesFound, texts::FilesFound},
    {string_id::CancelledSeeResults, texts::CancelledSeeResults},
    {string_id::NoMatchingFiles, texts::NoMatchingFiles},
    {string_id::PathDoesNotExist, QUARRY_TR("Strings", "Path does not exist!")},
    {string_id::ErrorOccurred, texts::ErrorOccurred},
    {string_id::NameLabel, QUARRY_TR("Strings", "Name")},
    {string_id::DateLabel, QUARRY_TR("Strings", "Date")},
    {string_id::TimeLabel, QUARRY_TR("Strings", "Time")},
    {string_id::AttributesLabel, QUARRY_TR("Strings", "Attributes")},
    {string_id::SizeLabel, QUARRY_TR("Strings", "Size")},
    {string_id::Go, QUARRY_TR("Strings", "~Go!")},
    {string_id::Stop, QUARRY_TR("Strings", "~Stop")},
    {string_id::Edit, QUARRY_TR("Strings", "~Edit")},
    {string_id::About, QUARRY_TR("Strings", "~About...")},
    {string_id::SearchingFiles, QUARRY_TR("Strings", "Searching Files...")},
    {string_id::NothingToDo, QUARRY_TR("Strings", "Nothing to do!")},
    {string_id::SelectAll, QUARRY_TR("Strings", "A~ll")},
    {string_id::SelectNone, QUARRY_TR("Strings", "~None")},
    {string_id::Add, QUARRY_TR("Strings", "A~dd...")},
    {string_id::Delete, QUARRY_TR("Strings", "~Delete")},
    {string_id::NotAnswering, QUARRY_TR("Strings", "Not answering: ")},
    {string_id::PathAlreadyListed, QUARRY_TR("Strings", "Path already in List of search paths!")},
    {string_id::FileNotFound, QUARRY_TR("Strings", "File not found : ")},
    {string_id::FilesMatchingPattern, texts::FilesMatchingPattern},
    {string_id::FailedToDelete, QUARRY_TR("Strings", "Failed to delete file : ")},
    {string_id::AllDrives, QUARRY_TR("Strings", "All Dri~ves")},
    {string_id::Help, QUARRY_TR("Strings", "~Help")},
    {string_id::AboutTitle, QUARRY_TR("Strings", "About Quarry")},
    {string_id::SearchResults, QUARRY_TR("Strings", "Search Results")},
    {string_id::NameColumn, QUARRY_TR("Strings", "Name")},
    {string_id::DateColumn, QUARRY_TR("Strings", "Date")},
    {string_id::TimeColumn, QUARRY_TR("Strings", "Time")},
    {string_id::AttributesColumn, QUARRY_TR("Strings", "Attributes")},
    {string_id::SizeColumn, QUARRY_TR("Strings", "Size")},
    {string_id::FullPathColumn, QUARRY_TR("Strings", "Full Path")},
    {string_id::Run, QUARRY_TR("Strings", "~Run")},
    {string_id::FailedToSaveResults, QUARRY_TR("Strings", "Failed to save the results to ")},
    {string_id::Cancel, QUARRY_TR("Strings", "~Cancel")},
    {string_id::Bytes, QUARRY_TR("Strings", "Bytes")},
    {string_id::Ok, QUARRY_TR("Strings", "~OK")},
    {string_id::PleaseWait, QUARRY_TR("Strings", "please wait...")},
    {string_id::SearchTab, QUARRY_TR("Strings", "~Search")},
    {string_id::ResultsTab, QUARRY_TR("Strings", "~Results")},
    {string_id::PreferencesTab, QUARRY_TR("Strings", "~Preferences")},
    {string_id::StartPaths, QUARRY_TR("Strings", "Start Paths:")},
    // Profile application and key names.
    {string_id::ProfileApplication, "QRY14"},
    // Save Results As: its dialog, the filters of the dialog (one a format, in the
    // order tsv, csv, json, txt) and the status lines.
    {string_id::SaveResultsTitle, QUARRY_TR("Strings", "Save Results As")},
    {string_id::SaveResultsFilters,
     QUARRY_TR("Strings", "Tab-separated values (*.tsv);;Comma-separated values (*.csv);;"
                          "JSON lines (*.json);;Full paths, one a line (*.txt)")},
    {string_id::SavingResults, QUARRY_TR("Strings", "Saving results: ")},
    // Profile key names.
    {string_id::WndResultsKey, "WNDResults"},
    {string_id::DlgMainKey, "DLGMain"},
    {string_id::EditorKey, "Editor"},
    {string_id::EditorSuffixKey, "EditorSuffix"},
    {string_id::EditorMultiFileKey, "EditorMultiFile"},
    {string_id::ThreadPriorityKey, "ThreadPriority"},
    {string_id::DateStyleKey, "DateStyle"},
    {string_id::AllDrvsOnInitKey, "AllDrvsOnInit"},
    {string_id::Browse, QUARRY_TR("Strings", "~Browse...")},
    {string_id::AllDrivesAfterStart, QUARRY_TR("Strings", "~All Drives selected after Start")},
    {string_id::MultipleFiles, QUARRY_TR("Strings", "Multiple ~Files")},
    {string_id::FavouriteEditor, QUARRY_TR("Strings", "My favourite ~Editor:")},
    {string_id::ProgramStartParameters, QUARRY_TR("Strings", "Program Start Parameters")},
    {string_id::CommandLineSuffix, QUARRY_TR("Strings", "Command Line ~Suffix")},
    {string_id::DateStyle, QUARRY_TR("Strings", "Date Style:")},
    {string_id::SearchThreadPriority, QUARRY_TR("Strings", "Search Thread Priority:")},
    {string_id::DayFirst, QUARRY_TR("Strings", "~DD/MM/YY")},
    {string_id::MonthFirst, QUARRY_TR("Strings", "~MM/DD/YY")},
    {string_id::IdleTime, QUARRY_TR("Strings", "~Idle Time")},
    {string_id::Regular, QUARRY_TR("Strings", "~Regular")},
    {string_id::TimeCritical, QUARRY_TR("Strings", "~Time Critical")},
    {string_id::SkipCdDrives, QUARRY_TR("Strings", "Skip ~CD-ROM Drives")},
    {string_id::SkipNetworkDrives, QUARRY_TR("Strings", "Skip ~Network Drives")},
    {string_id::SkipCDDrvsKey, "SkipCDDrvs"},
    {string_id::SkipNetDrvsKey, "SkipNetDrvs"},
    {string_id::PriorityFailed, texts::PriorityFailed},
    {string_id::EditorPrefixKey, "EditorPrefix"},
    {string_id::EditorPrefixPerFileKey, "EditorPrefixPerFile"},
    {string_id::EditorSuffixPerFileKey, "EditorSuffixPerFile"},
    {string_id::PrefixPerFile, QUARRY_TR("Strings", "~Prefix per File")},
    {string_id::SuffixPerFile, QUARRY_TR("Strings", "~Suffix per File")},
    {string_id::CommandLinePrefix, QUARRY_TR("Strings", "Command Line ~Prefix")},
    {string_id::EaSizeColumn, QUARRY_TR("Strings", "EA Size")},
    {string_id::EditorBrowseTitle, QUARRY_TR("Strings", "My favourite Editor")},
    {string_id::ResultsSavedTo, QUARRY_TR("Strings", "Results saved to ")},
    {string_id::WndSearchKey, "WNDSearch"},
    {string_id::WndSettingsKey, "WNDSettings"},
    {string_id::CurrentPath, texts::CurrentPath},
    {string_id::NotAvailable, texts::NotAvailable},
    {string_id::SelectSearchPath, QUARRY_TR("Strings", "Select Search Path to add")},
    {string_id::FileSystemOfPath, QUARRY_TR("Strings", "File System of target Path: ")},
    {string_id::FileSystemUnknown, texts::NotAvailable},
    {string_id::FileSystemUnc, "UNC"},
    {string_id::DontAskMeKey, "DontAskMe"},
    {string_id::DontAskMe, QUARRY_TR("Strings", "D~on't ask me trivia")},
    {string_id::TextLabel, QUARRY_TR("Strings", "~Text")},
    {string_id::ErrorAccessingFile, texts::ErrorAccessingFile},
    {string_id::FailedToChangeAttributes,
     QUARRY_TR("Strings", "Failed to change the attributes for the file")},
    {string_id::EasColumn, QUARRY_TR("Strings", "EAs")},
    {string_id::EaLabel, QUARRY_TR("Strings", "EA")},
    {string_id::ChangeAttributesTitle, QUARRY_TR("Strings", "Change Attributes")},
    {string_id::Apply, QUARRY_TR("Strings", "A~pply")},
    {string_id::ReadOnlyAttribute, QUARRY_TR("Strings", "~R (Read Only)")},
    {string_id::SystemAttribute, QUARRY_TR("Strings", "~S (System)")},
    {string_id::HiddenAttribute, QUARRY_TR("Strings", "~H (Hidden)")},
    {string_id::ArchiveAttribute, QUARRY_TR("Strings", "~A (Archive)")},
    {string_id::CaseSensitive, QUARRY_TR("Strings", "~Case sen.")},
    {string_id::EaNameImpliesEas,
     QUARRY_TR("Strings", "Searching for a specific EA implies searching for files that have EAs")},
};

// stringText finds entries with lower_bound, which needs ids in ascending order, so a new entry
// placed out of order stops the build instead of making lookups miss. Equal neighbouring ids still
// pass this check, and a lookup then returns the first of them.
static_assert(std::ranges::is_sorted(kStrings, {}, &StringEntry::id),
              "the string table is searched by id");

// The program's name and version, the profile's application and key names, and a
// file-system name: the same in every language.
constexpr int kUntranslated[] = {
    string_id::ProgramTitle,
    string_id::ProfileApplication,
    string_id::WndResultsKey,
    string_id::DlgMainKey,
    string_id::EditorKey,
    string_id::EditorSuffixKey,
    string_id::EditorMultiFileKey,
    string_id::ThreadPriorityKey,
    string_id::DateStyleKey,
    string_id::AllDrvsOnInitKey,
    string_id::SkipCDDrvsKey,
    string_id::SkipNetDrvsKey,
    string_id::EditorPrefixKey,
    string_id::EditorPrefixPerFileKey,
    string_id::EditorSuffixPerFileKey,
    string_id::WndSearchKey,
    string_id::WndSettingsKey,
    string_id::FileSystemUnc,
    string_id::DontAskMeKey,
};

} // namespace

// Linear search over the short list. Any id not listed counts as translated, including ids absent
// from kStrings, for which stringText has already returned empty.
bool stringIsTranslated(int id) {
    return std::ranges::find(kUntranslated, id) == std::end(kUntranslated);
}

std::string_view stringText(int id) {
    // found points at the first entry whose id is not less than the one asked for, or at the end
    // of the table.
    const auto* found = std::ranges::lower_bound(kStrings, id, {}, &StringEntry::id);
    // Both tests are needed. An id above the largest gives the end, and an id falling between two
    // entries lands on the next larger one, which must not be returned.
    if (found == std::end(kStrings) || found->id != id) {
        // An unknown id gives an empty view, so a caller shows no text rather than a wrong one.
        return {};
    }
    // The listed ids are returned verbatim so the profile's key names and the program title read
    // the same whichever catalogue is installed.
    if (!stringIsTranslated(id)) {
        return found->text;
    }
    // translated() hands back the very view it was given when no catalogue holds a different text,
    // and otherwise a view into its own kept storage.
    const std::string_view text = translated(StringsContext, found->text);
    // Comparing data pointers therefore tells whether the Strings context had a translation. A
    // Strings entry such as "~Go!" with a translation returns it. An engine text such as
    // texts::FilesFound, absent from the Strings context, comes back with the same pointer and is
    // looked up again under the Engine context, falling back to English there. A Strings
    // translation identical to the English also falls through to the Engine lookup.
    return text.data() != found->text.data() ? text : translated(EngineContext, found->text);
}

// The untranslated English entries, in id order, for callers that need the whole table rather than
// one lookup.
std::span<const StringEntry> allStrings() {
    return kStrings;
}

} // namespace quarry::resources
