#pragma once

#include "platform/gui/WindowProcedure.h"

namespace quarry {

/// The About dialog: names the program and its version. OK is the only way out.
class AboutDialog : public gui::WindowProcedure {
public:
    /// Runs the dialog modally over `owner` until OK is pressed, or until the program is
    /// asked to end.
    static void run(gui::WindowObject& owner);

    void initialised(gui::WindowObject& window) override;
    void command(gui::WindowObject& window, int id) override;
    void close(gui::WindowObject& window) override;
};

} // namespace quarry
