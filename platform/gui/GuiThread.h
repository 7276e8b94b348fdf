#pragma once

#include <functional>

namespace quarry::gui {

/// Queues `function` to run on the GUI thread and returns at once.
void postToGuiThread(std::function<void()> function);

} // namespace quarry::gui
