/*
 * Binds to one control of a loaded window and reads or changes it through its Qt widget. set()
 * keeps the window only after checking that the window is loaded, the widget exists and the
 * template's class has the expected kit name. Every later call looks the widget up again by id
 * through require() or as<T>(), which report a missing or wrongly typed widget through
 * reportRuntimeError. The generic get and set send a Property to the typed accessors, choosing by
 * widget type where one value has two meanings. Failures come back as 0, -1, an empty string or
 * false.
 */
#include "platform/gui/ControlRef.h"

#include "platform/gui/AnimatedPicture.h"
#include "platform/gui/ContainerView.h"
#include "platform/gui/ControlFactory.h"
#include "platform/gui/FromUtf8.h"
#include "platform/gui/Mnemonic.h"
#include "platform/gui/Notebook.h"
#include "platform/gui/ProgramChange.h"
#include "platform/gui/RuntimeError.h"
#include "platform/gui/SpinField.h"
#include "platform/gui/WindowObject.h"

#include <algorithm>
#include <limits>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace quarry::gui {

namespace {

// Every int-typed property passes through here, so an out-of-range value saturates rather than
// wraps: 5000000000 becomes 2147483647, and -5000000000 becomes -2147483648.
int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

/// Sets a radio button that may be the only checked one of an exclusive group, which
/// Qt would refuse to uncheck.
void setRadioChecked(QAbstractButton& radio, bool checked) {
    // Qt ignores unchecking the only checked button of an exclusive group or of an auto-exclusive
    // set. Both kinds of exclusivity are therefore turned off for the single setChecked(false) and
    // then restored in reverse order. Checking, or unchecking a button in neither kind, is a plain
    // setChecked.
    QButtonGroup* group = radio.group();
    if (!checked && (group != nullptr || radio.autoExclusive())) {
        const bool autoExclusive = radio.autoExclusive();
        const bool exclusive = group != nullptr && group->exclusive();
        radio.setAutoExclusive(false);
        if (group != nullptr) {
            group->setExclusive(false);
        }
        radio.setChecked(false);
        if (group != nullptr) {
            group->setExclusive(exclusive);
        }
        radio.setAutoExclusive(autoExclusive);
    } else {
        radio.setChecked(checked);
    }
}

/// Index where `text` goes in a list kept in ascending order.
int sortedPosition(const QStringList& items, const QString& text) {
    // upper_bound places the new text after any items that compare equal, ignoring case. With
    // {"a", "B", "c"} and "b", "B" is not greater than "b", so the result is 2. The list must
    // already be in this order for the position to mean anything.
    const auto found =
        std::upper_bound(items.begin(), items.end(), text, [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    return static_cast<int>(found - items.begin());
}

QStringList itemsOf(const QWidget* widget) {
    QStringList items;
    // Copies the item texts of a list box or combo box; any other widget, or nullptr, gives an
    // empty list.
    if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
        for (int i = 0; i < list->count(); ++i) {
            items.push_back(list->item(i)->text());
        }
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i) {
            items.push_back(combo->itemText(i));
        }
    }
    return items;
}

} // namespace

ControlRef::ControlRef(WindowObject& window, int controlId, std::string_view kindName) {
    set(window, controlId, kindName);
}

bool ControlRef::set(WindowObject& window, int controlId, std::string_view kindName) {
    // The reference is unbound first, so any failure below leaves it unbound. The id is stored
    // either way, for the error reports.
    window_ = nullptr;
    id_ = controlId;
    const auto where = "WINDOW::Set";
    if (!window.isLoaded()) {
        reportRuntimeError(KitError::NotLoaded, static_cast<unsigned>(window.resourceId()), where,
                           "The window is not loaded");
        return false;
    }
    // Three checks, in order: the window is loaded, it has a widget for the id, and that id's
    // template in the window's dialog resource has a class whose kit name equals kindName. Each
    // failure reports its own KitError with the window's resource id or the control id.
    QWidget* widget = window.controlWidget(controlId);
    if (widget == nullptr) {
        reportRuntimeError(KitError::ControlMissing, static_cast<unsigned>(controlId), where,
                           "The window has no control with this id");
        return false;
    }
    const auto* control =
        resources::findControl(*resources::findDialog(window.resourceId()), controlId);
    if (control == nullptr || kitClassName(control->controlClass) != kindName) {
        reportRuntimeError(KitError::WrongControlClass, static_cast<unsigned>(controlId), where,
                           "The control is not a " + std::string(kindName));
        return false;
    }
    // Only the window is stored, never the widget; each access looks the widget up again by id.
    window_ = &window;
    return true;
}

