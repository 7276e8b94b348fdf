#pragma once

namespace quarry::gui {

/// Makes Qt's accessibility bridge describe the kit's own controls as assistive
/// technology expects: combo boxes by their name, three-state boxes with their third
/// state, frames as frames, rules as separators. Idempotent; needs the QApplication.
void installKitAccessibility();

} // namespace quarry::gui
