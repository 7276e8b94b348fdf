/*
 * Ties a window template, found by resource id, to a WindowHost that builds its widgets, and
 * passes the window's events on to its WindowProcedure. A file-wide map from each loaded window
 * widget to its WindowObject lets containing() find the window behind any widget, and lets
 * unload() find the windows nested inside another. create() builds the host, registers the widget,
 * runs the procedure's set-up, then fits the controls to their texts. unload() tells the procedure
 * first, unloads the inner windows, then drops the host. Each send method reaches the procedure
 * only while the window is loaded and an EventDepth guard reports entered.
 */
#include "platform/gui/WindowObject.h"

#include "platform/gui/EventDepth.h"
#include "platform/gui/Mnemonic.h"
#include "platform/gui/Notebook.h"
#include "platform/gui/RuntimeError.h"
#include "platform/gui/TemplateFont.h"
#include "platform/gui/WindowHost.h"

#include <map>

#include <QCursor>
#include <QMenu>
#include <QWidget>

namespace quarry::gui {

namespace {

/// Window widget → its WindowObject, for finding the window an event belongs to.
std::map<const QWidget*, WindowObject*>& loadedWindows() {
    // A function-local static, so the map exists on first use. Entries are added in create() and
    // removed in unload() or when the widget is destroyed.
    static std::map<const QWidget*, WindowObject*> windows;
    return windows;
}

// True when `ancestor` is `widget` itself or any of its parents.
bool isInside(const QWidget* widget, const QWidget* ancestor) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == ancestor) {
            return true;
        }
    }
    return false;
}

// Submenus nest as deep as the menu resource does.
// NOLINTNEXTLINE(misc-no-recursion)
void addMenuItems(QMenu& menu, std::span<const resources::MenuItem> items, WindowObject& window,
                  const MenuStates& states) {
    for (const resources::MenuItem& item : items) {
        switch (item.kind) {
        case resources::MenuItemKind::Separator:
            menu.addSeparator();
            break;
        case resources::MenuItemKind::Submenu: {
            QMenu* submenu = menu.addMenu(toQtMnemonic(item.text));
            submenu->menuAction()->setData(item.id);
            // A value from `states` overrides the template. For example, an item the template
            // disables but for which states.enabled(id) gives true is shown enabled.
            submenu->setEnabled(states.enabled(item.id).value_or(!item.disabled));
            addMenuItems(*submenu, item.items, window, states);
            break;
        }
        case resources::MenuItemKind::Item: {
            QAction* action = menu.addAction(toQtMnemonic(item.text));
            const bool checked = states.checked(item.id).value_or(item.checked);
            // Checkable only where a mark can show, so a plain item draws no box.
            action->setCheckable(item.checked || states.checked(item.id).has_value());
            action->setChecked(checked);
            action->setEnabled(states.enabled(item.id).value_or(!item.disabled));
            action->setData(item.id);
            const int id = item.id;
            // The connection's context is the menu, so it ends with the menu. The lambda holds
            // `window` by reference.
            QObject::connect(action, &QAction::triggered, &menu,
                             [&window, id] { window.sendCommand(id); });
            break;
        }
        }
    }
}

} // namespace

WindowObject::WindowObject(int resourceId, WindowKind kind, WindowProcedure& procedure)
    : resourceId_(resourceId), kind_(kind), procedure_(procedure) {}

WindowObject::~WindowObject() {
    unload();
}

bool WindowObject::load(WindowObject* owner) {
    return create(owner, false);
}

bool WindowObject::loadAsPage(WindowObject* owner) {
    return create(owner, true);
}

bool WindowObject::create(WindowObject* owner, bool asPage) {
    // A second load is refused and reported, and the existing host is left untouched.
    if (isLoaded()) {
        reportRuntimeError(KitError::AlreadyLoaded, static_cast<unsigned>(resourceId_),
                           "WINDOW::Load", "The window is already loaded");
        return false;
    }
    const resources::DialogTemplate* dialog = resources::findDialog(resourceId_);
    if (dialog == nullptr) {
        reportRuntimeError(KitError::TemplateMissing, static_cast<unsigned>(resourceId_),
                           "WINDOW::Load", "No window template with this id");
        return false;
    }
    // Set before the host is built, which receives the same owner and page flag.
    owner_ = owner;
    page_ = asPage;
    host_ = std::make_unique<WindowHost>(*this, *dialog, owner, asPage);
    QWidget* widget = host_->widget();
    // Registered before the procedure's set-up runs, so containing() already finds this window
    // during initialised().
    loadedWindows()[widget] = this;
    // Someone else may destroy the widget (its parent, the application at exit).
    QObject::connect(widget, &QObject::destroyed, [widget] { loadedWindows().erase(widget); });
    {
        // The set-up call is skipped when the guard is not entered, but the controls are still
        // fitted below.
        const EventDepth depth;
        if (depth.entered()) {
            procedure_.initialised(*this);
        }
    }
    // The set-up put the texts of the string table into the controls.
    fitControlsToTexts();
    return true;
}

void WindowObject::fitControlsToTexts() {
    if (isLoaded()) {
        host_->fitControlsToTexts();
    }
}

bool WindowObject::isLoaded() const {
    // A host can outlive its widget when something else destroys it, so both must be present.
    return host_ != nullptr && host_->widget() != nullptr;
}

int WindowObject::process() {
    // A page has no modal loop of its own; process() gives 0 for a page or an unloaded window.
    if (!isLoaded() || page_) {
        return 0;
    }
    return host_->process();
}

void WindowObject::dismiss(int result) {
    if (isLoaded() && !page_) {
        host_->dismiss(result);
    }
}

