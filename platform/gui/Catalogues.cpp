/*
 * Finds translation catalogues and per-language data files. Each of the user's languages is tried,
 * best first, against every data folder in order, so a better language in a later folder beats a
 * worse one in the first folder. installCatalogues() loads the program's catalogue through
 * loadCatalogue() and installs it together with Qt's catalogue for the same language. It then
 * tells the resource tables and the lower layers' text lookup that translated texts are available.
 */
#include "platform/gui/Catalogues.h"

#include "platform/base/LocalText.h"
#include "platform/base/UiLanguages.h"
#include "resources/Translation.h"

#include <memory>
#include <system_error>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quarry::gui {

namespace {

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

/// Installs `file` as a catalogue of the application. Returns false when it cannot be
/// read.
bool install(const QString& file) {
    // The translator is parented to the application so it outlives this call once installed. If
    // the load fails, the unique_ptr frees it.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(file)) {
        return false;
    }
    QCoreApplication::installTranslator(translator.release());
    return true;
}

} // namespace

std::string loadCatalogue(QTranslator& catalogue, const std::string& name,
                          const std::vector<std::filesystem::path>& dataDirectories) {
    for (const std::string& language : uiLanguages()) {
        for (const auto& directory : dataDirectories) {
            // Example: name "quarry", language "de" and folder /opt/q/bin look for
            // /opt/q/bin/translations/quarry_de.qm.
            const auto file = directory / "translations" / (name + "_" + language + ".qm");
            if (isFile(file) && catalogue.load(QString::fromStdString(file.string()))) {
                return language;
            }
        }
    }
    return {};
}

std::string installCatalogues(const std::string& name,
                              const std::vector<std::filesystem::path>& dataDirectories) {
    auto catalogue = std::make_unique<QTranslator>(QCoreApplication::instance());
    const std::string language = loadCatalogue(*catalogue, name, dataDirectories);
    // Finding no catalogue means English: nothing is installed, and the text lookup is not
    // switched over.
    if (language.empty()) {
        return {};
    }
    QCoreApplication::installTranslator(catalogue.release());
    // Qt's own texts (the buttons of message boxes, the file dialog), where the system
    // has them.
    const QString qtCatalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                QStringLiteral("/qtbase_") + QString::fromStdString(language) +
                                QStringLiteral(".qm");
    // Qt's catalogue is optional. Without it, Qt's own buttons stay in English while the program's
    // texts are still translated.
    static_cast<void>(install(qtCatalogue));
    resources::catalogueChanged();
    setTextLookup(&resources::translated);
    return language;
}

std::filesystem::path localizedDataFile(const std::string& stem, const std::string& extension,
                                        const std::vector<std::filesystem::path>& directories) {
    for (const std::string& language : uiLanguages()) {
        for (const auto& directory : directories) {
            const auto file = directory / (stem + "." + language + extension);
            if (isFile(file)) {
                return file;
            }
        }
    }
    // With no copy for any language, the plain "<stem><extension>" in the first folder that has
    // one is used.
    for (const auto& directory : directories) {
        if (isFile(directory / (stem + extension))) {
            return directory / (stem + extension);
        }
    }
    // When nothing exists at all, this is the path the file would have in the first folder, or the
    // bare name when there are no folders.
    return directories.empty() ? std::filesystem::path(stem + extension)
                               : directories.front() / (stem + extension);
}

} // namespace quarry::gui
