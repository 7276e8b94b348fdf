/*
 * A 64-bit spin field that keeps its value in value_ and shows it in the line edit. Arrows and
 * arrow keys reach stepBy, which steps the group's active field through its hook or stepOwnValue.
 * Typed text goes through validate and takeTypedText, and fixup or showValue puts value_ back when
 * editing ends. A master and its servants point at each other, and the destructor and setMaster
 * keep both sides in step.
 */
#include "platform/gui/SpinField.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace quarry::gui {

SpinField::SpinField(bool readOnly, QWidget* parent) : QAbstractSpinBox(parent) {
    // A read-only field still spins; only typing is refused (setReadOnly would also
    // stop the arrows).
    lineEdit()->setReadOnly(readOnly);
    // Because wrapping is on, stepEnabled turns on both arrows even at a limit.
    setWrapping(true);
    setAccelerated(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, &SpinField::takeTypedText);
    connect(this, &QAbstractSpinBox::editingFinished, this, &SpinField::showValue);
    // The line edit shows the starting value 0 from the start.
    showValue();
}

void SpinField::setValue(std::int64_t value) {
    const std::int64_t kept = std::clamp(value, minimum_, maximum_);
    // The value is compared after clamping, so setting 150 on a field already at its maximum of 99
    // emits nothing.
    const bool changed = kept != value_;
    value_ = kept;
    showValue();
    if (changed) {
        emit valueChanged(value_);
    }
}

void SpinField::setRange(std::int64_t minimum, std::int64_t maximum) {
    minimum_ = minimum;
    // Limits given the wrong way round become one point: setRange(10, 5) gives 10..10.
    maximum_ = std::max(minimum, maximum);
    // This pulls the current value inside the new limits and signals it if it had to move.
    setValue(value_);
    updateGeometry();
}

void SpinField::showValue() {
    const QString text = QString::number(value_);
    // The text is only set when it differs, so the line edit is not rewritten while it already
    // shows the value.
    if (lineEdit()->text() != text) {
        lineEdit()->setText(text);
    }
}

void SpinField::takeTypedText(const QString& text) {
    bool number = false;
    const qlonglong typed = text.toLongLong(&number);
    // A number outside the limits leaves value_ alone; when editing finishes, showValue puts the
    // kept value back in the line edit.
    if (number && typed >= minimum_ && typed <= maximum_ && typed != value_) {
        value_ = typed;
        emit valueChanged(value_);
    }
}

QValidator::State SpinField::validate(QString& input, int& /*position*/) const {
    // An empty field, or a lone minus sign where negatives are allowed, may still become a number,
    // so typing can go on.
    if (input.isEmpty() || (input == QLatin1String("-") && minimum_ < 0)) {
        return QValidator::Intermediate;
    }
    bool number = false;
    const qlonglong typed = input.toLongLong(&number);
    if (!number) {
        return QValidator::Invalid;
    }
    // With limits 1..31, "45" is refused outright, while "0" is Intermediate because it is below
    // the minimum.
    if (typed > maximum_ && typed >= 0) {
        return QValidator::Invalid;
    }
    return typed < minimum_ ? QValidator::Intermediate : QValidator::Acceptable;
}

void SpinField::fixup(QString& input) const {
    // Any text that is still unfinished when editing ends is replaced by the current value.
    input = QString::number(value_);
}

QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const {
    // While wrapping, a limit is no end, so both arrows stay on.
    if (wrapping()) {
        return StepUpEnabled | StepDownEnabled;
    }
    StepEnabled enabled = StepNone;
    if (value_ < maximum_) {
        enabled |= StepUpEnabled;
    }
    if (value_ > minimum_) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

SpinField::~SpinField() {
    // Each side drops its pointer to the other, so neither the master nor the servants keep a
    // dangling pointer.
    if (master_ != nullptr) {
        master_->removeServant(this);
    }
    for (SpinField* servant : servants_) {
        servant->master_ = nullptr;
    }
}

void SpinField::setMaster(SpinField* master) {
    // A field cannot drive itself; naming itself as master clears the master instead.
    if (master == this) {
        master = nullptr;
    }
    if (master_ != nullptr) {
        master_->removeServant(this);
    }
    master_ = master;
    if (master != nullptr) {
        master->servants_.emplace_back(this);
    }
    // Servants hide their arrows, because the master's arrows step them.
    setButtonSymbols(master != nullptr ? QAbstractSpinBox::NoButtons
                                       : QAbstractSpinBox::UpDownArrows);
}

void SpinField::removeServant(SpinField* servant) {
    std::erase(servants_, servant);
    // Once its active servant is gone, the master's arrows step the master itself again.
    if (active_ == servant) {
        active_ = nullptr;
    }
}

SpinField* SpinField::steppedField() {
    return active_ != nullptr ? active_ : this;
}

void SpinField::stepBy(int steps) {
    SpinField* target = steppedField();
    // The field that was stepped is remembered so that spinEnded can name it when the arrow is let
    // go.
    lastStepped_ = target;
    if (target->stepHook_ && target->stepHook_(*target, steps)) {
        return;
    }
    target->stepOwnValue(steps);
}

void SpinField::stepOwnValue(int steps) {
    // Past a limit the value wraps to the other limit, or stops there without wrapping.
    std::int64_t next = 0;
    // Comparing against maximum_ - steps avoids the overflow that value_ + steps could cause. With
    // limits 0..99 and wrapping on, stepping 5 from 98 stops at 99, and the next step from 99
    // wraps to 0.
    if (steps > 0 && value_ > maximum_ - steps) {
        next = wrapping() && value_ == maximum_ ? minimum_ : maximum_;
    } else if (steps < 0 && value_ < minimum_ - steps) {
        next = wrapping() && value_ == minimum_ ? maximum_ : minimum_;
    } else {
        next = value_ + steps;
    }
    setValue(next);
    // The stepped value is left selected, so typing replaces it.
    selectAll();
}

void SpinField::focusInEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusInEvent(event);
    if (SpinField* master = master_; master != nullptr) {
        // A servant that gains focus becomes the field its master's arrows step.
        master->active_ = this;
    } else if (event->reason() != Qt::MouseFocusReason) {
        // A click decides in mousePressEvent: on the arrows it must keep the servant.
        active_ = this;
    }
}

bool SpinField::onArrows(const QPoint& position) const {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // The style decides where the arrows are drawn, so the hit test asks the style.
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, position, this);
    return hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown;
}

void SpinField::mousePressEvent(QMouseEvent* event) {
    // The result is kept for the release, which only reports spinEnded after a press on the
    // arrows.
    arrowPressed_ = onArrows(event->position().toPoint());
    if (!arrowPressed_) {
        // A click in the text makes this field the one its own arrows step.
        active_ = this;
    }
    QAbstractSpinBox::mousePressEvent(event);
    if (arrowPressed_ && active_ != nullptr && active_ != this) {
        // The click put the focus on the master; the user is still in the servant.
        active_->setFocus(Qt::OtherFocusReason);
    }
}

void SpinField::mouseReleaseEvent(QMouseEvent* event) {
    QAbstractSpinBox::mouseReleaseEvent(event);
    if (arrowPressed_) {
        arrowPressed_ = false;
        // lastStepped_ is a QPointer, so it is null if the stepped field has been destroyed; this
        // field is named instead.
        emit spinEnded(lastStepped_.isNull() ? this : lastStepped_.data());
    }
}

void SpinField::keyPressEvent(QKeyEvent* event) {
    // On a field with no master, typing or arrow keys make that field the one its own arrows step.
    if (master_ == nullptr) {
        active_ = this;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinField::keyReleaseEvent(QKeyEvent* event) {
    QAbstractSpinBox::keyReleaseEvent(event);
    const bool arrowKey = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                          event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    // Auto-repeated releases are ignored, so spinEnded comes once, when the key is really let go.
    if (arrowKey && !event->isAutoRepeat()) {
        emit spinEnded(this);
    }
}

} // namespace quarry::gui
