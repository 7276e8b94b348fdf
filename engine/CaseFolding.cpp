#include "engine/CaseFolding.h"

#include "engine/CaseFoldingTable.h"

#include <algorithm>
#include <iterator>

namespace quarry {

char32_t foldCase(char32_t c) noexcept {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    // The first row that ends at or after c is the only one that can hold it.
    const auto* row = std::lower_bound(std::begin(CaseFoldRanges), std::end(CaseFoldRanges), c,
                                       [](const CaseFoldRange& r, char32_t v) { return r.last < v; });
    if (row == std::end(CaseFoldRanges) || c < row->first || (c - row->first) % row->stride != 0)
        return c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + row->delta);
}

} // namespace quarry
