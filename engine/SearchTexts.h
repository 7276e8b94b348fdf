#pragma once

#include "platform/base/Translatable.h"

#include <string_view>

// The engine's own user-visible texts. The string table holds the same texts
// under string ids of the same names (string_id::FilesFound, ...) and takes
// them from here, so a text is written once. Each front end translates them
// (engine/TextTranslator.h) under the catalogue context "Engine".

namespace quarry::texts {

/// Progress text, first part: "Files found : " + count.
inline constexpr std::string_view FilesFound = QUARRY_TR("Engine", "Files found : ");
/// Joins the count and the current path in the progress text.
inline constexpr std::string_view ProgressJoin = " - ";
/// Progress text, second part: "Current Path : " + directory.
inline constexpr std::string_view CurrentPath = QUARRY_TR("Engine", "Current Path : ");

/// Results title: count + TitleJoin + this.
inline constexpr std::string_view FilesMatchingPattern =
    QUARRY_TR("Engine", "files matching search pattern");
/// The two blanks between the count and FilesMatchingPattern.
inline constexpr std::string_view TitleJoin = "  ";

/// Text-test error, first part; ends in two blanks.
/// The full text is ErrorAccessingFile + " " + name + ErrorCodeJoin + errno
/// + " (reason)".
inline constexpr std::string_view ErrorAccessingFile =
    QUARRY_TR("Engine", "Error accessing file:  ");
/// Between the file name and the error number in the text-test error.
inline constexpr std::string_view ErrorCodeJoin = " ...RC = ";

/// EA size or EA names that could not be read.
inline constexpr std::string_view NotAvailable = QUARRY_TR("Engine", "N/A");

/// End text: the run found nothing, whatever its outcome.
inline constexpr std::string_view NoMatchingFiles = QUARRY_TR("Engine", "No matching files found.");
/// End text: stopped after some matches.
inline constexpr std::string_view CancelledSeeResults =
    QUARRY_TR("Engine", "Cancelled - goto Results to see files so far.");
/// End text: failed after some matches.
inline constexpr std::string_view ErrorOccurred = QUARRY_TR("Engine", "An error occurred!");

/// Progress text while a read has not returned for a while: this + directory.
inline constexpr std::string_view WaitingFor = QUARRY_TR("Engine", "waiting for ");
/// End text of a run stopped while a read still waits, nothing found: this +
/// directory.
inline constexpr std::string_view StoppedWaiting =
    QUARRY_TR("Engine", "Stopped - a read still waits for ");
/// After the cancel end text and a blank when something was found: this +
/// directory.
inline constexpr std::string_view StillWaiting = QUARRY_TR("Engine", "A read still waits for ");

/// The search thread's priority was refused.
inline constexpr std::string_view PriorityFailed =
    QUARRY_TR("Engine", "Failed to set Thread-Priority!");

} // namespace quarry::texts
