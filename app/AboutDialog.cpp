/*
 * Runs the About dialog modally. run() builds the window with this class as its procedure.
 * initialised() fills in the title, the OK text and the program name line, and command() ends the
 * dialog only on OK.
 */
#include "app/AboutDialog.h"

#include "platform/gui/ControlRef.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"

namespace quarry {

void AboutDialog::run(gui::WindowObject& owner) {
    // The procedure is declared before the window, so it outlives the window that calls into it.
    AboutDialog procedure;
    gui::WindowObject dialog(ids::about::Dialog, gui::WindowKind::Dialog, procedure);
    if (!dialog.load(&owner)) {
        return;
    }
    dialog.process();
    dialog.unload();
}

void AboutDialog::initialised(gui::WindowObject& window) {
    window.setTitle(resources::stringText(string_id::AboutTitle));
    gui::ControlRef(window, ids::about::OkButton, gui::ButtonClass)
        .setText(resources::stringText(string_id::Ok));
    gui::ControlRef(window, ids::about::VersionLine, gui::StaticClass)
        .setText(resources::stringText(string_id::ProgramTitle));
}

void AboutDialog::command(gui::WindowObject& window, int id) {
    // Esc and every other command leave the dialog open.
    if (id == gui::CommandOk) {
        // This ends process() in run() with result 0, which run() does not read.
        window.dismiss(0);
    }
}

void AboutDialog::close(gui::WindowObject& /*window*/) {}

} // namespace quarry
