#pragma once

#include "platform/gui/WindowProcedure.h"

#include <functional>

namespace quarry::gui {

class WindowObject;

/// Worker threads owned by a window. Each runs one procedure on a fresh thread; when
/// the procedure returns, its exit code reaches the owner's procedure as a threadEnded
/// event on the GUI thread. A worker touches windows only through GuiThread.h. Start
/// and query threads on the GUI thread. A thread gets the system's default stack,
/// larger than any worker of the program needs.
class WorkerThread {
public:
    /// Starts `procedure` on a new thread owned by `owner` (a loaded window). Returns
    /// the thread's id, or 0 (after a runtime error box) when it could not be started.
    /// The ended event is dropped when the owner is unloaded first.
    static ThreadId start(WindowObject& owner, std::function<int()> procedure);

    /// Whether thread `id` has started and its ended event has not been delivered.
    static bool isRunning(ThreadId id);
};

} // namespace quarry::gui
