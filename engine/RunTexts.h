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

} // namespace quarry
