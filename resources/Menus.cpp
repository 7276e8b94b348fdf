#include "resources/FindById.h"
#include "resources/ResourceTypes.h"

namespace quarry::resources {
namespace {

// Tables are laid out by hand, one entry per line or group.
// clang-format off

using enum MenuItemKind;

constexpr MenuItem kViewItems[] = {
    {.id = 2001, .text = "~Icon"},
    {.id = 2002, .text = "~Detail"},
};

constexpr MenuItem kSortItems[] = {
    {.id = 2004, .text = "~Name"},
    {.id = 2005, .text = "~Date"},
    {.id = 2006, .text = "~Time"},
    {.id = 2007, .text = "~Size"},
    {.id = 2008, .text = "~EA Size"},
    {.id = 2009, .text = "~Full Path"},
    {.id = 2010, .text = "~Text"},
    {.kind = Separator},
    {.id = 2011, .text = "~Ascending", .checked = true},
};

constexpr MenuItem kSelectedItems[] = {
    {.id = 2013, .text = "~Edit\tCtrl+E"},
    {.id = 2014, .text = "~Run\tCtrl+R"},
    {.id = 2015, .text = "~Delete..."},
    {.id = 2016, .text = "Re~name"},
    {.id = 2017, .text = "Change ~Attributes..."},
    {.kind = Separator},
    {.id = 2018, .text = "~Open Folder"},
    {.id = 2019, .text = "~Command line"},
};

constexpr MenuItem kResultsPopupItems[] = {
    {.id = 2000, .text = "~View", .kind = Submenu, .items = kViewItems},
    {.id = 2003, .text = "~Sort by", .kind = Submenu, .items = kSortItems},
    {.kind = Separator},
    {.id = 2012, .text = "Selected Object(s)", .kind = Submenu, .items = kSelectedItems},
};

constexpr Menu kMenus[] = {
    {.id = 3800, .font = "8.Helv", .items = kResultsPopupItems},
};

// Both letter cases, so that Caps Lock does not disable the shortcuts.
constexpr Accelerator kResultsAccelerators[] = {
    {.key = U'E', .modifiers = KeyModifier::Ctrl, .command = 2013},
    {.key = U'e', .modifiers = KeyModifier::Ctrl, .command = 2013},
    {.key = U'R', .modifiers = KeyModifier::Ctrl, .command = 2014},
    {.key = U'r', .modifiers = KeyModifier::Ctrl, .command = 2014},
};

constexpr AcceleratorTable kAcceleratorTables[] = {
    {.id = 3053, .accelerators = kResultsAccelerators},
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
