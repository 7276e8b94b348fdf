#include "platform/gui/WindowHost.h"

#include "platform/gui/Application.h"
#include "platform/gui/ControlFactory.h"
#include "platform/gui/EventDepth.h"
#include "platform/gui/FrameWidget.h"
#include "platform/gui/KitAccessibility.h"
#include "platform/gui/SpinField.h"
#include "platform/gui/TemplateFont.h"
#include "platform/gui/WindowObject.h"
#include "resources/IconPaths.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace quarry::gui {

namespace {

using resources::ControlClass;
using resources::Style;

/// What a window widget knows of its window; cut when the window is unloaded while the
/// widget waits for deleteLater().
class HostLink {
public:
    HostLink(WindowObject& window, WindowHost& host) : window_(&window), host_(&host) {}
    HostLink(const HostLink&) = delete;
    HostLink& operator=(const HostLink&) = delete;
    HostLink(HostLink&&) = delete;
    HostLink& operator=(HostLink&&) = delete;
    virtual ~HostLink() = default;
    void detach() {
        window_ = nullptr;
        host_ = nullptr;
    }

protected:
    WindowObject* window_;
    WindowHost* host_;
};

/// The window widget of every kind: it reports size, activation and close requests
/// to the window's procedure and handles Enter and Esc as dialogs do.
template <class Base> class HostWidget : public Base, public HostLink {
public:
    HostWidget(WindowObject& window, WindowHost& host, QWidget* parent)
        : Base(parent), HostLink(window, host) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        if (host_ != nullptr) {
            host_->keepControlsInPlace();
            window_->sendSizeChanged();
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (host_ != nullptr && plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            host_->pressDefault();
        } else if (host_ != nullptr && plain && key == Qt::Key_Escape &&
                   window_->kind() == WindowKind::Dialog && !window_->isPage()) {
            window_->sendCommand(CommandCancel);
        } else {
            // Pages pass the rest on to the frame around them; QDialog's own handling
            // of Enter and Esc is the one replaced here.
            QWidget::keyPressEvent(event); // NOLINT(bugprone-parent-virtual-call)
        }
    }

    void closeEvent(QCloseEvent* event) override {
        // Closing is the procedure's decision; by default it dismisses the window.
        event->ignore();
        if (window_ != nullptr) {
            window_->sendClose();
        }
    }

    void changeEvent(QEvent* event) override {
        Base::changeEvent(event);
        if (window_ != nullptr && event->type() == QEvent::ActivationChange && !window_->isPage()) {
            window_->sendActivated(this->isActiveWindow());
        }
    }
};

/// A dialog whose Esc and close go to the procedure instead of rejecting it.
class HostDialog : public HostWidget<QDialog> {
public:
    using HostWidget<QDialog>::HostWidget;
    void reject() override {}
};

Qt::WindowFlags frameFlags(Style styles, WindowKind kind) {
    Qt::WindowFlags flags = kind == WindowKind::Frame ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint;
    if (resources::hasStyle(styles, Style::TitleBar)) {
        flags |= Qt::WindowTitleHint;
    }
    if (resources::hasStyle(styles, Style::SystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (resources::hasStyle(styles, Style::MinimiseButton)) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (resources::hasStyle(styles, Style::MaximiseButton)) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

/// Controls whose template height is only a hint: they take at least the height their
/// text and frame need, growing evenly around the template's centre line.
bool growsToFit(ControlClass controlClass) {
    switch (controlClass) {
    case ControlClass::PushButton:
    case ControlClass::CheckBox:
    case ControlClass::ThreeStateCheckBox:
    case ControlClass::RadioButton:
    case ControlClass::EntryField:
    case ControlClass::SpinButton:
    case ControlClass::StaticText:
        return true;
    default:
        return false;
    }
}

/// The width a labelled control needs to show its whole text, 0 for other controls.
int widthForText(const resources::ControlTemplate& control, const QWidget& widget) {
    switch (control.controlClass) {
    case ControlClass::PushButton: {
        // The style's minimum button width is not needed; the text and its frame are.
        const auto* button = qobject_cast<const QPushButton*>(&widget);
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        return button->fontMetrics().horizontalAdvance(text) + 12;
    }
    case ControlClass::CheckBox:
    case ControlClass::ThreeStateCheckBox:
    case ControlClass::RadioButton:
        return widget.sizeHint().width();
    case ControlClass::StaticText:
        return widget.sizeHint().width();
    default:
        return 0;
    }
}

bool centresItsText(const resources::ControlTemplate& control) {
    return control.controlClass == ControlClass::StaticText &&
           resources::hasStyle(control.styles, Style::CentreHorizontally);
}

/// A group box with room for controls inside it (not a thin rule).
bool isFramingBox(const resources::ControlTemplate& control) {
    return control.controlClass == ControlClass::GroupBox &&
           !resources::hasStyle(control.styles, Style::ThinVerticalFrame);
}

/// A frame or rule that divides a window into columns.
bool isDivider(const resources::ControlTemplate& control) {
    return control.controlClass == ControlClass::GroupBox ||
           control.controlClass == ControlClass::Frame;
}

/// Pixel rows two controls on neighbouring rows may share once grown to their texts'
/// height: so little overlap does not make them one row.
constexpr int MaxSharedRows = 2;

/// Dialog units between two rows of a column at most.
constexpr int MaxColumnGap = 4;

/// Whether `lower` hangs in the column that `upper` heads in the template: it starts
/// under (or over) `upper`'s span, on the next row. A heading and its choices, or check
/// boxes set one above the other, are such columns.
bool sharesColumn(const resources::ControlTemplate& upper,
                  const resources::ControlTemplate& lower) {
    const int gap = std::max(upper.y - (lower.y + lower.cy), lower.y - (upper.y + upper.cy));
    return &upper != &lower && upper.x <= lower.x && lower.x < upper.x + upper.cx && gap >= 0 &&
           gap <= MaxColumnGap;
}

/// Whether the template puts `inner` inside the group box `outer`.
bool holds(const resources::ControlTemplate& outer, const resources::ControlTemplate& inner) {
    return isFramingBox(outer) && &outer != &inner && outer.x <= inner.x &&
           inner.x + inner.cx <= outer.x + outer.cx && outer.y <= inner.y &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

QKeySequence keySequenceOf(const resources::Accelerator& accelerator) {
    int modifiers = 0;
    const auto has = [&](resources::KeyModifier m) {
        return (static_cast<unsigned>(accelerator.modifiers) & static_cast<unsigned>(m)) != 0;
    };
    if (has(resources::KeyModifier::Ctrl)) {
        modifiers |= Qt::CTRL;
    }
    if (has(resources::KeyModifier::Shift)) {
        modifiers |= Qt::SHIFT;
    }
    if (has(resources::KeyModifier::Alt)) {
        modifiers |= Qt::ALT;
    }
    // Qt names letter keys by their capital; Ctrl+e and Ctrl+E are one key here.
    const QChar key = QChar(static_cast<char16_t>(accelerator.key)).toUpper();
    return {static_cast<int>(modifiers | key.unicode())};
}

} // namespace

WindowHost::WindowHost(WindowObject& window, const resources::DialogTemplate& dialog,
                       WindowObject* owner, bool asPage)
    : window_(window), dialog_(dialog), units_(templateFont(dialog.font)) {
    installKitAccessibility();
    buildWindow(owner, asPage);
    buildControls();
    joinSpinMasters();
    joinRadioGroups();
    linkBuddiesAndTabOrder();
    attachAccelerators();
    attachIcon();
    placedHeight_ = widget_->height();
    focusWatch_ =
        QObject::connect(qApp, &QApplication::focusChanged,
                         [this](QWidget* from, QWidget* to) { reportFocusChange(from, to); });
    widgetGone_ = QObject::connect(widget_, &QObject::destroyed, [this] {
        widget_ = nullptr;
        controls_.clear();
    });
}

WindowHost::~WindowHost() {
    if (loop_ != nullptr) {
        loop_->exit(0);
    }
    QObject::disconnect(widgetGone_);
    QObject::disconnect(focusWatch_);
    if (widget_ == nullptr) {
        return;
    }
    if (EventDepth::current() == 0) {
        delete widget_;
        return;
    }
    // Unloaded from one of its own handlers: a control may still be inside its signal,
    // so the widgets go once that has returned, and say nothing more until then.
    if (auto* link = dynamic_cast<HostLink*>(widget_)) {
        link->detach();
    }
    widget_->hide();
    for (QWidget* child : widget_->findChildren<QWidget*>()) {
        child->blockSignals(true);
    }
    widget_->blockSignals(true);
    widget_->deleteLater();
}

void WindowHost::buildWindow(WindowObject* owner, bool asPage) {
    QWidget* ownerWidget = owner != nullptr ? owner->widget() : nullptr;
    if (asPage) {
        widget_ = new HostWidget<QWidget>(window_, *this, nullptr);
    } else if (dialog_.kind == WindowKind::Frame) {
        widget_ = new HostWidget<FrameWidget>(window_, *this, nullptr);
        widget_->setWindowFlags(frameFlags(dialog_.styles, dialog_.kind));
    } else {
        if (ownerWidget == nullptr) {
            ownerWidget = QApplication::activeWindow();
        }
        // With a parent the dialog opens centred over it and stays above it.
        widget_ = new HostDialog(window_, *this, ownerWidget);
        widget_->setWindowFlags(frameFlags(dialog_.styles, dialog_.kind));
    }
    widget_->setFont(templateFont(dialog_.font));
    widget_->setWindowTitle(
        QString::fromUtf8(dialog_.title.data(), static_cast<qsizetype>(dialog_.title.size())));
    widget_->resize(units_.toPixelsX(dialog_.cx), units_.toPixelsY(dialog_.cy));
    if (!asPage && dialog_.kind == WindowKind::Dialog &&
        !resources::hasStyle(dialog_.styles, Style::SizingBorder)) {
        widget_->setFixedSize(widget_->size());
    }
    if (!asPage && dialog_.kind == WindowKind::Frame) {
        placeFrame();
    }
}

void WindowHost::placeFrame() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // Template positions count from the desktop's bottom-left corner.
    const QRect desktop = screen->availableGeometry();
    const QRect frame =
        units_.toPixels(dialog_.x, dialog_.y, dialog_.cx, dialog_.cy, desktop.height());
    widget_->move(desktop.left() + frame.left(),
                  std::max(desktop.top(), desktop.top() + frame.top()));
}

void WindowHost::buildControls() {
    for (const resources::ControlTemplate& control : dialog_.controls) {
        QWidget* widget = createControl(control, widget_, window_);
        if (widget == nullptr) {
            continue;
        }
        placeControl(control, *widget);
        controls_.push_back({control.id, &control, widget});
    }
    // A group box frames the controls inside it; it must not cover them.
    for (const Control& entry : controls_) {
        if (entry.control->controlClass == ControlClass::GroupBox) {
            entry.widget->lower();
        }
    }
    fitControlsToTexts();
}

void WindowHost::fitControlsToTexts() {
    if (widget_ == nullptr) {
        return;
    }
    for (Control& entry : controls_) {
        widenToText(entry);
    }
    // A group box grown round its contents pushes its own neighbours, whose growth may
    // reach another box: a few rounds settle every template.
    for (int round = 0; round < 4; ++round) {
        const bool pushed = keepGrownControlsApart();
        const bool framed = growGroupsRoundContents();
        if (!pushed && !framed) {
            break;
        }
    }
    growWindowRoundControls();
}

void WindowHost::widenToText(Control& entry) {
    const int needed = widthForText(*entry.control, *entry.widget);
    QRect rect = entry.widget->geometry();
    if (rect.width() >= needed) {
        return;
    }
    const int extra = needed - rect.width();
    if (centresItsText(*entry.control)) {
        // A centred text grows evenly to both sides, never past the left edge.
        rect.adjust(-(extra / 2), 0, extra - extra / 2, 0);
        rect.moveLeft(std::max(0, rect.left()));
    } else {
        rect.setWidth(needed);
    }
    entry.widget->setGeometry(rect);
    entry.fitted = true;
}

QRect WindowHost::templateRect(const resources::ControlTemplate& control) const {
    return units_.toPixels(control.x, control.y, control.cx, control.cy,
                           units_.toPixelsY(dialog_.cy));
}

bool WindowHost::keepGrownControlsApart() {
    // A control grown to show its text pushes the controls after it on its row along,
    // keeping the template's gap, so that it never runs into them; a control pushed
    // takes its column along. A frame or rule between two controls divides the page
    // into columns: nothing is pushed across it.
    std::vector<Control*> order;
    std::vector<const resources::ControlTemplate*> dividers;
    for (Control& entry : controls_) {
        if (isDivider(*entry.control)) {
            dividers.push_back(entry.control);
        }
        // A rule stays where the page's columns meet; a group box moves as one block.
        if (!isDivider(*entry.control) || isFramingBox(*entry.control)) {
            order.push_back(&entry);
        }
    }
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->control->x < b->control->x;
    });
    const auto divided = [&dividers](const resources::ControlTemplate& left,
                                     const resources::ControlTemplate& right) {
        return std::any_of(dividers.begin(), dividers.end(), [&](const auto* divider) {
            return divider != &left && divider != &right && left.x + left.cx <= divider->x &&
                   divider->x + divider->cx <= right.x && divider->y < right.y + right.cy &&
                   right.y < divider->y + divider->cy;
        });
    };
    std::vector<Control*> moved;
    for (Control* entry : order) {
        if (entry->fitted) {
            moved.push_back(entry);
        }
    }
    bool pushedAny = false;
    for (std::size_t i = 0; i < moved.size(); ++i) {
        const Control& left = *moved[i];
        const QRect leftRect = left.widget->geometry();
        for (Control* right : order) {
            const int gap = right->control->x - (left.control->x + left.control->cx);
            const QRect rightRect = right->widget->geometry();
            const bool sameRow = std::min(leftRect.bottom(), rightRect.bottom()) -
                                     std::max(leftRect.top(), rightRect.top()) + 1 >
                                 MaxSharedRows;
            const int wanted = leftRect.right() + 1 + units_.toPixelsX(gap);
            if (gap < 0 || !sameRow || rightRect.left() >= wanted ||
                divided(*left.control, *right->control) || holds(*left.control, *right->control)) {
                continue;
            }
            moveWithContents(*right, wanted - rightRect.left());
            right->fitted = true;
            pushedAny = true;
            moved.push_back(right); // it may push its own neighbours in turn
        }
        if (keepColumnTogether(left, order, moved)) {
            pushedAny = true;
        }
    }
    return pushedAny;
}

bool WindowHost::keepColumnTogether(const Control& head, const std::vector<Control*>& order,
                                    std::vector<Control*>& moved) {
    const int shift = head.widget->x() - templateRect(*head.control).left();
    if (shift <= 0) {
        return false; // grown in place, or about its centre line
    }
    bool movedAny = false;
    for (Control* member : order) {
        const int wanted = templateRect(*member->control).left() + shift;
        if (!sharesColumn(*head.control, *member->control) || member->widget->x() >= wanted ||
            holds(*head.control, *member->control) || holds(*member->control, *head.control)) {
            continue;
        }
        moveWithContents(*member, wanted - member->widget->x());
        member->fitted = true;
        movedAny = true;
        moved.push_back(member); // it may push its own row, and its column, in turn
    }
    return movedAny;
}

bool WindowHost::growGroupsRoundContents() {
    // A group box keeps the template's inner margin to the right of what it holds.
    bool grewAny = false;
    for (Control& group : controls_) {
        if (!isFramingBox(*group.control)) {
            continue;
        }
        const QRect groupTemplate = templateRect(*group.control);
        int neededRight = -1;
        for (const Control& inner : controls_) {
            if (&inner == &group || !holds(*group.control, *inner.control)) {
                continue;
            }
            const int margin =
                std::max(0, groupTemplate.right() - templateRect(*inner.control).right());
            neededRight = std::max(neededRight, inner.widget->geometry().right() + margin);
        }
        QRect rect = group.widget->geometry();
        if (neededRight > rect.right()) {
            rect.setRight(neededRight);
            group.widget->setGeometry(rect);
            group.fitted = true;
            grewAny = true;
        }
    }
    return grewAny;
}

void WindowHost::moveWithContents(Control& entry, int dx) {
    entry.widget->move(entry.widget->x() + dx, entry.widget->y());
    if (!isFramingBox(*entry.control)) {
        return;
    }
    for (Control& inner : controls_) {
        if (&inner != &entry && holds(*entry.control, *inner.control)) {
            inner.widget->move(inner.widget->x() + dx, inner.widget->y());
            inner.fitted = true;
        }
    }
}

void WindowHost::growWindowRoundControls() {
    if (dialog_.kind != WindowKind::Dialog) {
        return; // a frame's client is laid out by its procedure
    }
    // The window keeps the template's narrowest right margin beside the controls that
    // grew or moved for a text; the others are where the template or the window's own
    // layout put them.
    const int templateWidth = units_.toPixelsX(dialog_.cx);
    int margin = templateWidth;
    int neededWidth = 0;
    for (const Control& entry : controls_) {
        margin =
            std::min(margin, std::max(0, templateWidth - 1 - templateRect(*entry.control).right()));
        if (entry.fitted) {
            neededWidth = std::max(neededWidth, entry.widget->geometry().right() + 1);
        }
    }
    neededWidth = neededWidth > 0 ? neededWidth + margin : 0;
    if (window_.isPage()) {
        keepControlsWhole(neededWidth);
    } else if (neededWidth > widget_->width()) {
        if (widget_->minimumWidth() == widget_->maximumWidth()) {
            widget_->setFixedWidth(neededWidth);
        } else {
            widget_->setMinimumWidth(neededWidth);
        }
    }
}

void WindowHost::placeControl(const resources::ControlTemplate& control, QWidget& widget) {
    // Measured once against the template's own height: from then on a control keeps
    // its distance from the top edge unless the growth rule moves it.
    QRect rect =
        units_.toPixels(control.x, control.y, control.cx, control.cy, units_.toPixelsY(dialog_.cy));
    if (control.controlClass == ControlClass::ComboBox ||
        control.controlClass == ControlClass::DropDownList) {
        // The template height includes the open list; the closed box is as high as its
        // text, at the top of the template rectangle.
        rect.setHeight(widget.sizeHint().height());
    } else if (growsToFit(control.controlClass)) {
        const int needed = widget.minimumSizeHint().height();
        if (rect.height() < needed) {
            const int extra = needed - rect.height();
            rect.adjust(0, -(extra / 2), 0, extra - extra / 2);
        }
    }
    // Widths come later: desktop fonts and translations run wider than the texts the
    // template was drawn for, and fitControlsToTexts() makes room for them.
    widget.setGeometry(rect);
}

void WindowHost::keepControlsWhole(int neededWidth) {
    // A page never gets smaller than its template, nor than the controls grown past it:
    // a smaller page would cut off the controls at its far edges. Measured over every
    // control once, while all stand where the template put them; later only what grew
    // for a text counts, not what the page's own layout stretched.
    if (widget_->minimumSize().isNull()) {
        QRect used(QPoint(0, 0), widget_->size());
        for (const Control& entry : controls_) {
            used |= entry.widget->geometry();
        }
        widget_->setMinimumSize(std::max(used.right() + 1, neededWidth),
                                widget_->height() - std::min(0, used.top()));
        return;
    }
    widget_->setMinimumWidth(std::max(widget_->minimumWidth(), neededWidth));
}

void WindowHost::joinSpinMasters() {
    for (const Control& entry : controls_) {
        auto* servant = qobject_cast<SpinField*>(entry.widget);
        auto* master = qobject_cast<SpinField*>(control(entry.control->masterId));
        if (servant != nullptr && master != nullptr && entry.control->masterId != 0) {
            servant->setMaster(master);
        }
    }
}

void WindowHost::joinRadioGroups() {
    int group = 0;
    QButtonGroup* buttons = nullptr;
    for (const Control& entry : controls_) {
        if (resources::hasStyle(entry.control->styles, Style::GroupStart)) {
            ++group;
            buttons = nullptr;
        }
        auto* radio = qobject_cast<QAbstractButton*>(entry.widget);
        if (radio == nullptr || entry.control->controlClass != ControlClass::RadioButton) {
            continue;
        }
        if (buttons == nullptr) {
            buttons = new QButtonGroup(widget_);
            buttons->setExclusive(true);
            buttons->setObjectName(QStringLiteral("radio-group-%1").arg(group));
        }
        buttons->addButton(radio, entry.id);
        radioGroups_.emplace_back(entry.id, buttons);
    }
    for (const auto& [id, joined] : radioGroups_) {
        if (id == joined->id(joined->buttons().constFirst())) {
            QObject::connect(joined, &QButtonGroup::buttonToggled, widget_,
                             [this] { keepTabStopsOnCheckedRadios(); });
        }
    }
    keepTabStopsOnCheckedRadios();
}

void WindowHost::keepTabStopsOnCheckedRadios() {
    // A radio group is one tab stop, its checked button (the first while none is):
    // Tab lands where the choice is, the arrow keys move within the group.
    for (const auto& [id, buttons] : radioGroups_) {
        QAbstractButton* radio = buttons->button(id);
        const resources::ControlTemplate* control = controlTemplate(id);
        if (radio == nullptr || control == nullptr ||
            !resources::hasStyle(control->styles, Style::TabStop)) {
            continue;
        }
        QAbstractButton* stop = buttons->checkedButton();
        if (stop == nullptr) {
            stop = buttons->buttons().constFirst();
        }
        radio->setFocusPolicy(radio == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void WindowHost::linkBuddiesAndTabOrder() {
    QWidget* previousFocusable = nullptr;
    QLabel* waitingLabel = nullptr;
    for (const Control& entry : controls_) {
        auto* label = qobject_cast<QLabel*>(entry.widget);
        if (label != nullptr && entry.control->text.find('~') != std::string_view::npos) {
            // A label's mnemonic moves the focus to the control that follows it.
            waitingLabel = label;
            continue;
        }
        if (!acceptsFocus(entry.control->controlClass)) {
            continue;
        }
        if (waitingLabel != nullptr) {
            waitingLabel->setBuddy(entry.widget);
            waitingLabel = nullptr;
        }
        if (previousFocusable != nullptr) {
            QWidget::setTabOrder(previousFocusable, entry.widget);
        }
        previousFocusable = entry.widget;
    }
}

void WindowHost::attachAccelerators() {
    const resources::AcceleratorTable* table = resources::findAcceleratorTable(dialog_.id);
    if (table == nullptr) {
        return;
    }
    std::vector<QKeySequence> bound;
    for (const resources::Accelerator& accelerator : table->accelerators) {
        const QKeySequence keys = keySequenceOf(accelerator);
        if (std::find(bound.begin(), bound.end(), keys) != bound.end()) {
            continue; // two shortcuts on one key would cancel each other out
        }
        bound.push_back(keys);
        auto* shortcut = new QShortcut(keys, widget_);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const int command = accelerator.command;
        QObject::connect(shortcut, &QShortcut::activated, widget_,
                         [this, command] { window_.sendCommand(command); });
    }
}

void WindowHost::attachIcon() {
    const int iconId = dialog_.iconId != 0 ? dialog_.iconId : dialog_.id;
    const std::string_view path = resources::iconResourcePath(iconId);
    if (!path.empty()) {
        widget_->setWindowIcon(
            QIcon(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()))));
    }
}

QWidget* WindowHost::control(int id) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [id](const Control& c) { return c.id == id; });
    return found == controls_.end() ? nullptr : found->widget;
}

