#pragma once

#include "engine/SearchOutcome.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quarry {

/// Returns "Files found : N - Current Path : DIR".
std::string progressText(std::int32_t filesFound, std::string_view directory);

/// Returns the results title "N  files matching search pattern".
std::string titleText(std::int32_t filesFound);

/// Returns the text-test error "Error accessing file:   NAME ...RC = ERRNO (reason)",
/// the reason being the system's text for the errno.
std::string textErrorText(std::string_view name, int error);

/// Returns the end text of a run: "No matching files found." whenever nothing
/// was found, else "" when it finished, the cancel text when it was stopped
/// and "An error occurred!" when it failed.
std::string_view endText(SearchOutcome outcome, std::int32_t filesFound) noexcept;

/// Returns "waiting for DIR": a read of the run has not returned there for a while.
std::string waitingText(std::string_view directory);

/// Returns the end text of a run that was stopped and given up before it ended: the
/// end text of a cancelled run, or, while a read still waits in `waitingDirectory`,
/// "Stopped - a read still waits for DIR" when nothing was found and the cancel text
/// with " A read still waits for DIR" after it when something was.
std::string letGoText(std::int32_t filesFound, std::string_view waitingDirectory);

} // namespace quarry
