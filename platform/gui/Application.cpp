/*
 * Holds the program's per-process settings and ends it on request by unwinding whatever is still
 * open. The data folders decide where the message file and help library are found. announce() and
 * setDataDirectories() drop the cached message file, so the next messageFile() call reads it again
 * from the new path. requestQuit() closes popups, then cancels modal windows innermost first, and
 * finally asks the application window to close.
 */
#include "platform/gui/Application.h"

#include "platform/gui/Catalogues.h"
#include "platform/gui/HelpInstance.h"
#include "platform/gui/WindowObject.h"
#include "platform/gui/WindowProcedure.h"

#include <system_error>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace quarry::gui {

namespace {

std::filesystem::path programDirectory() {
    std::error_code error;
    // The executable's real location comes from /proc/self/exe. When that link cannot be read, the
    // current folder is used instead.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : program.parent_path();
}

/// Ends one modal window as its Cancel would. Returns false when it stays open.
bool cancelModal(QWidget& modal) {
    // A kit window is dismissed with its Cancel command only when the modal widget is that
    // window's own top widget.
    if (WindowObject* window = WindowObject::containing(&modal);
        window != nullptr && window->widget() == &modal) {
        window->dismiss(CommandCancel);
    } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        QAbstractButton* answer = box->escapeButton();
        // The message box's escape button is used first. Without one, Cancel is tried before No.
        for (const auto button : {QMessageBox::Cancel, QMessageBox::No}) {
            if (answer == nullptr) {
                answer = box->button(button);
            }
        }
        if (answer != nullptr) {
            answer->click();
        } else {
            box->reject();
        }
    } else if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
        dialog->reject();
    } else {
        modal.close();
    }
    // A handler that vetoes the close leaves the modal visible. Returning false then stops
    // requestQuit() from looping on the same window forever.
    return !modal.isVisible();
}

} // namespace

Application::Application() = default;
Application::~Application() = default;

Application& Application::instance() {
    static Application application;
    return application;
}

void Application::announce(std::string moduleName, std::string title) {
    moduleName_ = std::move(moduleName);
    title_ = std::move(title);
    messageFile_.reset();
}

std::vector<std::filesystem::path> Application::dataDirectories() const {
    if (!dataDirectories_.empty()) {
        return dataDirectories_;
    }
    const auto program = programDirectory();
    // Example: a program in /opt/q/bin searches /opt/q/bin, then /opt/q/share/quarry.
    return {program, (program / ".." / "share" / "quarry").lexically_normal()};
}

void Application::setDataDirectories(std::vector<std::filesystem::path> directories) {
    dataDirectories_ = std::move(directories);
    messageFile_.reset();
}

std::filesystem::path Application::messageFilePath() const {
    return localizedDataFile(moduleName_, ".msg", dataDirectories());
}

std::filesystem::path Application::helpLibraryPath() const {
    return localizedDataFile(moduleName_, ".hlp", dataDirectories());
}

const MessageFile& Application::messageFile() {
    if (!messageFile_) {
        // The file is read on first use and cached until announce() or setDataDirectories() resets
        // it.
        messageFile_ = std::make_unique<MessageFile>(MessageFile::load(messageFilePath()));
    }
    return *messageFile_;
}

bool Application::createHelp(int helpTableId) {
    help_ = HelpInstance::create(helpTableId, HelpLibrary::load(helpLibraryPath()));
    return help_ != nullptr;
}

void Application::destroyHelp() {
    help_.reset();
}

void Application::setApplicationWindow(WindowObject* window) {
    applicationWindow_ = window;
    if (window != nullptr) {
        // A new window clears an earlier quit request, while setting nullptr keeps the flag as it
        // is.
        quitRequested_ = false;
    }
}

void Application::requestQuit() {
    quitRequested_ = true;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        // A popup that refuses to close would otherwise be returned again, so the loop stops at
        // the first refusal.
        if (!popup->close()) {
            break;
        }
    }
    // Each cancelled loop unwinds once this handler returns to it, the innermost first.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!cancelModal(*modal)) {
            break;
        }
    }
    if (applicationWindow_ != nullptr) {
        applicationWindow_->sendClose();
    }
}

} // namespace quarry::gui
