#include "resources/FindById.h"
#include "resources/ResourceTypes.h"

namespace quarry::resources {
namespace {

// Tables are laid out by hand, one entry per line or group.
// clang-format off

// One line per help panel.
constexpr HelpItem kSearchPageHelp[] = {
    {3003, 5000}, {3004, 5000},
    {3005, 5001}, {3006, 5001}, {3007, 5001}, {3008, 5001}, {3009, 5001}, {3010, 5001}, {3011, 5001},
    {3012, 5002}, {3013, 5002}, {3014, 5002}, {3015, 5002}, {3016, 5002},
    {3021, 5003}, {3022, 5003}, {3023, 5003}, {3024, 5003}, {3025, 5003}, {3026, 5003},
    {3017, 5004}, {3018, 5004}, {3019, 5004}, {3020, 5004},
    {3034, 5005},
    {3032, 5006}, {3033, 5006},
    {3035, 5007},
    {3036, 5008},
    {3037, 5009},
    {1, 5010},
    {3040, 5011},
    {3041, 5012}, {3042, 5012}, {3043, 5012},
    {3038, 5020},
    {3027, 5027}, {3028, 5027},
    {3029, 5028}, {3030, 5028}, {3031, 5028},
};

constexpr HelpItem kResultsPageHelp[] = {
    {3054, 5017},
    {3055, 5018},
    {3037, 5009}, {3056, 5009},
    {3057, 5013},
};

constexpr HelpItem kPreferencesPageHelp[] = {
    {3060, 5022}, {3061, 5022}, {3062, 5022}, {3063, 5022}, {3082, 5022},
    {3064, 5023}, {3065, 5023}, {3066, 5023}, {3067, 5023}, {3068, 5023}, {3069, 5023},
    {3070, 5023}, {3071, 5023}, {3072, 5023}, {3073, 5023},
    {3074, 5024}, {3075, 5024}, {3076, 5024}, {3077, 5024},
    {3078, 5025}, {3079, 5025}, {3080, 5025},
    {3081, 5014},
};

// Every control of the dialog shares the dialog's panel.
constexpr HelpItem kAttributesDialogHelp[] = {
    {3094, 5029}, {3095, 5029}, {3021, 5029}, {3096, 5029}, {3097, 5029},
    {1, 5029}, {2, 5029}, {3081, 5029},
};

constexpr HelpSubtable kProgramSubtables[] = {
    {.id = 4001, .windowId = 3000, .extendedPanel = 5012},
    {.id = 4002, .windowId = 3002, .extendedPanel = 5012, .items = kSearchPageHelp},
    {.id = 4003, .windowId = 3045},
    {.id = 4004, .windowId = 3053, .extendedPanel = 5013, .items = kResultsPageHelp},
    {.id = 4005, .windowId = 3059, .extendedPanel = 5014, .items = kPreferencesPageHelp},
    {.id = 4006, .windowId = 3093, .extendedPanel = 5029, .items = kAttributesDialogHelp},
};

constexpr HelpTable kHelpTables[] = {
    {.id = 4000, .subtables = kProgramSubtables},
};

// clang-format on

} // namespace

const HelpTable* findHelpTable(int id) {
    return findById(kHelpTables, id, &HelpTable::id);
}

const HelpSubtable* findHelpSubtable(const HelpTable& table, int windowId) {
    return findById(table.subtables, windowId, &HelpSubtable::windowId);
}

} // namespace quarry::resources
