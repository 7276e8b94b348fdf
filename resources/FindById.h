#pragma once

// Lookup shared by the resource tables.

#include <algorithm>
#include <ranges>

namespace quarry::resources {

/// Returns the first element of `table` whose `key` member equals `id`, or nullptr.
template <std::ranges::contiguous_range Table, typename Key>
const std::ranges::range_value_t<Table>* findById(const Table& table, int id, Key key) {
    const auto found = std::ranges::find(table, id, key);
    return found == std::ranges::end(table) ? nullptr : std::to_address(found);
}

} // namespace quarry::resources
