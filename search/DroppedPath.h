#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quarry {

/// Where a path dropped on the Search page goes: the folder joins the start paths and,
/// for anything but a folder, its name becomes the name pattern.
struct DroppedPath {
    std::string folder;
    std::optional<std::string> pattern; ///< nullopt for a dropped folder

    bool operator==(const DroppedPath&) const = default;
};

/// Returns the folder and pattern of the local path of a drop. Trailing '/' are dropped
/// (but "/" stays). A path that `isFolder` calls a folder is the folder, without a
/// pattern; anything else (a file, or nothing that exists) gives the folder that holds
/// it ("/" for one at the root or with no '/') and its name. Never fails.
DroppedPath splitDroppedPath(std::string path,
                             const std::function<bool(const std::string&)>& isFolder);

} // namespace quarry