bool ControlRef::isBound() const {
    // Bound means a window and a current widget for the id; a control removed after binding makes
    // this false.
    return window_ != nullptr && window_->controlWidget(id_) != nullptr;
}

QWidget* ControlRef::widget() const {
    return window_ != nullptr ? window_->controlWidget(id_) : nullptr;
}

// Every accessor starts here. A missing widget is reported as UnboundControl under the operation's
// name and returned as nullptr, which the caller turns into its neutral result.
QWidget* ControlRef::require(std::string_view operation) const {
    QWidget* control = widget();
    if (control == nullptr) {
        reportRuntimeError(KitError::UnboundControl, static_cast<unsigned>(id_), operation,
                           "The control reference is not bound to a loaded control");
    }
    return control;
}

// For a control that exists but cannot do what was asked.
void ControlRef::fail(std::string_view operation, std::string_view cause) const {
    reportRuntimeError(KitError::PropertyUnsupported, static_cast<unsigned>(id_), operation, cause);
}

namespace {
constexpr std::string_view notSpin = "The control is not a spin field";
constexpr std::string_view notContainer = "The control is not a container";
constexpr std::string_view notNotebook = "The control is not a notebook";
constexpr std::string_view notPicture = "The control is not a picture button";
} // namespace

template <class Control>
Control* ControlRef::as(std::string_view operation, std::string_view cause) const {
    // Only a widget of the wrong type is reported here; require has already reported a missing
    // one, so each call reports once.
    QWidget* control = require(operation);
    auto* typed = qobject_cast<Control*>(control);
    if (control != nullptr && typed == nullptr) {
        fail(operation, cause);
    }
    return typed;
}

// ---- Generic access -------------------------------------------------------------------

std::int64_t ControlRef::get(Property property) const {
    // Returning here keeps an unbound reference to one report, since each accessor below calls
    // require again.
    QWidget* control = require("CONTROL::Get");
    if (control == nullptr) {
        return 0;
    }
    switch (property) {
    case Property::X:
        return x();
    case Property::Y:
        return y();
    case Property::Width:
        return width();
    case Property::Height:
        return height();
    case Property::Visible:
        return isVisible() ? 1 : 0;
    case Property::Enabled:
        return isEnabled() ? 1 : 0;
    case Property::Pointer:
        // Reads the top-level window's cursor: 1 for the wait cursor, 0 for any other shape.
        return control->window()->cursor().shape() == Qt::WaitCursor ? 1 : 0;
    // Property values that share a number are told apart by the widget. For a button, CheckState
    // gives 0, 1 or 2 from checkState(); for anything else it gives the item count.
    case Property::CheckState: // also ItemCount
        if (qobject_cast<QAbstractButton*>(control) != nullptr) {
            return checkState();
        }
        return itemCount();
    case Property::Selection: // also LowerLimit
        if (qobject_cast<SpinField*>(control) != nullptr) {
            return lowerLimit();
        }
        return selection();
    case Property::DefaultButton: // also UpperLimit
        if (qobject_cast<SpinField*>(control) != nullptr) {
            return upperLimit();
        }
        return isDefault() ? 1 : 0;
    case Property::Master: // also ContainerView
        if (qobject_cast<ContainerView*>(control) != nullptr) {
            // A container gives its view mode as the enum's number; any other control gives its
            // spin master's id.
            return static_cast<std::int64_t>(containerView());
        }
        return master();
    case Property::Value:
        return value();
    case Property::AnimationInterval:
        return animationInterval();
    case Property::TopPage:
        return topPage();
    case Property::ShownFrame:
        return shownFrame();
    case Property::RecordCount:
        return recordCount();
    case Property::FirstSelected:
        return firstSelected();
    case Property::Text:
        // Text has no number and falls through to the PropertyUnsupported report below.
        break;
    }
    fail("CONTROL::Get", "The property is not a number");
    return 0;
}

