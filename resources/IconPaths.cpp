#include "resources/IconPaths.h"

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
    {kProgramIconId, ":/icons/quarry.svg"},
    {1003, ":/icons/busy-1.svg"},
    {1010, ":/icons/busy-2.svg"},
    {1004, ":/icons/busy-3.svg"},
    {1005, ":/icons/busy-4.svg"},
    {1006, ":/icons/busy-5.svg"},
    {1007, ":/icons/busy-6.svg"},
    {1008, ":/icons/busy-7.svg"},
    {1009, ":/icons/busy-8.svg"},
};

// clang-format on

} // namespace

std::string_view iconResourcePath(int id) {
    const IconPath* found = findById(kIcons, id, &IconPath::id);
    return found == nullptr ? std::string_view{} : found->path;
}

std::span<const int> busyAnimationIconIds() {
    // The animated button of the Search page names the frames.
    const DialogTemplate* searchPage = findDialog(3002);
    const ControlTemplate* button = searchPage ? findControl(*searchPage, 3041) : nullptr;
    return button ? button->frames : std::span<const int>{};
}

} // namespace quarry::resources
