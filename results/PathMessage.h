#pragma once

#include <string_view>

namespace quarry {

namespace gui {
class WindowObject;
}

/// Shows an error box captioned with the program's name and version: string
/// `stringId` ("File not found : ", "Failed to delete file : ") followed by `path`,
/// with an OK button, over `owner` (or the active window when null).
void ShowPathError(gui::WindowObject* owner, int stringId, std::string_view path);

} // namespace quarry
