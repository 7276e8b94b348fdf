#include "app/AboutDialog.h"

#include "platform/gui/ControlRef.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "search/SearchPage.h"

namespace quarry {

namespace {

constexpr int VersionLine = 3046;
constexpr int TitleString = 1033;
constexpr int OkString = 1045;
constexpr int VersionString = 1000;

} // namespace

void AboutDialog::run(gui::WindowObject& searchPage) {
    AboutDialog procedure(searchPage);
    gui::WindowObject dialog(DialogId, gui::WindowKind::Dialog, procedure);
    if (!dialog.load(&searchPage)) {
        procedure.enableAboutButton(true);
        return;
    }
    dialog.process();
    dialog.unload();
}

void AboutDialog::initialised(gui::WindowObject& window) {
    window.setTitle(resources::stringText(TitleString));
    gui::ControlRef(window, gui::CommandOk, gui::ButtonClass)
        .setText(resources::stringText(OkString));
    gui::ControlRef(window, VersionLine, gui::StaticClass)
        .setText(resources::stringText(VersionString));
    enableAboutButton(false);
}

void AboutDialog::command(gui::WindowObject& window, int id) {
    // Esc and every other command leave the dialog open.
    if (id == gui::CommandOk) {
        window.dismiss(0);
    }
}

void AboutDialog::close(gui::WindowObject& /*window*/) {}

void AboutDialog::destroyed(gui::WindowObject& /*window*/) {
    enableAboutButton(true);
}

void AboutDialog::enableAboutButton(bool enabled) {
    if (searchPage_.isLoaded()) {
        gui::ControlRef(searchPage_, ids::search::AboutButton, gui::ButtonClass)
            .setEnabled(enabled);
    }
}

} // namespace quarry
