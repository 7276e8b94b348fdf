#pragma once

#include "platform/gui/ControlEvent.h"

#include <cstdint>

namespace quarry::gui {

class WindowObject;

/// Identifies one worker thread started through WorkerThread; 0 is never used.
using ThreadId = std::uint32_t;

/// Command ids the kit itself sends.
inline constexpr int CommandOk = 1;     ///< the OK / default push button with id 1
inline constexpr int CommandCancel = 2; ///< Esc, or closing a dialog

/// Where the controls of a window stay when the window is larger than its template.
enum class GrowthRule : std::uint8_t {
    /// Each control keeps its distance from the top and left edges, so the window reads
    /// from the top as a desktop dialog does; the space gained lies below and to the right.
    KeepTopLeft,
    /// Each control keeps its distance from the bottom and left edges, where template
    /// coordinates count from: for windows whose own layout places their controls in
    /// those coordinates on every size change.
    KeepBottomLeft,
};

/// The event handlers of one window. A page or dialog derives from it and overrides
/// what it needs; each default does what a plain window would do. Handlers run on the
/// GUI thread, one at a time.
class WindowProcedure {
public:
    WindowProcedure() = default;
    WindowProcedure(const WindowProcedure&) = delete;
    WindowProcedure& operator=(const WindowProcedure&) = delete;
    virtual ~WindowProcedure() = default;

    /// Sent once, after load() has created the window and all its controls.
    virtual void initialised(WindowObject& window);

    /// A push button was pressed (its id), a menu item or accelerator chosen, Enter
    /// pressed on the default button (its id) or Esc (CommandCancel). The default
    /// dismisses a dialog running in process() with the command id as result.
    virtual void command(WindowObject& window, int id);

    /// Something happened to control `id`. Return true when the handler did the
    /// control's own work: a spin arrow then does not step the field. Default: false.
    virtual bool control(WindowObject& window, int id, ControlEvent event);

    /// The window's client area changed size (pixels), after the kit moved the controls
    /// as growthRule() says. Default: nothing.
    virtual void sizeChanged(WindowObject& window, int width, int height);

    /// Where the kit keeps the controls when the window grows. Asked on every size
    /// change; a window that lays itself out in template coordinates returns
    /// KeepBottomLeft. Default: KeepTopLeft.
    virtual GrowthRule growthRule() const;

    /// The window became active (true) or inactive (false); for a notebook page, the
    /// page was turned to or away from. Default: nothing.
    virtual void activated(WindowObject& window, bool active);

    /// The window is about to be destroyed; its controls still exist. Default: nothing.
    virtual void destroyed(WindowObject& window);

    /// A worker thread owned by this window has ended with `exitCode`. Default: nothing.
    virtual void threadEnded(WindowObject& window, ThreadId thread, int exitCode);

    /// Help was asked for (F1 or a help push button) while control `controlId` (0: the
    /// window itself) had the focus. The default shows the help panel the help tables
    /// give for that control, else the window's extended help.
    virtual void help(WindowObject& window, int controlId);

    /// The user asked to close the window (title bar, system menu). The default sends
    /// command CommandCancel for a dialog and dismisses a frame with result 0.
    virtual void close(WindowObject& window);
};

} // namespace quarry::gui
