/*
 * Holds the results popup menu and its accelerators as constant English tables, and hands out
 * menus in the user's language. findMenu finds the English menu and passes it to translatedMenu.
 * While catalogueGeneration() is 0, translatedMenu returns the constant as it is. Otherwise it
 * deep-copies the menu once per catalogue generation and menu id, and runs every item text through
 * translated(). The copies live in a static map guarded by a mutex and are never erased, so a
 * pointer handed out earlier still works after the catalogues change. englishMenuItems and
 * findAcceleratorTable bypass translation entirely.
 */
#include "platform/base/Translatable.h"
#include "resources/ControlIds.h"
#include "resources/FindById.h"
#include "resources/ResourceTypes.h"
#include "resources/Translation.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace quarry::resources {
namespace {

// Tables are laid out by hand, one entry per line or group.
// clang-format off

using enum MenuItemKind;
using namespace ids;

constexpr MenuItem kViewItems[] = {
    {.id = menu::ViewIcons, .text = QUARRY_TR("ResultsMenu", "~Icon")},
    {.id = menu::ViewDetails, .text = QUARRY_TR("ResultsMenu", "~Detail")},
};

// The separator keeps the defaults: id 0 and empty text. Ascending starts checked.
constexpr MenuItem kSortItems[] = {
    {.id = menu::SortByName, .text = QUARRY_TR("ResultsMenu", "~Name")},
    {.id = menu::SortByDate, .text = QUARRY_TR("ResultsMenu", "~Date")},
    {.id = menu::SortByTime, .text = QUARRY_TR("ResultsMenu", "~Time")},
    {.id = menu::SortBySize, .text = QUARRY_TR("ResultsMenu", "~Size")},
    {.id = menu::SortByEaSize, .text = QUARRY_TR("ResultsMenu", "~EA Size")},
    {.id = menu::SortByFullPath, .text = QUARRY_TR("ResultsMenu", "~Full Path")},
    {.id = menu::SortByText, .text = QUARRY_TR("ResultsMenu", "~Text")},
    {.kind = Separator},
    {.id = menu::SortAscending, .text = QUARRY_TR("ResultsMenu", "~Ascending"), .checked = true},
};

// The text after "\t" is only the shortcut shown. The keys that work come from
// kResultsAccelerators, so changing one means changing the other.
constexpr MenuItem kSelectedItems[] = {
    {.id = menu::Edit, .text = QUARRY_TR("ResultsMenu", "~Edit\tCtrl+E")},
    {.id = menu::Run, .text = QUARRY_TR("ResultsMenu", "~Run\tCtrl+R")},
    {.id = menu::Delete, .text = QUARRY_TR("ResultsMenu", "~Delete...")},
    {.id = menu::Rename, .text = QUARRY_TR("ResultsMenu", "Re~name")},
    {.id = menu::ChangeAttributes, .text = QUARRY_TR("ResultsMenu", "Change ~Attributes...")},
    {.kind = Separator},
    {.id = menu::OpenFolder, .text = QUARRY_TR("ResultsMenu", "~Open Folder")},
    {.id = menu::CommandLine, .text = QUARRY_TR("ResultsMenu", "~Command line")},
    {.kind = Separator},
    {.id = menu::CopyPaths, .text = QUARRY_TR("ResultsMenu", "Co~py Path(s)\tCtrl+C")},
};

// The top level holds three submenus built from the arrays above. translateItems recurses once per
// nesting level, so this menu makes four copied levels: top, View, Sort by and Selected Object(s).
constexpr MenuItem kResultsPopupItems[] = {
    {.id = menu::View, .text = QUARRY_TR("ResultsMenu", "~View"), .kind = Submenu, .items = kViewItems},
    {.id = menu::SortBy, .text = QUARRY_TR("ResultsMenu", "~Sort by"), .kind = Submenu, .items = kSortItems},
    {.id = menu::SaveResultsAs, .text = QUARRY_TR("ResultsMenu", "Save Results ~As...\tCtrl+S")},
    {.kind = Separator},
    {.id = menu::SelectedObjects, .text = QUARRY_TR("ResultsMenu", "Selected Object(s)"), .kind = Submenu,
         .items = kSelectedItems},
};

// The only menu, so findMenu succeeds only for menu::ResultsPopup.
constexpr Menu kMenus[] = {
    {.id = menu::ResultsPopup, .font = "8.Helv", .items = kResultsPopupItems},
};

// Both letter cases, so that Caps Lock does not disable the shortcuts.
constexpr Accelerator kResultsAccelerators[] = {
    {.key = U'E', .modifiers = KeyModifier::Ctrl, .command = menu::Edit},
    {.key = U'e', .modifiers = KeyModifier::Ctrl, .command = menu::Edit},
    {.key = U'R', .modifiers = KeyModifier::Ctrl, .command = menu::Run},
    {.key = U'r', .modifiers = KeyModifier::Ctrl, .command = menu::Run},
    {.key = U'S', .modifiers = KeyModifier::Ctrl, .command = menu::SaveResultsAs},
    {.key = U's', .modifiers = KeyModifier::Ctrl, .command = menu::SaveResultsAs},
    {.key = U'C', .modifiers = KeyModifier::Ctrl, .command = menu::CopyPaths},
    {.key = U'c', .modifiers = KeyModifier::Ctrl, .command = menu::CopyPaths},
};

// Accelerators are never translated; findAcceleratorTable returns this constant entry directly.
constexpr AcceleratorTable kAcceleratorTables[] = {
    {.id = results::AcceleratorTable, .accelerators = kResultsAccelerators},
};

// clang-format on

} // namespace

