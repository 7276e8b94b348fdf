#pragma once

#include <functional>

namespace quarry::gui {

/// Runs `function` on the GUI thread and waits until it has run. Called on the GUI
/// thread it runs at once. Returns false, without running it, when the GUI thread's
/// event loop is gone (the program is ending).
bool runOnGuiThread(const std::function<void()>& function);

/// Queues `function` to run on the GUI thread and returns at once.
void postToGuiThread(std::function<void()> function);

/// Whether the caller runs on the GUI thread.
bool isGuiThread();

} // namespace quarry::gui
