/*
 * Asks the user where to save the results and in which format, either through the Qt save dialog
 * or through a presenter function that replaces it. ask() returns nothing when the program is
 * quitting or the path comes back empty. Otherwise the file name's extension picks the format, and
 * the format of the file type chosen in the dialog is the fallback; when a presenter gives the
 * path, that fallback is Tsv. The dialog opens in the folder of the last accepted save of this
 * run, or the home folder, with "results.tsv" filled in.
 */
#include "results/SaveResultsDialog.h"

#include "engine/AsciiCase.h"
#include "platform/gui/Application.h"
#include "platform/gui/FromUtf8.h"
#include "platform/gui/WindowObject.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace quarry {

namespace {

// Pairs an extension, without its dot, with the format it selects; formatOfName matches it with
// letter case ignored.
struct Extension {
    std::string_view suffix;
    RecordFormat format;
};

/// In the order of the dialog's file types: the first is the one offered first.
constexpr std::array Extensions{
    Extension{"tsv", RecordFormat::Tsv}, Extension{"csv", RecordFormat::Csv},
    Extension{"json", RecordFormat::Json}, Extension{"txt", RecordFormat::Paths}};

constexpr std::string_view InitialName = "results.tsv";

// A function-local static, so the presenter exists on first use; while it is empty, ask() shows
// the real dialog.
SaveResultsDialog::Presenter& presenter() {
    static SaveResultsDialog::Presenter current;
    return current;
}

/// The folder the last save went to, for the next one in this run.
QString& lastFolder() {
    static QString folder;
    return folder;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

/// The extension a file type offers: "csv" for "Comma-separated values (*.csv)".
QString suffixOfFilter(const QString& filter) {
    // Captures the word characters after the first "*." in a filter; a filter without one gives an
    // empty string.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

std::string showQtDialog(gui::WindowObject& page, RecordFormat& filterFormat) {
    QFileDialog dialog(page.widget(),
                       gui::fromUtf8(resources::stringText(string_id::SaveResultsTitle)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = gui::fromUtf8(resources::stringText(string_id::SaveResultsFilters))
                                    .split(QStringLiteral(";;"));
    dialog.setNameFilters(filters);
    // Set before any type is picked, so a name typed without an extension gets the first file
    // type's extension.
    dialog.setDefaultSuffix(suffixOfFilter(filters.value(0)));
    // A typed name without an extension gets the one of the file type chosen.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(suffixOfFilter(filter)); });
    dialog.setDirectory(lastFolder().isEmpty() ? QDir::homePath() : lastFolder());
    dialog.selectFile(gui::fromUtf8(InitialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    lastFolder() = QFileInfo(chosen).absolutePath();
    // For example, a selected filter ending "(*.csv)" gives "csv", and formatOfName(".csv") gives
    // Csv; a filter with no extension falls back to Tsv.
    const QByteArray suffix = suffixOfFilter(dialog.selectedNameFilter()).toLatin1();
    filterFormat =
        SaveResultsDialog::formatOfName("." + suffix.toStdString()).value_or(RecordFormat::Tsv);
    // encodeName turns the Qt string into the local 8-bit file name bytes that SaveTarget::path is
    // meant to hold.
    return QFile::encodeName(chosen).toStdString();
}

} // namespace

std::optional<RecordFormat> SaveResultsDialog::formatOfName(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // The dot must lie after the last '/': in "/data.d/report" it belongs to a folder, so there is
    // no format, while "a.CSV" gives Csv and "a." gives an empty suffix that matches nothing.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view suffix = path.substr(dot + 1);
    for (const Extension& extension : Extensions) {
        if (equalIgnoringCase(suffix, extension.suffix)) {
            return extension.format;
        }
    }
    return std::nullopt;
}

std::optional<SaveTarget> SaveResultsDialog::ask(gui::WindowObject& page) {
    if (gui::Application::instance().quitRequested()) {
        return std::nullopt;
    }
    RecordFormat filterFormat = RecordFormat::Tsv;
    // filterFormat is only written by the real dialog, so a presenter's path falls back to Tsv.
    const std::string path = presenter() ? presenter()() : showQtDialog(page, filterFormat);
    if (path.empty()) {
        return std::nullopt;
    }
    // The extension beats the file type: "out.json" chosen under the CSV file type is saved as
    // Json.
    return SaveTarget{path, formatOfName(path).value_or(filterFormat)};
}

// std::exchange installs the replacement and hands back the old presenter, so a caller can restore
// it later.
SaveResultsDialog::Presenter SaveResultsDialog::setPresenter(Presenter replacement) {
    return std::exchange(presenter(), std::move(replacement));
}

} // namespace quarry
