#pragma once

#include "platform/gui/DialogUnits.h"
#include "resources/ResourceTypes.h"

#include <optional>
#include <vector>

#include <QMetaObject>

class QButtonGroup;
class QEventLoop;
class QWidget;

namespace quarry::gui {

class WindowObject;

/// The widgets of one loaded window: the window widget built from its template, its
/// controls by id, the radio groups, and the modal loop of process(). Owned by the
/// WindowObject; destroying it destroys the window.
class WindowHost {
public:
    WindowHost(WindowObject& window, const resources::DialogTemplate& dialog, WindowObject* owner,
               bool asPage);
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;
    ~WindowHost();

    QWidget* widget() const { return widget_; }
    const resources::DialogTemplate& dialog() const { return dialog_; }
    const DialogUnits& units() const { return units_; }

    /// The control with `id`, or nullptr.
    QWidget* control(int id) const;
    /// The template of control `id`, or nullptr.
    const resources::ControlTemplate* controlTemplate(int id) const;
    /// The id of the control `widget` is or lies in, 0 when none.
    int controlIdOf(const QWidget* widget) const;
    /// The radio group control `id` belongs to, or nullptr.
    QButtonGroup* radioGroupOf(int id) const;

    /// Runs the modal loop until dismiss(); returns its result.
    int process();
    void dismiss(int result);
    bool isProcessing() const { return loop_ != nullptr; }

    /// Moves the controls so that they keep their distance from the bottom edge, as
    /// template coordinates do, when the window's height changes.
    void keepControlsAnchored();
    /// Presses the focused push button, else the default one (Enter).
    void pressDefault();

private:
    struct Control {
        int id;
        const resources::ControlTemplate* control;
        QWidget* widget; ///< a child of the window widget, gone with it
    };

    void buildWindow(WindowObject* owner, bool asPage);
    void buildControls();
    void placeControl(const resources::ControlTemplate& control, QWidget& widget);
    void keepGrownControlsApart();
    void keepControlsWhole();
    void joinSpinMasters();
    void joinRadioGroups();
    void keepTabStopsOnCheckedRadios();
    void linkBuddiesAndTabOrder();
    void attachAccelerators();
    void attachIcon();
    void placeFrame();
    void reportFocusChange(QWidget* from, QWidget* to);

    WindowObject& window_;
    const resources::DialogTemplate& dialog_;
    DialogUnits units_;
    QWidget* widget_ = nullptr; ///< reset when something else destroys the window widget
    QMetaObject::Connection widgetGone_;
    QMetaObject::Connection focusWatch_;
    std::vector<Control> controls_;
    std::vector<std::pair<int, QButtonGroup*>> radioGroups_;
    int anchoredHeight_ = 0;
    QEventLoop* loop_ = nullptr;
    std::optional<int> dismissedWith_;
};

} // namespace quarry::gui
