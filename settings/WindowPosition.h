#pragma once

#include <string_view>

namespace quarry {

class ProfileStore;
namespace gui {
class WindowObject;
}

/// Puts `window` where the profile entry `key` of the program's section says it was.
/// The store learns the position the window then has, so that StoreWindowPosition
/// can tell whether this window moved. Returns false, leaving the window where it is,
/// when there is no usable entry.
bool RestoreWindowPosition(ProfileStore& profile, gui::WindowObject& window, std::string_view key);

/// Keeps the position, size and state of `window` for the profile entry `key`: the
/// next write of the store (SaveSettings) stores them, in the same replacement of the
/// profile as the preferences, when they changed since RestoreWindowPosition (or the
/// last store), or when the entry is missing and no other window stored one
/// meanwhile: a window left where it was keeps another window's newer entry.
void StoreWindowPosition(ProfileStore& profile, const gui::WindowObject& window,
                         std::string_view key);

} // namespace quarry