const resources::ControlTemplate* WindowHost::controlTemplate(int id) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [id](const Control& c) { return c.id == id; });
    return found == controls_.end() ? nullptr : found->control;
}

int WindowHost::controlIdOf(const QWidget* widget) const {
    for (; widget != nullptr && widget != widget_; widget = widget->parentWidget()) {
        for (const Control& entry : controls_) {
            if (entry.widget == widget) {
                return entry.id;
            }
        }
    }
    return 0;
}

QButtonGroup* WindowHost::radioGroupOf(int id) const {
    const auto found = std::find_if(radioGroups_.begin(), radioGroups_.end(),
                                    [id](const auto& entry) { return entry.first == id; });
    return found == radioGroups_.end() ? nullptr : found->second;
}

void WindowHost::reportFocusChange(QWidget* from, QWidget* to) {
    // Qt makes the radio button that got the focus its group's tab stop; ours stays the
    // checked one.
    if (!radioGroups_.empty()) {
        keepTabStopsOnCheckedRadios();
    }
    // A control is made of several widgets (a combo box and its line edit); focus moving
    // inside one control is no change.
    const int lost = controlIdOf(from);
    const int got = controlIdOf(to);
    if (lost == got) {
        return;
    }
    if (lost != 0) {
        window_.sendControl(lost, ControlEvent::LostFocus);
    }
    if (got != 0) {
        window_.sendControl(got, ControlEvent::GotFocus);
    }
}

