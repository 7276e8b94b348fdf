#pragma once

#include <string_view>

#include <QFont>

namespace quarry::gui {

/// The font of a template font name "points.Face [Bold] [Italic]", e.g. "8.Helv" or
/// "18.Times New Roman Italic": the desktop's default sans-serif family (serif for
/// Times and Roman faces, fixed for Courier) at that point size. An empty or unreadable
/// name gives the desktop's default font.
QFont templateFont(std::string_view name);

} // namespace quarry::gui
