/*
 * Routes every open-file request through a replaceable presenter: openFileDialog builds a
 * FileDialogRequest, answers "" when the program is quitting, hands the request to the installed
 * presenter if there is one, and otherwise runs a modal QFileDialog for one existing file.
 */
#include "platform/gui/FileDialog.h"

#include "platform/gui/Application.h"
#include "platform/gui/WindowObject.h"

#include <QApplication>
#include <QFileDialog>

namespace quarry::gui {

namespace {

FileDialogPresenter& presenter() {
    static FileDialogPresenter current;
    return current;
}

bool isNameFilter(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

std::string showQtDialog(const FileDialogRequest& request) {
    // Without a QApplication no dialog can be built, and the empty path reads as a cancel.
    if (qApp == nullptr) {
        return {};
    }
    QWidget* parent = request.owner != nullptr ? request.owner->widget() : nullptr;
    if (parent == nullptr) {
        parent = QApplication::activeWindow();
    }
    // A dialog with a parent is centred over it by Qt.
    QFileDialog dialog(parent, QString::fromStdString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString initial = QString::fromStdString(request.initialName);
    // A pattern such as "*.txt" becomes the name filter, a plain name is preselected, and an empty
    // name leaves the dialog's defaults.
    if (isNameFilter(request.initialName)) {
        dialog.setNameFilter(initial);
    } else if (!initial.isEmpty()) {
        dialog.selectFile(initial);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace

std::string openFileDialog(WindowObject* owner, std::string_view title,
                           std::string_view initialName) {
    FileDialogRequest request{std::string(title), std::string(initialName), owner};
    if (Application::instance().quitRequested()) {
        return {};
    }
    if (presenter()) {
        return presenter()(request);
    }
    return showQtDialog(request);
}

FileDialogPresenter setFileDialogPresenter(FileDialogPresenter replacement) {
    // std::exchange installs the replacement and hands back the old presenter, so a caller can
    // restore it later.
    return std::exchange(presenter(), std::move(replacement));
}

} // namespace quarry::gui
