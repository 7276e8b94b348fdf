#pragma once

#include <string>

namespace quarry {

/// Returns the program of the desktop's default application for plain text (its
/// executable as the desktop entry names it), or "xdg-open" when the desktop names
/// none. Never fails.
std::string DefaultEditor();

} // namespace quarry
