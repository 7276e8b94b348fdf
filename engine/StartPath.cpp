/*
 * Orders start path entries the way the sorted start path list shows them.
 */
#include "engine/StartPath.h"

#include <algorithm>
#include <string_view>

namespace quarry {

bool startPathListOrder(const StartPath& a, const StartPath& b) noexcept {
    // A "+ " entry (true) comes before a "- " entry (false).
    if (a.includeSubdirectories != b.includeSubdirectories)
        return a.includeSubdirectories;
    // Compare as unsigned bytes, as the list's sorting does.
    return std::lexicographical_compare(
        a.path.begin(), a.path.end(), b.path.begin(), b.path.end(), [](char x, char y) {
            // Bytes of 0x80 and above sort after ASCII even where char is signed.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
}

void sortStartPaths(std::vector<StartPath>& paths) {
    // Stable, so entries that compare equal keep their given order.
    std::stable_sort(paths.begin(), paths.end(), startPathListOrder);
}

} // namespace quarry