// Unloading a window unloads the windows inside it, each only once.
// NOLINTNEXTLINE(misc-no-recursion)
void WindowObject::unload() {
    if (!isLoaded()) {
        // Drops a host whose widget is already gone, and does nothing when there is no host.
        host_.reset();
        return;
    }
    QWidget* widget = host_->widget();
    {
        const EventDepth depth;
        if (depth.entered()) {
            // The procedure hears of the destruction while this window and its inner ones are
            // still loaded.
            procedure_.destroyed(*this);
        }
    }
    // Windows inside this one (notebook pages) go with it, each told first.
    std::vector<WindowObject*> inner;
    // The inner windows are collected first, because each unload() erases entries from the map
    // this loop walks.
    for (const auto& [innerWidget, window] : loadedWindows()) {
        if (window != this && isInside(innerWidget, widget)) {
            inner.push_back(window);
        }
    }
    for (WindowObject* window : inner) {
        window->unload();
    }
    // Erased before the host is reset, so when the destroyed handler runs, its erase finds
    // nothing.
    loadedWindows().erase(widget);
    host_.reset();
}

QWidget* WindowObject::widget() const {
    return isLoaded() ? host_->widget() : nullptr;
}

QWidget* WindowObject::controlWidget(int id) const {
    return isLoaded() ? host_->control(id) : nullptr;
}

Notebook* WindowObject::notebook(int id) const {
    // nullptr when there is no such control or it is not a Notebook.
    return qobject_cast<Notebook*>(controlWidget(id));
}

std::string WindowObject::title() const {
    return isLoaded() ? host_->widget()->windowTitle().toStdString() : std::string();
}

bool WindowObject::setTitle(std::string_view title) {
    if (!isLoaded()) {
        return false;
    }
    host_->widget()->setWindowTitle(withoutMnemonic(title));
    return true;
}

int WindowObject::clientWidth() const {
    return isLoaded() ? host_->widget()->width() : 0;
}

int WindowObject::clientHeight() const {
    return isLoaded() ? host_->widget()->height() : 0;
}

void WindowObject::setPointer(SystemPointer pointer) {
    if (!isLoaded()) {
        return;
    }
    // Any pointer other than Wait restores the cursor the widget inherits.
    if (pointer == SystemPointer::Wait) {
        host_->widget()->setCursor(Qt::WaitCursor);
    } else {
        host_->widget()->unsetCursor();
    }
}

std::string WindowObject::savePosition() const {
    if (!isLoaded()) {
        return {};
    }
    // Qt's saved geometry bytes, carried in a std::string; restorePosition() accepts the same
    // bytes.
    return host_->widget()->saveGeometry().toStdString();
}

bool WindowObject::restorePosition(std::string_view bytes) {
    // Empty bytes are refused without reaching Qt.
    if (!isLoaded() || bytes.empty()) {
        return false;
    }
    return host_->widget()->restoreGeometry(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool WindowObject::popupMenu(int menuId) {
    return popupMenu(menuId, MenuStates(), QCursor::pos());
}

bool WindowObject::popupMenu(int menuId, const MenuStates& states, QPoint globalPosition) {
    const resources::Menu* menu = resources::findMenu(menuId);
    // Returns true once the menu has been shown, whether or not an item was chosen.
    if (menu == nullptr || !isLoaded()) {
        return false;
    }
    QMenu popup(host_->widget());
    // An empty font name keeps the font inherited from the window widget.
    if (!menu->font.empty()) {
        popup.setFont(templateFont(menu->font));
    }
    // Named after the menu id, for example "menu-12".
    popup.setObjectName(QStringLiteral("menu-%1").arg(menuId));
    addMenuItems(popup, menu->items, *this, states);
    // Blocks until the popup closes. A chosen item reaches sendCommand() through its triggered
    // connection.
    popup.exec(globalPosition);
    return true;
}

void WindowObject::sendCommand(int id) {
    const EventDepth depth;
    if (depth.entered() && isLoaded()) {
        procedure_.command(*this, id);
    }
}

bool WindowObject::sendControl(int controlId, ControlEvent event) {
    const EventDepth depth;
    // Gives the procedure's answer, or false without calling it when the guard is not entered or
    // the window is unloaded.
    return depth.entered() && isLoaded() && procedure_.control(*this, controlId, event);
}

void WindowObject::sendThreadEnded(ThreadId thread, int exitCode) {
    const EventDepth depth;
    if (depth.entered() && isLoaded()) {
        procedure_.threadEnded(*this, thread, exitCode);
    }
}

void WindowObject::sendHelp(int controlId) {
    const EventDepth depth;
    if (depth.entered() && isLoaded()) {
        procedure_.help(*this, controlId);
    }
}

void WindowObject::sendActivated(bool active) {
    const EventDepth depth;
    if (depth.entered() && isLoaded()) {
        procedure_.activated(*this, active);
    }
}

void WindowObject::sendSizeChanged() {
    const EventDepth depth;
    if (depth.entered() && isLoaded()) {
        // Passes the window widget's current size, read after the change.
        procedure_.sizeChanged(*this, clientWidth(), clientHeight());
    }
}

void WindowObject::sendClose() {
    const EventDepth depth;
    if (depth.entered() && isLoaded()) {
        procedure_.close(*this);
    }
}

WindowObject* WindowObject::containing(const QWidget* widget) {
    // Walks up from `widget`, and the nearest registered ancestor wins. A notebook page's controls
    // therefore map to the page, not to the window holding it.
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const auto found = loadedWindows().find(widget);
        if (found != loadedWindows().end()) {
            return found->second;
        }
    }
    return nullptr;
}

int WindowObject::controlIdOf(const QWidget* widget) const {
    // 0 when unloaded, the same value the host gives for a widget in no control.
    return isLoaded() ? host_->controlIdOf(widget) : 0;
}

} // namespace quarry::gui
