#include "tests/support/LayoutChecks.h"

#include "platform/gui/WindowObject.h"
#include "resources/ResourceTypes.h"

#include <sstream>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace quarry::test {

namespace {

using resources::ControlClass;

constexpr int MaxSharedRows = 2;

std::string describe(QPoint point) {
    std::ostringstream out;
    out << '(' << point.x() << ',' << point.y() << ')';
    return out.str();
}

std::string describe(const QRect& rect) {
    std::ostringstream out;
    out << describe(rect.topLeft()) << ' ' << rect.width() << 'x' << rect.height();
    return out.str();
}

/// The controls of `window` that exist and are not hidden, in template order.
std::vector<std::pair<const resources::ControlTemplate*, QWidget*>>
shownControls(const gui::WindowObject& window) {
    std::vector<std::pair<const resources::ControlTemplate*, QWidget*>> shown;
    const resources::DialogTemplate* dialog = resources::findDialog(window.resourceId());
    if (dialog == nullptr) {
        return shown;
    }
    for (const resources::ControlTemplate& control : dialog->controls) {
        QWidget* widget = window.controlWidget(control.id);
        if (widget != nullptr && !widget->isHidden()) {
            shown.emplace_back(&control, widget);
        }
    }
    return shown;
}

/// The width the text of `widget` needs, 0 for a control without a text of its own.
int widthNeededForText(const QWidget& widget) {
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        // The text and the button's frame; the style's minimum button width is no need.
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        return text.isEmpty() ? 0 : button->fontMetrics().horizontalAdvance(text) + 12;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        return box->title().isEmpty() ? 0 : box->minimumSizeHint().width();
    }
    return 0;
}

/// Controls that other controls may lie on: a group box or rule frames them.
bool holdsOthers(ControlClass controlClass) {
    return controlClass == ControlClass::GroupBox || controlClass == ControlClass::Frame;
}

/// Whether the template itself lets the two controls overlap (a separator glyph tucked
/// against its spin field): that is the template's drawing, not a text that outgrew it.
bool overlapInTemplate(const resources::ControlTemplate& a, const resources::ControlTemplate& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

} // namespace

std::vector<std::string> controlsMovedFromTopLeft(gui::WindowObject& window) {
    std::vector<std::string> moved;
    QWidget* widget = window.widget();
    if (widget == nullptr) {
        return {"the window is not loaded"};
    }
    widget->show();
    QApplication::sendPostedEvents();
    const auto controls = shownControls(window);
    std::vector<QPoint> before;
    before.reserve(controls.size());
    for (const auto& [control, controlWidget] : controls) {
        before.push_back(controlWidget->pos());
    }
    const QSize doubled = widget->size() * 2;
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget->resize(doubled);
    QApplication::sendPostedEvents();
    if (widget->size() != doubled) {
        moved.push_back("the window did not grow to " + std::to_string(doubled.width()) + "x" +
                        std::to_string(doubled.height()));
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QPoint after = controls[i].second->pos();
        if (after != before[i]) {
            moved.push_back("control " + std::to_string(controls[i].first->id) + ": " +
                            describe(before[i]) + " became " + describe(after));
        }
    }
    return moved;
}

std::vector<std::string> layoutFaults(const gui::WindowObject& window) {
    std::vector<std::string> faults;
    const QWidget* widget = window.widget();
    if (widget == nullptr) {
        return {"the window is not loaded"};
    }
    const auto controls = shownControls(window);
    for (const auto& [control, controlWidget] : controls) {
        const std::string name = "control " + std::to_string(control->id);
        const int needed = widthNeededForText(*controlWidget);
        // One pixel of rounding between dialog units and pixels is no cut.
        if (needed > controlWidget->width() + 1) {
            faults.push_back(name + " is " + std::to_string(controlWidget->width()) +
                             " pixels wide, its text needs " + std::to_string(needed));
        }
        if (!widget->rect().contains(controlWidget->geometry())) {
            faults.push_back(name + " at " + describe(controlWidget->geometry()) +
                             " reaches past the window's edge");
        }
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const auto& [first, firstWidget] = controls[i];
            const auto& [second, secondWidget] = controls[j];
            if (holdsOthers(first->controlClass) || holdsOthers(second->controlClass) ||
                overlapInTemplate(*first, *second)) {
                continue;
            }
            // Controls grown to their text's height around the template's centre line
            // may share a pixel row or two with the row above or below, where no text is.
            const QRect shared = firstWidget->geometry() & secondWidget->geometry();
            if (shared.height() > MaxSharedRows) {
                faults.push_back("control " + std::to_string(first->id) + " at " +
                                 describe(firstWidget->geometry()) + " overlaps control " +
                                 std::to_string(second->id) + " at " +
                                 describe(secondWidget->geometry()));
            }
        }
    }
    return faults;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += line + '\n';
    }
    return joined;
}

} // namespace quarry::test