bool ControlRef::set(Property property, std::int64_t value) {
    QWidget* control = require("CONTROL::Set");
    if (control == nullptr) {
        return false;
    }
    // The clamped number serves the int-typed setters. The spin limits and Value take the full
    // 64-bit value, and the on/off properties test value != 0.
    const int number = clampToInt(value);
    switch (property) {
    case Property::X:
        return setX(number);
    case Property::Y:
        return setY(number);
    case Property::Width:
        return setWidth(number);
    case Property::Height:
        return setHeight(number);
    case Property::Visible:
        return setVisible(value != 0);
    case Property::Enabled:
        return setEnabled(value != 0);
    case Property::Pointer:
        return setPointer(value != 0 ? SystemPointer::Wait : SystemPointer::Arrow);
    case Property::CheckState:
        return setCheckState(number);
    case Property::Selection: // also LowerLimit
        if (qobject_cast<SpinField*>(control) != nullptr) {
            return setLowerLimit(value);
        }
        return setSelection(number);
    case Property::DefaultButton: // also UpperLimit
        if (qobject_cast<SpinField*>(control) != nullptr) {
            return setUpperLimit(value);
        }
        return setDefault(value != 0);
    case Property::Master: // also ContainerView
        if (qobject_cast<ContainerView*>(control) != nullptr) {
            // The number is cast to ContainerViewMode unchecked; setContainerView refuses anything
            // but Icons and Details.
            return setContainerView(static_cast<ContainerViewMode>(number));
        }
        return setMaster(number);
    case Property::Value:
        return setValue(value);
    case Property::AnimationInterval:
        return setAnimationInterval(number);
    case Property::TopPage:
        return setTopPage(number);
    case Property::ShownFrame:
        return setShownFrame(number);
    // Text takes a string, and RecordCount and FirstSelected are read-only, so all three are
    // reported as unsupported.
    case Property::Text:
    case Property::RecordCount:
    case Property::FirstSelected:
        break;
    }
    fail("CONTROL::Set", "The property cannot be set to a number");
    return false;
}

std::string ControlRef::getText(Property property) const {
    // Text is the only text property; any other is reported and gives an empty string.
    if (property != Property::Text) {
        fail("CONTROL::Get", "The property is not a text");
        return {};
    }
    return text();
}

bool ControlRef::set(Property property, std::string_view text) {
    if (property != Property::Text) {
        fail("CONTROL::Set", "The property is not a text");
        return false;
    }
    return setText(text);
}

// ---- Geometry: pixels, origin at the parent's bottom left ---------------------------------

int ControlRef::x() const {
    const QWidget* control = require("CONTROL::Get");
    return control != nullptr ? control->x() : 0;
}

int ControlRef::y() const {
    const QWidget* control = require("CONTROL::Get");
    // y counts up from the parent's bottom edge to the control's bottom edge. A control with top
    // 150 and height 30 in a parent 200 high has geometry().bottom() 179, so y is 200 - 179 - 1 =
    // 20. A control without a parent gives 0.
    if (control == nullptr || control->parentWidget() == nullptr) {
        return 0;
    }
    return control->parentWidget()->height() - control->geometry().bottom() - 1;
}

int ControlRef::width() const {
    const QWidget* control = require("CONTROL::Get");
    return control != nullptr ? control->width() : 0;
}

int ControlRef::height() const {
    const QWidget* control = require("CONTROL::Get");
    return control != nullptr ? control->height() : 0;
}

bool ControlRef::setGeometry(int left, int bottom, int newWidth, int newHeight) {
    QWidget* control = require("CONTROL::Set");
    if (control == nullptr || control->parentWidget() == nullptr) {
        return false;
    }
    // The inverse of y(): top = parentHeight - bottom - height, so bottom 20 with height 30 in a
    // parent 200 high gives top 150. Negative sizes are set as zero.
    const int parentHeight = control->parentWidget()->height();
    control->setGeometry(left, parentHeight - bottom - newHeight, std::max(0, newWidth),
                         std::max(0, newHeight));
    return true;
}

bool ControlRef::setX(int left) {
    // Each single-coordinate setter reads the other three values and sets all four together. An
    // unbound reference goes through require only to report, and returns false.
    return isBound() ? setGeometry(left, y(), width(), height())
                     : require("CONTROL::Set") != nullptr;
}

