#pragma once

#include "platform/gui/MenuStates.h"
#include "platform/gui/Property.h"
#include "platform/gui/WindowProcedure.h"
#include "resources/ResourceTypes.h"

#include <memory>
#include <string>
#include <string_view>

#include <QPoint>

class QWidget;

namespace quarry::gui {

/// How a template becomes a window: a Frame is a top-level window with title bar, icon
/// and sizing border; a Dialog is a dialog window, or a plain page widget when loaded
/// with loadAsPage().
using WindowKind = resources::WindowKind;

class WindowHost;
class Notebook;

/// A window made from the dialog template of one resource id, with a procedure that
/// receives its events. The object lives longer than its window: load() creates the
/// window, unload() (or the destructor) destroys it. GUI thread only.
class WindowObject {
public:
    /// Describes the window; nothing is created yet.
    WindowObject(int resourceId, WindowKind kind, WindowProcedure& procedure);
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;
    ~WindowObject();

    int resourceId() const { return resourceId_; }
    WindowKind kind() const { return kind_; }
    WindowProcedure& procedure() const { return procedure_; }

    /// Creates the window from its template: a Frame as a top-level window, a Dialog as
    /// a dialog window over `owner` (or the active window). Attaches the menu,
    /// accelerator table and icon of the same id where they exist, then sends the
    /// initialised event once. Returns false after a "Runtime Error" box when the
    /// template is missing or the window is already loaded.
    bool load(WindowObject* owner = nullptr);

    /// Like load(), but a Dialog template becomes a plain page widget without a
    /// window frame, ready for Notebook::insertPage(). Returns false on failure.
    bool loadAsPage(WindowObject* owner = nullptr);

    bool isLoaded() const;
    bool isPage() const { return page_; }

    /// Shows the window and runs a modal loop until dismiss(). A dialog blocks its
    /// owner's window (every window when it has no owner). Returns the result code
    /// given to dismiss(), 0 when the window is not loaded, CommandCancel without
    /// showing a dialog once the system asked the program to end.
    int process();

    /// Ends the loop of process() with `result`; the window is hidden, not destroyed.
    void dismiss(int result);

    /// Sends the destroyed event, then destroys the window and its controls. Running
    /// worker threads keep running; their end events are dropped.
    void unload();

    /// Makes room for control texts that no longer fit: widens those controls, moves
    /// what follows them on their rows and widens the window as needed, keeping the
    /// template's order. The kit calls it after the initialised event and whenever
    /// ControlRef sets a text; controls only ever grow.
    void fitControlsToTexts();

    /// The window's widget (nullptr before load()). Frames and dialogs are top-level
    /// widgets; pages are plain widgets.
    QWidget* widget() const;

    /// The control with this id, or nullptr.
    QWidget* controlWidget(int id) const;

    /// The id of the control `widget` is or lies in, 0 when none.
    int controlIdOf(const QWidget* widget) const;

    /// The notebook control with this id, or nullptr.
    Notebook* notebook(int id) const;

    /// The window that owns this one (given to load()), or nullptr.
    WindowObject* owner() const { return owner_; }

    /// The window title without the mnemonic marks of the template.
    std::string title() const;
    /// Sets the window title; returns false when the window is not loaded.
    bool setTitle(std::string_view title);

    /// Width and height of the client area in pixels, 0 when not loaded.
    int clientWidth() const;
    int clientHeight() const;

    /// Sets the mouse pointer shown over the whole window.
    void setPointer(SystemPointer pointer);

    /// The window's position, size and state as bytes for the profile; empty when not
    /// loaded.
    std::string savePosition() const;
    /// Restores what savePosition() gave. Returns false for empty or unusable bytes;
    /// the window then keeps its template position.
    bool restorePosition(std::string_view bytes);

    /// Shows the popup menu of resource `menuId` at the mouse position; the chosen item
    /// reaches the procedure as a command. Returns false when the menu does not exist.
    bool popupMenu(int menuId);
    /// Shows the popup menu of resource `menuId` at `globalPosition` (screen pixels),
    /// its items checked and enabled as `states` says. Every item carries its id as the
    /// action's data. Returns false when the menu does not exist or the window is not
    /// loaded.
    bool popupMenu(int menuId, const MenuStates& states, QPoint globalPosition);

    /// Hand one event to the procedure, as the kit does for user actions. Handlers
    /// nested deeper than EventDepth::MaxDepth are refused with "Recursive event loop".
    void sendCommand(int id);
    bool sendControl(int controlId, ControlEvent event);
    void sendThreadEnded(ThreadId thread, int exitCode);
    void sendHelp(int controlId);
    void sendActivated(bool active);
    void sendSizeChanged();
    void sendClose();

    /// The WindowObject whose window `widget` is or lies in, or nullptr.
    static WindowObject* containing(const QWidget* widget);

private:
    friend class WindowHost;
    bool create(WindowObject* owner, bool asPage);

    int resourceId_;
    WindowKind kind_;
    WindowProcedure& procedure_;
    WindowObject* owner_ = nullptr;
    bool page_ = false;
    std::unique_ptr<WindowHost> host_;
};

} // namespace quarry::gui
