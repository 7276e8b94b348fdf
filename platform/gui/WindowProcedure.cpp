/*
 * Supplies the default event handlers that a derived procedure falls back on. Most do nothing.
 * command() dismisses a dialog, and help() defers to the application's help instance when there is
 * one. close() sends a dialog through command() with CommandCancel, so an overridden command()
 * also sees a close.
 */
#include "platform/gui/WindowProcedure.h"

#include "platform/gui/Application.h"
#include "platform/gui/HelpInstance.h"
#include "platform/gui/WindowObject.h"

namespace quarry::gui {

void WindowProcedure::initialised(WindowObject& /*window*/) {}

void WindowProcedure::command(WindowObject& window, int id) {
    // A page is never dismissed here; a framed dialog ends process() with the command id as
    // result, for example 1 for CommandOk.
    if (window.kind() == WindowKind::Dialog && !window.isPage()) {
        window.dismiss(id);
    }
}

bool WindowProcedure::control(WindowObject& /*window*/, int /*id*/, ControlEvent /*event*/) {
    return false;
}

void WindowProcedure::sizeChanged(WindowObject& /*window*/, int /*width*/, int /*height*/) {}

GrowthRule WindowProcedure::growthRule() const {
    return GrowthRule::KeepTopLeft;
}

void WindowProcedure::activated(WindowObject& /*window*/, bool /*active*/) {}

void WindowProcedure::destroyed(WindowObject& /*window*/) {}

void WindowProcedure::threadEnded(WindowObject& /*window*/, ThreadId /*thread*/, int /*exitCode*/) {
}

void WindowProcedure::help(WindowObject& window, int controlId) {
    if (HelpInstance* help = Application::instance().help()) {
        help->showHelpFor(window, controlId);
    }
}

void WindowProcedure::close(WindowObject& window) {
    if (window.kind() == WindowKind::Dialog) {
        command(window, CommandCancel);
    } else {
        window.dismiss(0);
    }
}

} // namespace quarry::gui