int WindowHost::process() {
    if (dismissedWith_) {
        return *std::exchange(dismissedWith_, std::nullopt);
    }
    if (dialog_.kind == WindowKind::Dialog) {
        // Nobody will answer a dialog once the system asked the program to end.
        if (Application::instance().quitRequested()) {
            return CommandCancel;
        }
        // A dialog blocks the window it belongs to, not the help window beside it:
        // help asked for in the dialog must stay readable and closable.
        widget_->setWindowModality(widget_->parentWidget() != nullptr ? Qt::WindowModal
                                                                      : Qt::ApplicationModal);
    }
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
    QEventLoop loop;
    loop_ = &loop;
    const int result = loop.exec();
    loop_ = nullptr;
    dismissedWith_.reset();
    return result;
}

void WindowHost::dismiss(int result) {
    if (widget_ != nullptr) {
        widget_->hide();
    }
    if (loop_ != nullptr) {
        loop_->exit(result);
    } else {
        dismissedWith_ = result;
    }
}

void WindowHost::keepControlsInPlace() {
    const int shift = widget_->height() - placedHeight_;
    placedHeight_ = widget_->height();
    if (shift == 0 || window_.procedure().growthRule() == GrowthRule::KeepTopLeft) {
        return;
    }
    for (const Control& entry : controls_) {
        if (entry.widget->parentWidget() == widget_) {
            entry.widget->move(entry.widget->x(), entry.widget->y() + shift);
        }
    }
}

void WindowHost::pressDefault() {
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (focused != nullptr && controlIdOf(focused) != 0 && focused->isEnabled()) {
        focused->click();
        return;
    }
    for (const Control& entry : controls_) {
        auto* button = qobject_cast<QPushButton*>(entry.widget);
        if (button != nullptr && button->isDefault() && button->isEnabled() &&
            !button->isHidden()) {
            button->click();
            return;
        }
    }
}

} // namespace quarry::gui
