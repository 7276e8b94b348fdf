#include "resources/ControlIds.h"
#include "resources/FindById.h"
#include "resources/ResourceTypes.h"

namespace quarry::resources {
namespace {

// Tables are laid out by hand, one entry per line or group.
// clang-format off

using enum MenuItemKind;
using namespace ids;

constexpr MenuItem kViewItems[] = {
    {.id = menu::ViewIcons, .text = "~Icon"},
    {.id = menu::ViewDetails, .text = "~Detail"},
};

constexpr MenuItem kSortItems[] = {
    {.id = menu::SortByName, .text = "~Name"},
    {.id = menu::SortByDate, .text = "~Date"},
    {.id = menu::SortByTime, .text = "~Time"},
    {.id = menu::SortBySize, .text = "~Size"},
    {.id = menu::SortByEaSize, .text = "~EA Size"},
    {.id = menu::SortByFullPath, .text = "~Full Path"},
    {.id = menu::SortByText, .text = "~Text"},
    {.kind = Separator},
    {.id = menu::SortAscending, .text = "~Ascending", .checked = true},
};

constexpr MenuItem kSelectedItems[] = {
    {.id = menu::Edit, .text = "~Edit\tCtrl+E"},
    {.id = menu::Run, .text = "~Run\tCtrl+R"},
    {.id = menu::Delete, .text = "~Delete..."},
    {.id = menu::Rename, .text = "Re~name"},
    {.id = menu::ChangeAttributes, .text = "Change ~Attributes..."},
    {.kind = Separator},
    {.id = menu::OpenFolder, .text = "~Open Folder"},
    {.id = menu::CommandLine, .text = "~Command line"},
    {.kind = Separator},
    {.id = menu::CopyPaths, .text = "Co~py Path(s)\tCtrl+C"},
};

constexpr MenuItem kResultsPopupItems[] = {
    {.id = menu::View, .text = "~View", .kind = Submenu, .items = kViewItems},
    {.id = menu::SortBy, .text = "~Sort by", .kind = Submenu, .items = kSortItems},
    {.id = menu::SaveResultsAs, .text = "Save Results ~As...\tCtrl+S"},
    {.kind = Separator},
    {.id = menu::SelectedObjects, .text = "Selected Object(s)", .kind = Submenu,
         .items = kSelectedItems},
};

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

constexpr AcceleratorTable kAcceleratorTables[] = {
    {.id = results::AcceleratorTable, .accelerators = kResultsAccelerators},
};

// clang-format on

} // namespace

const Menu* findMenu(int id) {
    return findById(kMenus, id, &Menu::id);
}

const AcceleratorTable* findAcceleratorTable(int id) {
    return findById(kAcceleratorTables, id, &AcceleratorTable::id);
}

} // namespace quarry::resources
