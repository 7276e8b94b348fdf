/*
 * Turns start paths into absolute, textually normalized paths and removes exact repeats before
 * sorting them.
 */
#include "cli/StartPathOrder.h"

#include <unordered_set>

namespace quarry::cli {

// Empty components and "." are dropped, while ".." is kept as it stands: "a/./b//c" with cwd
// "/home/u" gives "/home/u/a/b/c", and a path that leaves nothing gives "/".
std::string absoluteStartPath(std::string_view path, std::string_view cwd) {
    std::string joined;
    if (!path.starts_with('/')) {
        joined.append(cwd);
        joined.push_back('/');
    }
    joined.append(path);

    std::string result;
    std::size_t pos = 0;
    while (pos < joined.size()) {
        std::size_t end = joined.find('/', pos);
        if (end == std::string::npos) {
            end = joined.size();
        }
        const std::string_view component(joined.data() + pos, end - pos);
        if (!component.empty() && component != ".") {
            result.push_back('/');
            result.append(component);
        }
        pos = end + 1;
    }
    return result.empty() ? "/" : result;
}

std::vector<StartPath> orderStartPaths(const std::vector<StartPath>& given) {
    std::vector<StartPath> ordered;
    std::unordered_set<std::string> seen;
    for (const StartPath& startPath : given) {
        // Keeps the first of equal path strings, so a start path given twice is searched once.
        if (seen.insert(startPath.path).second) {
            ordered.push_back(startPath);
        }
    }
    sortStartPaths(ordered);
    return ordered;
}

} // namespace quarry::cli
