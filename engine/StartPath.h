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

} // namespace quarry
