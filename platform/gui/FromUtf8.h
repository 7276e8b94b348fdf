#pragma once

#include <string_view>

#include <QString>

namespace quarry::gui {

/// Returns the UTF-8 `text` as a QString; bytes that are no UTF-8 become U+FFFD.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace quarry::gui
