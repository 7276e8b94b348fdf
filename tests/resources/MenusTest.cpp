#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"

#include <set>

#include <gtest/gtest.h>

namespace quarry::resources {
namespace {

// Returns the ids of every entry of `items` and of their submenus.
std::set<int> commandIds(std::span<const MenuItem> items) {
    std::set<int> ids;
    for (const MenuItem& item : items) {
        if (item.kind == MenuItemKind::Separator) {
            // Separators must carry neither an id nor text, and they add nothing to the set.
            EXPECT_EQ(item.id, 0);
            EXPECT_TRUE(item.text.empty());
            continue;
        }
        // Each id may appear once in the whole tree: at this level here, against submenu ids
        // below.
        EXPECT_TRUE(ids.insert(item.id).second) << "repeated id " << item.id;
        // An item is a Submenu exactly when it has children.
        EXPECT_EQ(item.kind == MenuItemKind::Submenu, !item.items.empty()) << item.id;
        // The recursion checks each submenu on its own; inserting its ids here catches an id that
        // both a submenu and this level use.
        for (int id : commandIds(item.items)) {
            EXPECT_TRUE(ids.insert(id).second) << "repeated id " << id;
        }
    }
    return ids;
}

TEST(MenusTest, ResultsPopupHoldsEveryCommandOnce) {
    const Menu* menu = findMenu(ids::menu::ResultsPopup);
    ASSERT_NE(menu, nullptr);
    const std::set<int> expected(std::begin(ids::menu::Items), std::end(ids::menu::Items));
    EXPECT_EQ(commandIds(menu->items), expected);
    // findMenu answers for menu ids only; the results dialog id gives null.
    EXPECT_EQ(findMenu(ids::results::Dialog), nullptr);
}

TEST(MenusTest, AcceleratorsSendCommandsOfThePopupInBothLetterCases) {
    const AcceleratorTable* table = findAcceleratorTable(ids::results::AcceleratorTable);
    ASSERT_NE(table, nullptr);
    const std::set<int> menuIds = commandIds(findMenu(ids::menu::ResultsPopup)->items);
    std::set<std::pair<char32_t, int>> keys;
    for (const Accelerator& accelerator : table->accelerators) {
        EXPECT_EQ(accelerator.modifiers, KeyModifier::Ctrl);
        EXPECT_TRUE(menuIds.contains(accelerator.command)) << accelerator.command;
        keys.emplace(accelerator.key, accelerator.command);
    }
    // Each of the four commands is bound to its letter in upper and lower case; set equality
    // rejects any other binding.
    const std::set<std::pair<char32_t, int>> expected{
        {U'E', ids::menu::Edit},          {U'e', ids::menu::Edit},
        {U'R', ids::menu::Run},           {U'r', ids::menu::Run},
        {U'S', ids::menu::SaveResultsAs}, {U's', ids::menu::SaveResultsAs},
        {U'C', ids::menu::CopyPaths},     {U'c', ids::menu::CopyPaths}};
    EXPECT_EQ(keys, expected);
    // findAcceleratorTable answers for table ids only, so the popup menu's id gives null.
    EXPECT_EQ(findAcceleratorTable(ids::menu::ResultsPopup), nullptr);
}

} // namespace
} // namespace quarry::resources
