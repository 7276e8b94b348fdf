#include "resources/IconPaths.h"

#include "resources/ControlIds.h"
#include "resources/FindById.h"
#include "resources/ResourceTypes.h"

namespace quarry::resources {
namespace {

// Tables are laid out by hand, one entry per line or group.
// clang-format off

struct IconPath {
    int id = 0;
    std::string_view path;
};

constexpr IconPath kIcons[] = {
    {ids::icon::Program, ":/icons/quarry.svg"},
    {ids::icon::Busy1, ":/icons/busy-1.svg"},
    {ids::icon::Busy2, ":/icons/busy-2.svg"},
    {ids::icon::Busy3, ":/icons/busy-3.svg"},
    {ids::icon::Busy4, ":/icons/busy-4.svg"},
    {ids::icon::Busy5, ":/icons/busy-5.svg"},
    {ids::icon::Busy6, ":/icons/busy-6.svg"},
    {ids::icon::Busy7, ":/icons/busy-7.svg"},
    {ids::icon::Busy8, ":/icons/busy-8.svg"},
};

// clang-format on

} // namespace

std::string_view iconResourcePath(int id) {
    const IconPath* found = findById(kIcons, id, &IconPath::id);
    return found == nullptr ? std::string_view{} : found->path;
}

std::span<const int> busyAnimationIconIds() {
    // The animated button of the Search page names the frames.
    const DialogTemplate* searchPage = findDialog(ids::search::Dialog);
    const ControlTemplate* button =
        searchPage ? findControl(*searchPage, ids::search::BusyPicture) : nullptr;
    return button ? button->frames : std::span<const int>{};
}

} // namespace quarry::resources
