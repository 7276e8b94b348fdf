/*
 * Maps the Sort by menu commands to columns, and compares two records through the same SortKeys
 * that a full sort uses, so one comparison agrees with the sorted order.
 */
#include "results/SortOrder.h"

#include "resources/ControlIds.h"
#include "results/SortKeys.h"

#include <utility>

namespace quarry {

std::optional<ResultColumn> SortOrder::columnOfCommand(int command) {
    namespace menu = ids::menu;
    static constexpr std::pair<int, ResultColumn> Commands[] = {
        {menu::SortByName, ResultColumn::Name},     {menu::SortByDate, ResultColumn::Date},
        {menu::SortByTime, ResultColumn::Time},     {menu::SortBySize, ResultColumn::Size},
        {menu::SortByEaSize, ResultColumn::EaSize}, {menu::SortByFullPath, ResultColumn::FullPath},
        {menu::SortByText, ResultColumn::Text},
    };
    for (const auto& [id, column] : Commands) {
        if (id == command) {
            return column;
        }
    }
    return std::nullopt;
}

int SortOrder::compare(const ResultRecord& first, const ResultRecord& second) const {
    // Builds a throwaway set of two keys, with `first` as row 0 and `second` as row 1; descending
    // only flips the sign, so -1 becomes 1.
    SortKeys keys(column_);
    keys.add(first);
    keys.add(second);
    const int order = keys.compare(0, 1);
    return ascending_ ? order : -order;
}

} // namespace quarry