bool ControlRef::setY(int bottom) {
    return isBound() ? setGeometry(x(), bottom, width(), height())
                     : require("CONTROL::Set") != nullptr;
}

bool ControlRef::setWidth(int newWidth) {
    return isBound() ? setGeometry(x(), y(), newWidth, height())
                     : require("CONTROL::Set") != nullptr;
}

bool ControlRef::setHeight(int newHeight) {
    // The bottom edge stays where it is, as with every template coordinate.
    return isBound() ? setGeometry(x(), y(), width(), newHeight)
                     : require("CONTROL::Set") != nullptr;
}

// ---- Text, visibility, enabling, pointer --------------------------------------------

std::string ControlRef::text() const {
    const QWidget* control = require("CONTROL::Get");
    if (control == nullptr) {
        return {};
    }
    // Button, label and group box texts hold Qt mnemonics and are converted back. Entry fields,
    // combo boxes and spin fields give their text as is, a container gives its title, and any
    // other widget gives an empty string without a report.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return fromQtMnemonic(button->text());
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return fromQtMnemonic(label->text());
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
        return fromQtMnemonic(box->title());
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
        return field->text().toStdString();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->currentText().toStdString();
    }
    if (const auto* spin = qobject_cast<const SpinField*>(control)) {
        return spin->text().toStdString();
    }
    if (const auto* container = qobject_cast<const ContainerView*>(control)) {
        return container->title();
    }
    return {};
}

bool ControlRef::setText(std::string_view text) {
    QWidget* control = require("CONTROL::Set");
    if (control == nullptr) {
        return false;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // A new text can change the size these controls need, so the window refits them after each
        // change.
        button->setText(toQtMnemonic(text));
        window_->fitControlsToTexts();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(toQtMnemonic(text));
        window_->fitControlsToTexts();
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setTitle(toQtMnemonic(text));
        window_->fitControlsToTexts();
    } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
        field->setText(fromUtf8(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable()) {
            // An editable combo box takes any text. A drop-down list selects the first item whose
            // text matches; when none does, findText gives -1, which leaves no item current.
            combo->setEditText(fromUtf8(text));
        } else {
            combo->setCurrentIndex(combo->findText(fromUtf8(text)));
        }
    } else if (auto* container = qobject_cast<ContainerView*>(control)) {
        container->setTitle(text);
    } else {
        // A widget of none of the types above is reported as having no text.
        fail("CONTROL::Set", "The control has no text");
        return false;
    }
    return true;
}

bool ControlRef::isVisible() const {
    // isHidden tests the control's own flag, so a control left visible in a hidden window reads as
    // visible.
    const QWidget* control = require("CONTROL::Get");
    // The control's own visibility, whether or not its window is shown.
    return control != nullptr && !control->isHidden();
}

bool ControlRef::setVisible(bool visible) {
    QWidget* control = require("CONTROL::Set");
    if (control != nullptr) {
        control->setVisible(visible);
    }
    return control != nullptr;
}

bool ControlRef::isEnabled() const {
    const QWidget* control = require("CONTROL::Get");
    // WA_ForceDisabled is set only by the control's own setEnabled(false), so a control inside a
    // disabled parent still reads as enabled.
    return control != nullptr && !control->testAttribute(Qt::WA_ForceDisabled);
}

bool ControlRef::setEnabled(bool enabled) {
    QWidget* control = require("CONTROL::Set");
    if (control != nullptr) {
        control->setEnabled(enabled);
    }
    return control != nullptr;
}

bool ControlRef::setFocus() {
    QWidget* control = require("CONTROL::Set");
    if (control != nullptr) {
        control->setFocus();
    }
    return control != nullptr;
}

std::string ControlRef::accessibleName() const {
    const QWidget* control = require("CONTROL::Get");
    return control != nullptr ? control->accessibleName().toStdString() : std::string();
}

bool ControlRef::setAccessibleName(std::string_view name) {
    QWidget* control = require("CONTROL::Set");
    if (control != nullptr) {
        control->setAccessibleName(fromUtf8(name));
    }
    return control != nullptr;
}

