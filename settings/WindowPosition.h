#pragma once

#include <string_view>

namespace quarry {

class ProfileStore;
namespace gui {
class WindowObject;
}

/// Puts `window` where the profile entry `key` of the program's section says it was.
/// Returns false, leaving the window where it is, when there is no usable entry.
bool RestoreWindowPosition(const ProfileStore& profile, gui::WindowObject& window,
                           std::string_view key);

/// Stores the position, size and state of `window` under `key`. A failed write is
/// ignored: the window simply opens where its template puts it next time.
void StoreWindowPosition(ProfileStore& profile, const gui::WindowObject& window,
                         std::string_view key);

} // namespace quarry
