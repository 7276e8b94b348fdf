#pragma once

#include <filesystem>
#include <string>
#include <vector>

class QTranslator;

namespace quarry::gui {

/// Installs the catalogues of the user's language (uiLanguages()): the program's own
/// "<name>_<language>.qm" from the "translations" folder of the first of
/// `dataDirectories` that holds one, and Qt's for its standard dialogs and buttons.
/// The resource tables, and the texts of the layers below (localText()), answer in that
/// language from then on. Returns the language chosen ("de", "fr_CA", ...), or "" for
/// English: no catalogue, or none found.
std::string installCatalogues(const std::string& name,
                              const std::vector<std::filesystem::path>& dataDirectories);

/// Loads the program's own catalogue "<name>_<language>.qm" of the user's language into
/// `catalogue` without installing it (before the application exists). Returns the
/// language loaded, or "" when there is none.
std::string loadCatalogue(QTranslator& catalogue, const std::string& name,
                          const std::vector<std::filesystem::path>& dataDirectories);

/// Returns the first existing "<stem>.<language><extension>" in `directories` for the
/// user's languages, best first, else "<stem><extension>" as findFile() finds it; the
/// message file and the help library have a copy for each language.
std::filesystem::path localizedDataFile(const std::string& stem, const std::string& extension,
                                        const std::vector<std::filesystem::path>& directories);

} // namespace quarry::gui
