#pragma once

#include "engine/StartPath.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarry::cli {

/// Returns `path` made absolute against `cwd`, with repeated slashes and "."
/// components dropped and no trailing slash (except for "/"). ".." stays as it
/// is: resolving it by text would be wrong after a symbolic link.
std::string absoluteStartPath(std::string_view path, std::string_view cwd);

/// Returns the start paths in the order the start path list keeps them: sorted
/// by their entry text ("+ " or "- " followed by the path), so every path
/// searched with its subdirectories comes before every path searched alone. A
/// path given twice is kept once, with the mark it was first given.
std::vector<StartPath> orderStartPaths(const std::vector<StartPath>& given);

} // namespace quarry::cli
