#pragma once

#include <string_view>

// The engine's own user-visible texts. The string table holds the same texts
// under string ids of the same names (string_id::FilesFound, ...) and takes
// them from here, so a text is written once.

namespace quarry::texts {

/// Progress text, first part: "Files found : " + count.
inline constexpr std::string_view FilesFound = "Files found : ";
/// Joins the count and the current path in the progress text.
inline constexpr std::string_view ProgressJoin = " - ";
/// Progress text, second part: "Current Path : " + directory.
inline constexpr std::string_view CurrentPath = "Current Path : ";

/// Results title: count + TitleJoin + this.
inline constexpr std::string_view FilesMatchingPattern = "files matching search pattern";
/// The two blanks between the count and FilesMatchingPattern.
inline constexpr std::string_view TitleJoin = "  ";

/// Text-test error, first part; ends in two blanks.
/// The full text is ErrorAccessingFile + " " + name + ErrorCodeJoin + errno
/// + " (reason)".
inline constexpr std::string_view ErrorAccessingFile = "Error accessing file:  ";
/// Between the file name and the error number in the text-test error.
inline constexpr std::string_view ErrorCodeJoin = " ...RC = ";

/// EA size or EA names that could not be read.
inline constexpr std::string_view NotAvailable = "N/A";

/// End text: the run found nothing, whatever its outcome.
inline constexpr std::string_view NoMatchingFiles = "No matching files found.";
/// End text: stopped after some matches.
inline constexpr std::string_view CancelledSeeResults =
    "Cancelled - goto Results to see files so far.";
/// End text: failed after some matches.
inline constexpr std::string_view ErrorOccurred = "An error occurred!";

/// Progress text while a read has not returned for a while: this + directory.
inline constexpr std::string_view WaitingFor = "waiting for ";
/// End text of a run stopped while a read still waits, nothing found: this +
/// directory.
inline constexpr std::string_view StoppedWaiting = "Stopped - a read still waits for ";
/// After the cancel end text and a blank when something was found: this +
/// directory.
inline constexpr std::string_view StillWaiting = "A read still waits for ";

/// The search thread's priority was refused.
inline constexpr std::string_view PriorityFailed = "Failed to set Thread-Priority!";

} // namespace quarry::texts
