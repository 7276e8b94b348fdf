/*
 * Cuts a pattern list at each separator and keeps empty pieces; the last piece is whatever follows
 * the final separator.
 */
#include "engine/PatternSplit.h"

#include "engine/SearchCriteria.h"

namespace quarry {

std::vector<std::string> splitPatterns(std::string_view patterns) {
    std::vector<std::string> pieces;
    for (;;) {
        const auto end = patterns.find(PatternSeparator);
        pieces.emplace_back(patterns.substr(0, end));
        if (end == std::string_view::npos)
            return pieces;
        patterns.remove_prefix(end + 1);
    }
}

} // namespace quarry
