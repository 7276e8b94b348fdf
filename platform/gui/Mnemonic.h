#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace quarry::gui {

/// A template text for a Qt widget: "~" marks the mnemonic and becomes "&", a literal
/// "&" becomes "&&".
QString toQtMnemonic(std::string_view text);

/// The reverse of toQtMnemonic(): "&&" becomes "&", a single "&" becomes "~".
std::string fromQtMnemonic(const QString& text);

/// The text without its mnemonic mark, as a window title shows it.
QString withoutMnemonic(std::string_view text);

} // namespace quarry::gui
