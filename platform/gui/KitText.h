#pragma once

#include "platform/base/LocalText.h"
#include "platform/base/Translatable.h"
#include "resources/Translation.h"

#include <string_view>

namespace quarry::gui {

/// Returns `english`, a text of the kit marked QUARRY_TR("Kit", ...), in the user's
/// language; `english` itself where the catalogues have no translation.
inline std::string_view kitText(std::string_view english) {
    return resources::translated("Kit", english);
}

} // namespace quarry::gui
