/*
 * Splits a dropped path into the folder to search and, for anything the caller's isFolder test
 * does not call a folder, a name pattern.
 */
#include "search/DroppedPath.h"

#include <utility>

namespace quarry {

DroppedPath splitDroppedPath(std::string path,
                             const std::function<bool(const std::string&)>& isFolder) {
    // Stops at one character so "/" survives; "/home/" becomes "/home".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    if (isFolder(path)) {
        return {.folder = std::move(path), .pattern = std::nullopt};
    }
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {.folder = "/", .pattern = std::move(path)};
    }
    // "/a.txt" gives folder "/" and pattern "a.txt".
    return {.folder = slash == 0 ? "/" : path.substr(0, slash), .pattern = path.substr(slash + 1)};
}

} // namespace quarry
