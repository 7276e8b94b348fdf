#pragma once

#include <string_view>

namespace quarry {

/// Gives a text of the engine (one of engine/SearchTexts.h, English) in the user's
/// language; the answer must stay valid for the rest of the program's life.
using TextTranslator = std::string_view (*)(std::string_view english);

/// Has each front end put the engine's texts into its own language, through its own
/// catalogues: the engine keeps no catalogue and no dependency on one. Call it before
/// any search starts; the texts are translated here, once, so that search threads only
/// read them. nullptr goes back to English.
void setTextTranslator(TextTranslator translator);

/// Returns the translation of `english`, one of the engine's texts; `english` itself
/// when no translator is set or the text is not one of the engine's.
std::string_view localized(std::string_view english) noexcept;

} // namespace quarry
