#include "settings/WindowPosition.h"

#include "platform/gui/WindowObject.h"
#include "platform/profile/ProfileStore.h"
#include "settings/ProfileAccess.h"

namespace quarry {

bool RestoreWindowPosition(const ProfileStore& profile, gui::WindowObject& window,
                           std::string_view key) {
    const auto bytes = profile.read(ProfileApplication, key);
    return bytes && window.restorePosition(*bytes);
}

void StoreWindowPosition(ProfileStore& profile, const gui::WindowObject& window,
                         std::string_view key) {
    const std::string bytes = window.savePosition();
    if (!bytes.empty()) {
        profile.write(ProfileApplication, key, bytes);
    }
}

} // namespace quarry
