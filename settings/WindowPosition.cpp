/*
 * Restores and records window placements under profile keys: at restore the store holds a
 * baseline, and at close the current placement is staged for the next save.
 */
#include "settings/WindowPosition.h"

#include "platform/gui/WindowObject.h"
#include "platform/profile/ProfileStore.h"
#include "settings/ProfileAccess.h"

namespace quarry {

bool RestoreWindowPosition(ProfileStore& profile, gui::WindowObject& window, std::string_view key) {
    const auto bytes = profile.read(ProfileApplication, key);
    const bool restored = bytes && window.restorePosition(*bytes);
    // Held even when nothing was restored, which gives the later store a baseline to compare with.
    if (const std::string now = window.savePosition(); !now.empty()) {
        profile.hold(ProfileApplication, key, now);
    }
    return restored;
}

void StoreWindowPosition(ProfileStore& profile, const gui::WindowObject& window,
                         std::string_view key) {
    const std::string bytes = window.savePosition();
    if (!bytes.empty()) {
        profile.stage(ProfileApplication, key, bytes);
    }
}

} // namespace quarry