bool ControlRef::setPointer(SystemPointer pointer) {
    if (require("CONTROL::Set") == nullptr) {
        return false;
    }
    // The pointer is set on the window that contains the control, not on the control alone;
    // get(Property::Pointer) reads that window's cursor.
    WindowObject* window = WindowObject::containing(widget());
    window->setPointer(pointer);
    return true;
}

// ---- Buttons ----------------------------------------------------------------------------

CheckState ControlRef::buttonState() const {
    const auto* button = qobject_cast<const QAbstractButton*>(require("CONTROL::Get"));
    if (button == nullptr) {
        return CheckState::Unchecked;
    }
    // Only check boxes have a third state. Every other button answers checked or unchecked from
    // isChecked.
    if (const auto* box = qobject_cast<const QCheckBox*>(button)) {
        switch (box->checkState()) {
        case Qt::Checked:
            return CheckState::Checked;
        case Qt::PartiallyChecked:
            return CheckState::Indeterminate;
        case Qt::Unchecked:
            return CheckState::Unchecked;
        }
    }
    return checkedIf(button->isChecked());
}

bool ControlRef::setButtonState(CheckState state) {
    QWidget* control = require("CONTROL::Set");
    // The guard is held for the whole call, so the toggled signals these changes cause are not
    // reported to the window as user clicks.
    const ProgramChange own;
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // Indeterminate on a two-state check box is refused rather than treated as checked.
        if (state == CheckState::Indeterminate && !box->isTristate()) {
            fail("CONTROL::Set", "The check box has no indeterminate state");
            return false;
        }
        box->setCheckState(state == CheckState::Unchecked       ? Qt::Unchecked
                           : state == CheckState::Indeterminate ? Qt::PartiallyChecked
                                                                : Qt::Checked);
        return true;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        // A radio button has no third state, so Indeterminate checks it.
        setRadioChecked(*radio, state != CheckState::Unchecked);
        return true;
    }
    // require has already reported a missing widget; only a widget without a check state is
    // reported here.
    if (control != nullptr) {
        fail("CONTROL::Set", "The control has no check state");
    }
    return false;
}

bool ControlRef::setCheckState(int state) {
    // 0 is unchecked, 2 is indeterminate, and every other number, 1 or not, is checked.
    return setButtonState(state == 0   ? CheckState::Unchecked
                          : state == 2 ? CheckState::Indeterminate
                                       : CheckState::Checked);
}

bool ControlRef::isDefault() const {
    const auto* button = qobject_cast<const QPushButton*>(require("CONTROL::Get"));
    return button != nullptr && button->isDefault();
}

bool ControlRef::setDefault(bool isDefault) {
    auto* button = as<QPushButton>("CONTROL::Set", "Only a push button can be the default button");
    if (button != nullptr) {
        button->setDefault(isDefault);
    }
    return button != nullptr;
}

// ---- Lists and combo boxes ------------------------------------------------------------------

int ControlRef::itemCount() const {
    const QWidget* control = require("CONTROL::Get");
    if (const auto* list = qobject_cast<const QListWidget*>(control)) {
        return list->count();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->count();
    }
    return 0;
}

int ControlRef::selection() const {
    const QWidget* control = require("CONTROL::Get");
    // A list gives its lowest selected row by a linear scan, -1 when none. A combo box gives its
    // current index, also -1 when none. Other widgets give -1 without a report.
    if (const auto* list = qobject_cast<const QListWidget*>(control)) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->isSelected()) {
                return i;
            }
        }
        return -1;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->currentIndex();
    }
    return -1;
}

bool ControlRef::setSelection(int index) {
    QWidget* control = require("CONTROL::Set");
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        // The selection is cleared first, so this leaves a single selected item even in a
        // multiple-selection list; an index outside the list leaves none selected.
        list->clearSelection();
        if (index >= 0 && index < list->count()) {
            list->item(index)->setSelected(true);
            // NoUpdate moves the current row to the item without changing the selection made
            // above.
            list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        }
        // A negative index clears the list and counts as success; an index at or past the end
        // clears it and returns false.
        return index < list->count();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // An index past the end becomes -1, which leaves no current item, and the call returns
        // false.
        combo->setCurrentIndex(index < combo->count() ? index : -1);
        return index < combo->count();
    }
    if (control != nullptr) {
        fail("CONTROL::Set", "The control has no item list");
    }
    return false;
}

