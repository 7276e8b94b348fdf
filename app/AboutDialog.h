#pragma once

#include "platform/gui/WindowProcedure.h"

namespace quarry {

/// The About dialog: names the program and its version. OK is the only way
/// out; while it is open the Search page's About button stays disabled.
class AboutDialog : public gui::WindowProcedure {
public:
    /// Runs the dialog modally over `searchPage` until OK is pressed.
    static void run(gui::WindowObject& searchPage);

    explicit AboutDialog(gui::WindowObject& searchPage) : searchPage_(searchPage) {}

    void initialised(gui::WindowObject& window) override;
    void command(gui::WindowObject& window, int id) override;
    void close(gui::WindowObject& window) override;
    void destroyed(gui::WindowObject& window) override;

private:
    void enableAboutButton(bool enabled);

    gui::WindowObject& searchPage_;
};

} // namespace quarry
