#pragma once

// The tables' texts in the user's language. The tables hold English; every text the
// user sees is marked with QUARRY_TR(context, text) and looked up here, under the same
// context, in the catalogues the program installed (QTranslator). findDialog(),
// findMenu() and stringText() answer with the translations; allDialogs() and
// allStrings() keep the English tables.

#include "resources/ResourceTypes.h"

#include <span>
#include <string_view>

namespace quarry::resources {

/// Catalogue context of the string table's texts.
inline constexpr const char* StringsContext = "Strings";
/// Catalogue context of the engine's texts (engine/SearchTexts.h).
inline constexpr const char* EngineContext = "Engine";
/// Catalogue context of the popup menus' texts.
inline constexpr const char* MenuContext = "ResultsMenu";

/// Returns `english` as the installed catalogues translate it under `context`, valid
/// for the rest of the program's life; `english` itself where none has a translation.
/// Safe on any thread.
std::string_view translated(const char* context, std::string_view english);

/// Returns the catalogue context of the texts of window `dialogId`; "" for no window.
const char* dialogContext(int dialogId);

/// Has findDialog() and findMenu() translate their tables again: call after a catalogue
/// was installed or removed. Windows already loaded keep the texts they have.
void catalogueChanged();

/// Returns a number that catalogueChanged() changes.
unsigned catalogueGeneration();

/// Returns false for the string-table texts that stay the same in every language (the
/// profile's key names, the program's name).
bool stringIsTranslated(int id);

/// Returns the English items of popup menu `id` (findMenu() gives them translated);
/// empty when there is no such menu.
std::span<const MenuItem> englishMenuItems(int id);

} // namespace quarry::resources
