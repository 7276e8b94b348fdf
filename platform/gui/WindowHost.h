#pragma once

#include "platform/gui/DialogUnits.h"
#include "resources/ResourceTypes.h"

#include <optional>
#include <vector>

#include <QMetaObject>
#include <QRect>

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

    /// Keeps the controls where the procedure's growth rule says when the window's
    /// height changed: in place (top left), or moved by the change (bottom left).
    void keepControlsInPlace();
    /// Makes room for texts that outgrew their controls: widens each labelled control to
    /// its text, moves the controls after it on its row along (keeping the template's
    /// order and gaps), grows group boxes round what they hold, and widens the window to
    /// hold them all. Controls only ever grow here. Run when the window is built, after
    /// its set-up and whenever the kit changes a control's text.
    void fitControlsToTexts();
    /// Presses the focused push button, else the default one (Enter).
    void pressDefault();

private:
    struct Control {
        int id;
        const resources::ControlTemplate* control;
        QWidget* widget; ///< a child of the window widget, gone with it
        /// Grown for its text or moved to make room for one: it keeps its neighbours at
        /// the template's distance. A control placed by the window's own layout does not.
        bool fitted = false;
    };

    void buildWindow(WindowObject* owner, bool asPage);
    void buildControls();
    void placeControl(const resources::ControlTemplate& control, QWidget& widget);
    QRect templateRect(const resources::ControlTemplate& control) const;
    void widenToText(Control& entry);
    bool keepGrownControlsApart();
    /// Moves the controls of the column under (or over) `head`, which was pushed along
    /// its row, by as much, each added to `moved`; returns whether any moved.
    bool keepColumnTogether(const Control& head, const std::vector<Control*>& order,
                            std::vector<Control*>& moved);
    bool growGroupsRoundContents();
    void moveWithContents(Control& entry, int dx);
    void growWindowRoundControls();
    void keepControlsWhole(int neededWidth);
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
    int placedHeight_ = 0; ///< the height the controls were last placed for
    QEventLoop* loop_ = nullptr;
    std::optional<int> dismissedWith_;
};

} // namespace quarry::gui