bool ControlRef::isItemSelected(int index) const {
    const auto* list = qobject_cast<const QListWidget*>(require("CONTROL::Get"));
    // Unlike setSelection, these two act on one item of a list box and leave the rest. Combo boxes
    // and other widgets give false.
    return list != nullptr && index >= 0 && index < list->count() &&
           list->item(index)->isSelected();
}

bool ControlRef::selectItem(int index, bool selected) {
    auto* list = qobject_cast<QListWidget*>(require("CONTROL::Set"));
    if (list == nullptr || index < 0 || index >= list->count()) {
        return false;
    }
    list->item(index)->setSelected(selected);
    return true;
}

int ControlRef::insertItem(std::string_view text, int index) {
    QWidget* control = require("CONTROL::Insert");
    const QString item = fromUtf8(text);
    const QStringList items = itemsOf(control);
    int position = index;
    // InsertSortedAscending places the text in case-insensitive order. Any other index outside 0
    // to count appends, so index 7 into 3 items inserts at 3. The position actually used is
    // returned.
    if (index == InsertSortedAscending) {
        position = sortedPosition(items, item);
    } else if (index < 0 || index > items.size()) {
        position = static_cast<int>(items.size());
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->insertItem(position, item);
        return position;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Inserting into an editable box must not replace what the user typed.
        const QString typed = combo->currentText();
        combo->insertItem(position, item);
        if (combo->isEditable()) {
            combo->setEditText(typed);
        }
        return position;
    }
    if (control != nullptr) {
        fail("CONTROL::Insert", "The control has no item list");
    }
    return -1;
}

std::string ControlRef::itemText(int index) const {
    const QStringList items = itemsOf(require("CONTROL::Get"));
    return index >= 0 && index < items.size() ? items[index].toStdString() : std::string();
}

bool ControlRef::deleteItem(int index) {
    QWidget* control = require("CONTROL::Delete");
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        if (index < 0 || index >= list->count()) {
            return false;
        }
        // takeItem only detaches the item from the list, so it is deleted here.
        delete list->takeItem(index);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (index < 0 || index >= combo->count()) {
            return false;
        }
        combo->removeItem(index);
        return true;
    }
    // A widget without items gives false without a report of its own.
    return false;
}

bool ControlRef::deleteAllItems() {
    QWidget* control = require("CONTROL::Delete");
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->clear();
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // As in insertItem, the text typed into an editable box survives the clear.
        const QString typed = combo->currentText();
        combo->clear();
        if (combo->isEditable()) {
            combo->setEditText(typed);
        }
        return true;
    }
    return false;
}

// ---- Spin fields ------------------------------------------------------------------------------

std::int64_t ControlRef::lowerLimit() const {
    const auto* spin = as<SpinField>("CONTROL::Get", notSpin);
    return spin != nullptr ? spin->minimum() : 0;
}

std::int64_t ControlRef::upperLimit() const {
    const auto* spin = as<SpinField>("CONTROL::Get", notSpin);
    return spin != nullptr ? spin->maximum() : 0;
}

bool ControlRef::setLimits(std::int64_t lower, std::int64_t upper) {
    auto* spin = as<SpinField>("CONTROL::Set", notSpin);
    if (spin == nullptr) {
        return false;
    }
    spin->setRange(lower, upper);
    return true;
}

bool ControlRef::setLowerLimit(std::int64_t lower) {
    // Moving one limit past the other drags the other along: limits 0..10 with a new lower limit
    // of 20 become 20..20, and a new upper limit of -5 gives -5..-5. An unbound reference returns
    // false here without a report.
    return isBound() && setLimits(lower, std::max(lower, upperLimit()));
}

bool ControlRef::setUpperLimit(std::int64_t upper) {
    return isBound() && setLimits(std::min(lowerLimit(), upper), upper);
}

bool ControlRef::setStepSize(std::int64_t step) {
    auto* spin = as<SpinField>("CONTROL::Set", notSpin);
    if (spin == nullptr) {
        return false;
    }
    spin->setStepSize(step);
    return true;
}

