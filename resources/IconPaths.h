#pragma once

#include <span>
#include <string_view>

namespace quarry::resources {

/// Returns the Qt resource path of icon `id` (e.g. ":/icons/quarry.svg"); empty for an
/// unknown id. The icons are compiled into quarry_resources.
std::string_view iconResourcePath(int id);

/// Returns the icon ids of the busy animation, in the order they are shown.
std::span<const int> busyAnimationIconIds();

} // namespace quarry::resources
