#pragma once

#include <chrono>
#include <functional>

namespace quarry::gui {

/// Queues `function` to run on the GUI thread and returns at once.
void postToGuiThread(std::function<void()> function);

/// Runs `function` on the GUI thread once `delay` has passed; call on the GUI thread.
void postToGuiThreadAfter(std::chrono::milliseconds delay, std::function<void()> function);

} // namespace quarry::gui
