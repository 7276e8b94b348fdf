#pragma once

#include <string>
#include <vector>

namespace quarry {

/// One entry of the start path list: a directory and whether the directories
/// below it are searched too ("+ " mark) or not ("- " mark).
struct StartPath {
    bool includeSubdirectories = true;
    std::string path;

    friend bool operator==(const StartPath&, const StartPath&) = default;
};

/// Returns whether a comes before b in the sorted start path list, whose
/// entries read "+ PATH" or "- PATH": every "+ " entry before every "- " entry,
/// then by the bytes of the path.
bool startPathListOrder(const StartPath& a, const StartPath& b) noexcept;

/// Puts paths into the order of the sorted start path list; equal entries keep
/// their relative order.
void sortStartPaths(std::vector<StartPath>& paths);

} // namespace quarry
