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
            EXPECT_EQ(item.id, 0);
            EXPECT_TRUE(item.text.empty());
            continue;
        }
        EXPECT_TRUE(ids.insert(item.id).second) << "repeated id " << item.id;
        EXPECT_EQ(item.kind == MenuItemKind::Submenu, !item.items.empty()) << item.id;
        for (int id : commandIds(item.items)) {
            EXPECT_TRUE(ids.insert(id).second) << "repeated id " << id;
        }
    }
    return ids;
}

TEST(MenusTest, ResultsPopupHoldsEveryCommandOnce) {
    const Menu* menu = findMenu(3800);
    ASSERT_NE(menu, nullptr);
    std::set<int> expected;
    for (int id = 2000; id <= 2019; ++id) {
        expected.insert(id);
    }
    EXPECT_EQ(commandIds(menu->items), expected);
    EXPECT_EQ(findMenu(3053), nullptr);
}

TEST(MenusTest, AcceleratorsSendCommandsOfThePopupInBothLetterCases) {
    const AcceleratorTable* table = findAcceleratorTable(3053);
    ASSERT_NE(table, nullptr);
    const std::set<int> menuIds = commandIds(findMenu(3800)->items);
    std::set<std::pair<char32_t, int>> keys;
    for (const Accelerator& accelerator : table->accelerators) {
        EXPECT_EQ(accelerator.modifiers, KeyModifier::Ctrl);
        EXPECT_TRUE(menuIds.contains(accelerator.command)) << accelerator.command;
        keys.emplace(accelerator.key, accelerator.command);
    }
    const std::set<std::pair<char32_t, int>> expected{
        {U'E', 2013}, {U'e', 2013}, {U'R', 2014}, {U'r', 2014}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(findAcceleratorTable(3800), nullptr);
}

} // namespace
} // namespace quarry::resources
