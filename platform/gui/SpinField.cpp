#include "platform/gui/SpinField.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace quarry::gui {

SpinField::SpinField(bool readOnly, QWidget* parent) : QSpinBox(parent) {
    // A read-only field still spins; only typing is refused (setReadOnly would also
    // stop the arrows).
    lineEdit()->setReadOnly(readOnly);
    setWrapping(true);
    setAccelerated(true);
}

SpinField::~SpinField() {
    if (master_ != nullptr) {
        master_->removeServant(this);
    }
    for (SpinField* servant : servants_) {
        servant->master_ = nullptr;
    }
}

void SpinField::setMaster(SpinField* master) {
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
    setButtonSymbols(master != nullptr ? QAbstractSpinBox::NoButtons
                                       : QAbstractSpinBox::UpDownArrows);
}

void SpinField::removeServant(SpinField* servant) {
    std::erase(servants_, servant);
    if (active_ == servant) {
        active_ = nullptr;
    }
}

SpinField* SpinField::steppedField() {
    return active_ != nullptr ? active_ : this;
}

void SpinField::stepBy(int steps) {
    SpinField* target = steppedField();
    lastStepped_ = target;
    if (target->stepHook_ && target->stepHook_(*target, steps)) {
        return;
    }
    target->stepOwnValue(steps);
}

void SpinField::stepOwnValue(int steps) {
    QSpinBox::stepBy(steps);
}

void SpinField::focusInEvent(QFocusEvent* event) {
    QSpinBox::focusInEvent(event);
    if (SpinField* master = master_; master != nullptr) {
        master->active_ = this;
    } else if (event->reason() != Qt::MouseFocusReason) {
        // A click decides in mousePressEvent: on the arrows it must keep the servant.
        active_ = this;
    }
}

bool SpinField::onArrows(const QPoint& position) const {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, position, this);
    return hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown;
}

void SpinField::mousePressEvent(QMouseEvent* event) {
    arrowPressed_ = onArrows(event->position().toPoint());
    if (!arrowPressed_) {
        active_ = this;
    }
    QSpinBox::mousePressEvent(event);
    if (arrowPressed_ && active_ != nullptr && active_ != this) {
        // The click put the focus on the master; the user is still in the servant.
        active_->setFocus(Qt::OtherFocusReason);
    }
}

void SpinField::mouseReleaseEvent(QMouseEvent* event) {
    QSpinBox::mouseReleaseEvent(event);
    if (arrowPressed_) {
        arrowPressed_ = false;
        emit spinEnded(lastStepped_.isNull() ? this : lastStepped_.data());
    }
}

void SpinField::keyPressEvent(QKeyEvent* event) {
    if (master_ == nullptr) {
        active_ = this;
    }
    QSpinBox::keyPressEvent(event);
}

void SpinField::keyReleaseEvent(QKeyEvent* event) {
    QSpinBox::keyReleaseEvent(event);
    const bool arrowKey = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                          event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (arrowKey && !event->isAutoRepeat()) {
        emit spinEnded(this);
    }
}

} // namespace quarry::gui