namespace {

/// A menu with its texts in the user's language; `levels` holds the items of the
/// menu and of each submenu.
struct TranslatedMenu {
    // A copy of the English menu whose items span is pointed at the translated top level.
    Menu menu;
    // Each level sits behind a unique_ptr, so adding levels moves only pointers. The spans that
    // items of earlier levels hold into later vectors therefore stay valid.
    std::vector<std::unique_ptr<std::vector<MenuItem>>> levels;
};

// Submenus nest as deep as the table does.
// NOLINTNEXTLINE(misc-no-recursion)
std::span<const MenuItem> translateItems(std::span<const MenuItem> english, TranslatedMenu& copy) {
    // Copies this level into a new vector owned by `copy` before editing it, leaving the constant
    // English table untouched.
    auto& items = *copy.levels.emplace_back(
        std::make_unique<std::vector<MenuItem>>(english.begin(), english.end()));
    for (MenuItem& item : items) {
        item.text = translated(MenuContext, item.text);
        if (!item.items.empty()) {
            // Replaces the submenu span with the span of its own translated copy, so the copy
            // never points back into English data.
            item.items = translateItems(item.items, copy);
        }
    }
    // This span views the vector now owned by copy.levels, which lives as long as `copy`.
    return items;
}

/// Returns `english` in the user's language, made once for each set of installed
/// catalogues; earlier copies are kept for the menus still open.
const Menu* translatedMenu(const Menu& english) {
    // With generation 0 the constant English menu is returned without copying or locking.
    if (catalogueGeneration() == 0) {
        return &english;
    }
    static std::mutex guard;
    // The key pairs the generation with the menu id. Each new set of catalogues gets fresh copies,
    // while older ones stay for menus still showing them, so the map only grows.
    static std::map<std::pair<unsigned, int>, std::unique_ptr<TranslatedMenu>> copies;
    const std::lock_guard lock(guard);
    // operator[] inserts an empty pointer on the first request for this pair, which the next test
    // detects.
    auto& copy = copies[{catalogueGeneration(), english.id}];
    if (!copy) {
        copy = std::make_unique<TranslatedMenu>();
        copy->menu = english;
        // id and font come from the English copy; only the items are replaced with translated
        // levels.
        copy->menu.items = translateItems(english.items, *copy);
    }
    // Later calls for the same generation and id return this same pointer.
    return &copy->menu;
}

} // namespace

// nullptr for an unknown id; otherwise either the English constant or a translated copy.
const Menu* findMenu(int id) {
    const Menu* english = findById(kMenus, id, &Menu::id);
    return english != nullptr ? translatedMenu(*english) : nullptr;
}

// The untranslated items of menu `id`, straight from the table; an empty span for an unknown id.
std::span<const MenuItem> englishMenuItems(int id) {
    const Menu* english = findById(kMenus, id, &Menu::id);
    return english != nullptr ? english->items : std::span<const MenuItem>{};
}

const AcceleratorTable* findAcceleratorTable(int id) {
    return findById(kAcceleratorTables, id, &AcceleratorTable::id);
}

} // namespace quarry::resources