int ControlRef::master() const {
    const auto* spin = as<SpinField>("CONTROL::Get", notSpin);
    // The master is given as its control id, read from the property createControl set; 0 means no
    // master.
    return spin != nullptr && spin->master() != nullptr
               ? spin->master()->property("quarryControlId").toInt()
               : 0;
}

bool ControlRef::setMaster(int masterId) {
    auto* spin = as<SpinField>("CONTROL::Set", notSpin);
    if (spin == nullptr) {
        return false;
    }
    // 0 detaches the master. Any other id must name a spin field in the window this reference is
    // bound to.
    auto* masterField =
        masterId != 0 ? qobject_cast<SpinField*>(window_->controlWidget(masterId)) : nullptr;
    if (masterId != 0 && masterField == nullptr) {
        fail("CONTROL::Set", "The master is not a spin field of the same window");
        return false;
    }
    spin->setMaster(masterField);
    return true;
}

std::int64_t ControlRef::value() const {
    const auto* spin = as<SpinField>("CONTROL::Get", notSpin);
    return spin != nullptr ? spin->value() : 0;
}

bool ControlRef::setValue(std::int64_t newValue) {
    auto* spin = as<SpinField>("CONTROL::Set", notSpin);
    if (spin != nullptr) {
        spin->setValue(newValue);
    }
    return spin != nullptr;
}

// ---- Containers, notebooks, picture buttons -----------------------------------------

ContainerView* ControlRef::container() const {
    // These two are plain lookups with no report: nullptr when unbound or when the widget is of
    // another type.
    return qobject_cast<ContainerView*>(widget());
}

Notebook* ControlRef::notebook() const {
    return qobject_cast<Notebook*>(widget());
}

ContainerViewMode ControlRef::containerView() const {
    const auto* view = as<ContainerView>("CONTROL::Get", notContainer);
    return view != nullptr ? view->viewMode() : ContainerViewMode::Details;
}

bool ControlRef::setContainerView(ContainerViewMode mode) {
    auto* view = as<ContainerView>("CONTROL::Set", notContainer);
    if (view == nullptr) {
        return false;
    }
    // The mode can come from an unchecked cast in set(Property), so only the two known views are
    // accepted.
    if (mode != ContainerViewMode::Icons && mode != ContainerViewMode::Details) {
        fail("CONTROL::Set", "No such container view");
        return false;
    }
    view->setViewMode(mode);
    return true;
}

int ControlRef::recordCount() const {
    const auto* view = as<ContainerView>("CONTROL::Get", notContainer);
    return view != nullptr ? view->recordCount() : 0;
}

int ControlRef::firstSelected() const {
    const auto* view = as<ContainerView>("CONTROL::Get", notContainer);
    return view != nullptr ? view->firstSelected() : -1;
}

int ControlRef::topPage() const {
    const auto* book = as<Notebook>("CONTROL::Get", notNotebook);
    return book != nullptr ? book->topPage() : 0;
}

bool ControlRef::setTopPage(int pageId) {
    auto* book = as<Notebook>("CONTROL::Set", notNotebook);
    // A page id the notebook does not have is reported. An unbound or non-notebook reference has
    // already been reported by as().
    if (book != nullptr && !book->turnTo(pageId)) {
        fail("CONTROL::Set", "The notebook has no such page");
        return false;
    }
    return book != nullptr;
}

int ControlRef::animationInterval() const {
    const auto* picture = as<AnimatedPicture>("CONTROL::Get", notPicture);
    return picture != nullptr ? picture->interval() : 0;
}

bool ControlRef::setAnimationInterval(int milliseconds) {
    auto* picture = as<AnimatedPicture>("CONTROL::Set", notPicture);
    if (picture != nullptr) {
        picture->setInterval(milliseconds);
    }
    return picture != nullptr;
}

int ControlRef::shownFrame() const {
    const auto* picture = as<AnimatedPicture>("CONTROL::Get", notPicture);
    return picture != nullptr ? picture->shownFrame() : 0;
}

bool ControlRef::setShownFrame(int frame) {
    auto* picture = as<AnimatedPicture>("CONTROL::Set", notPicture);
    // A frame the picture does not have is reported and gives false.
    if (picture != nullptr && !picture->setShownFrame(frame)) {
        fail("CONTROL::Set", "The picture button has no such frame");
        return false;
    }
    return picture != nullptr;
}

} // namespace quarry::gui
