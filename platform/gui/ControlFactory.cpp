/*
 * Builds the Qt widget for one control template. createControl passes the template to
 * createWidget, which picks one builder per control class. Each builder applies its class's styles
 * and connects the widget's signals to lambdas that forward commands, help requests or
 * ControlEvents to the window by template id. createControl then applies what every class shares:
 * the id in the "quarryControlId" property, the accessible name, font, foreground colour, disabled
 * state and focus policy. kitClassName and acceptsFocus answer per class, for binding checks and
 * for focus.
 */
#include "platform/gui/ControlFactory.h"

#include "platform/gui/AnimatedPicture.h"
#include "platform/gui/ComboField.h"
#include "platform/gui/ContainerView.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/FixedColour.h"
#include "platform/gui/Mnemonic.h"
#include "platform/gui/Notebook.h"
#include "platform/gui/ProgramChange.h"
#include "platform/gui/RuleLine.h"
#include "platform/gui/SpinField.h"
#include "platform/gui/TemplateFont.h"
#include "platform/gui/ThreeStateCheckBox.h"
#include "platform/gui/WindowObject.h"

#include <limits>
#include <memory>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace quarry::gui {

namespace {

using resources::ControlClass;
using resources::ControlTemplate;
using resources::Style;

// Buttons, labels and group boxes take their text through toQtMnemonic, and ControlRef::text
// reverses it with fromQtMnemonic; entry fields and combo boxes take the template text as plain
// UTF-8 instead.
QString textOf(const ControlTemplate& control) {
    return toQtMnemonic(control.text);
}

bool has(const ControlTemplate& control, Style style) {
    return resources::hasStyle(control.styles, style);
}

// Help buttons send a help request and every other push button sends a command, by the id captured
// here. The lambdas hold the window by reference and use the button as context, so each connection
// ends with the button, and the window must outlive it.
QPushButton* createPushButton(const ControlTemplate& control, QWidget* parent,
                              WindowObject& window) {
    auto* button = new QPushButton(textOf(control), parent);
    // Enter is handled by the window, which presses the focused or the default button.
    button->setAutoDefault(false);
    // Only a template with DefaultButton starts as the default; ControlRef::setDefault can move it
    // later.
    button->setDefault(has(control, Style::DefaultButton));
    const int id = control.id;
    if (has(control, Style::HelpButton)) {
        QObject::connect(button, &QPushButton::clicked, button,
                         [&window, id] { window.sendHelp(id); });
    } else {
        QObject::connect(button, &QPushButton::clicked, button,
                         [&window, id] { window.sendCommand(id); });
    }
    return button;
}

/// Tells the window of each change of a check box or radio button that the user made,
/// as a click: with the mouse or keyboard (clicked), or through an assistive
/// technology's toggle action, which Qt carries out with toggle() and no click. A click
/// that changes nothing (on the chosen radio button) counts too. Not reported: the
/// state changes within a click (the click itself is), a radio button left because
/// another of its group was chosen, and the program's own changes (ProgramChange).
void reportUserChanges(QAbstractButton* button, WindowObject& window, int id) {
    // A click's state change comes between pressed() and released(), clicked() after.
    auto clicking = std::make_shared<bool>(false);
    // The flag is shared by the pressed, released and toggled handlers and lives as long as they
    // do, hence the shared_ptr. A mouse click on an unchecked check box runs: pressed sets the
    // flag, toggled(true) arrives while it is set and is dropped, released clears it, and clicked
    // sends the single Clicked.
    QObject::connect(button, &QAbstractButton::pressed, button, [clicking] { *clicking = true; });
    QObject::connect(button, &QAbstractButton::released, button, [clicking] { *clicking = false; });
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [&window, id] { window.sendControl(id, ControlEvent::Clicked); });
    // For radio buttons only the one turned on reports. Choosing B while A is checked emits
    // toggled(false) on A, which is ignored, and toggled(true) on B, which is reported unless a
    // click or a ProgramChange is under way.
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    QObject::connect(button, &QAbstractButton::toggled, button,
                     [clicking, radio, &window, id](bool checked) {
                         // ProgramChange::active() holds while ControlRef::setButtonState keeps
                         // its guard, so the program's own check changes send nothing.
                         if (*clicking || (radio && !checked) || ProgramChange::active()) {
                             return;
                         }
                         window.sendControl(id, ControlEvent::Clicked);
                     });
}

QAbstractButton* createCheckButton(const ControlTemplate& control, QWidget* parent,
                                   WindowObject& window) {
    QAbstractButton* button = nullptr;
    // The template class picks a three-state, radio or plain check box; everything after this
    // works on the common QAbstractButton.
    if (control.controlClass == ControlClass::ThreeStateCheckBox) {
        button = new ThreeStateCheckBox(parent);
    } else if (control.controlClass == ControlClass::RadioButton) {
        // Exclusivity comes from the group's QButtonGroup, which wins over the parent;
        // auto-exclusive is what makes it a radio button to assistive technology.
        button = new QRadioButton(parent);
    } else {
        button = new QCheckBox(parent);
    }
    button->setText(textOf(control));
    reportUserChanges(button, window, control.id);
    return button;
}

QLabel* createStaticText(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(textOf(control), parent);
    // Plain text, so markup characters in a template text are shown as written.
    label->setTextFormat(Qt::PlainText);
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (has(control, Style::CentreHorizontally)) {
        // Only the horizontal bits are replaced and the vertical kept: AlignLeft|AlignVCenter
        // becomes AlignHCenter|AlignVCenter.
        alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter;
    }
    label->setAlignment(alignment);
    return label;
}

QWidget* createGroupBox(const ControlTemplate& control, QWidget* parent) {
    // A group box with ThinVerticalFrame becomes a vertical rule with no title.
    if (has(control, Style::ThinVerticalFrame)) {
        return new RuleLine(Qt::Vertical, parent);
    }
    auto* box = new QGroupBox(textOf(control), parent);
    // A group box only frames other controls, so it never takes the focus; acceptsFocus also
    // leaves its policy alone in createControl.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLineEdit* createEntryField(const ControlTemplate& control, QWidget* parent, WindowObject& window) {
    // The entry text is taken as UTF-8 without mnemonic conversion, unlike labels and buttons.
    auto* field = new QLineEdit(
        QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size())),
        parent);
    // A limit of zero or less keeps Qt's own maximum length.
    if (control.textLimit > 0) {
        field->setMaxLength(control.textLimit);
    }
    field->setReadOnly(has(control, Style::ReadOnly));
    const int id = control.id;
    // textChanged also fires when the program sets the text, which matches TextChanged being
    // reported "also when set".
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [&window, id] { window.sendControl(id, ControlEvent::TextChanged); });
    return field;
}

QListWidget* createListBox(const ControlTemplate& control, QWidget* parent, WindowObject& window) {
    auto* list = new QListWidget(parent);
    // The extended and multiple selection styles both map to Qt's extended mode; without either
    // style, one item at a time.
    const bool multiple =
        has(control, Style::ExtendedSelection) || has(control, Style::MultipleSelection);
    list->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                    : QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(
        has(control, Style::HorizontalScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int id = control.id;
    QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                     [&window, id] { window.sendControl(id, ControlEvent::SelectionChanged); });
    // itemActivated comes on Enter or a double click and is reported as Enter.
    QObject::connect(list, &QListWidget::itemActivated, list,
                     [&window, id] { window.sendControl(id, ControlEvent::Enter); });
    return list;
}

ComboField* createComboBox(const ControlTemplate& control, QWidget* parent, WindowObject& window) {
    auto* combo = new ComboField(parent);
    // Only the ComboBox class is editable. A DropDownList offers just its items, and
    // ControlRef::setText on it selects a matching item instead of writing text.
    const bool editable = control.controlClass == ControlClass::ComboBox;
    combo->setEditable(editable);
    // The page decides what goes into the list; typing never adds items by itself.
    combo->setInsertPolicy(QComboBox::NoInsert);
    const int id = control.id;
    if (editable) {
        // Qt's inline completion writes a list item into the field as the user types
        // ("*" becomes "*.*"), so a search would look for what was not typed. The list
        // stays one key away in the drop-down.
        combo->setCompleter(nullptr);
        combo->setEditText(
            QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size())));
        QObject::connect(combo, &QComboBox::editTextChanged, combo,
                         [&window, id] { window.sendControl(id, ControlEvent::TextChanged); });
    }
    // currentIndexChanged also fires when the program sets the index or clears the items.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                     [&window, id] { window.sendControl(id, ControlEvent::SelectionChanged); });
    QObject::connect(combo, &ComboField::listShown, combo,
                     [&window, id] { window.sendControl(id, ControlEvent::ListShown); });
    return combo;
}

SpinField* createSpinButton(const ControlTemplate& control, QWidget* parent, WindowObject& window) {
    // The ReadOnly style goes to the SpinField constructor. The range starts at 0 to the largest
    // int until the page sets limits.
    auto* spin = new SpinField(has(control, Style::ReadOnly), parent);
    spin->setRange(0, std::numeric_limits<int>::max());
    spin->setAccelerated(has(control, Style::FastSpin));
    const int id = control.id;
    QObject::connect(spin, &SpinField::valueChanged, spin,
                     [&window, id] { window.sendControl(id, ControlEvent::ValueChanged); });
    // The hook and the spinEnded handler read the id from the field's quarryControlId property
    // when the event comes, not at creation; createControl sets that property after this returns.
    // Positive steps send SpinUp, zero or negative SpinDown, and the hook returns what sendControl
    // gives back.
    spin->setStepHook([&window](SpinField& field, int steps) {
        const int fieldId = field.property("quarryControlId").toInt();
        return window.sendControl(fieldId,
                                  steps > 0 ? ControlEvent::SpinUp : ControlEvent::SpinDown);
    });
    QObject::connect(spin, &SpinField::spinEnded, spin, [&window](SpinField* field) {
        window.sendControl(field->property("quarryControlId").toInt(), ControlEvent::EndSpin);
    });
    return spin;
}

ContainerView* createContainer(const ControlTemplate& control, QWidget* parent,
                               WindowObject& window) {
    // The title is the template text as is, and it shows only with ContainerTitle. Without
    // DetailsView the container opens in icon mode.
    auto* container = new ContainerView(parent);
    container->setTitle(control.text);
    container->setTitleVisible(has(control, Style::ContainerTitle));
    container->setViewMode(has(control, Style::DetailsView) ? ContainerViewMode::Details
                                                            : ContainerViewMode::Icons);
    const int id = control.id;
    // Only record entry and context menu requests are forwarded; the container's drag and edit
    // signals are not connected here.
    QObject::connect(container, &ContainerView::recordEntered, container,
                     [&window, id] { window.sendControl(id, ControlEvent::Enter); });
    QObject::connect(container, &ContainerView::contextMenuRequested, container,
                     [&window, id] { window.sendControl(id, ControlEvent::ContextMenu); });
    return container;
}

Notebook* createNotebook(const ControlTemplate& control, QWidget* parent) {
    auto* notebook = new Notebook(parent);
    // The minimum tab size is set only when the template carries notebook data with a positive
    // major tab width.
    if (control.notebook != nullptr && control.notebook->majorTabWidth > 0) {
        notebook->setTabMinimumSize(control.notebook->majorTabWidth,
                                    control.notebook->majorTabHeight);
    }
    return notebook;
}

AnimatedPicture* createAnimatedButton(const ControlTemplate& control, QWidget* parent,
                                      WindowObject& window) {
    auto* picture = new AnimatedPicture(control.frames, parent);
    const int id = control.id;
    // Clicks on the animated picture reach the window as Clicked, as check boxes do.
    QObject::connect(picture, &QAbstractButton::clicked, picture,
                     [&window, id] { window.sendControl(id, ControlEvent::Clicked); });
    return picture;
}

QWidget* createWidget(const ControlTemplate& control, QWidget* parent, WindowObject& window) {
    // Frame and Dialog have no builder and give nullptr, which createControl passes on unchanged.
    switch (control.controlClass) {
    case ControlClass::PushButton:
        return createPushButton(control, parent, window);
    case ControlClass::CheckBox:
    case ControlClass::ThreeStateCheckBox:
    case ControlClass::RadioButton:
        return createCheckButton(control, parent, window);
    case ControlClass::StaticText:
        return createStaticText(control, parent);
    case ControlClass::GroupBox:
        return createGroupBox(control, parent);
    case ControlClass::EntryField:
        return createEntryField(control, parent, window);
    case ControlClass::ListBox:
        return createListBox(control, parent, window);
    case ControlClass::ComboBox:
    case ControlClass::DropDownList:
        return createComboBox(control, parent, window);
    case ControlClass::SpinButton:
        return createSpinButton(control, parent, window);
    case ControlClass::Container:
        return createContainer(control, parent, window);
    case ControlClass::Notebook:
        return createNotebook(control, parent);
    case ControlClass::AnimatedButton:
        return createAnimatedButton(control, parent, window);
    case ControlClass::Frame:
    case ControlClass::Dialog:
        break;
    }
    return nullptr;
}

} // namespace

QWidget* createControl(const ControlTemplate& control, QWidget* parent, WindowObject& window) {
    QWidget* widget = createWidget(control, parent, window);
    if (widget == nullptr) {
        return nullptr;
    }
    // Spin field hooks and ControlRef::master read the id back from this property, so every widget
    // made here carries it.
    widget->setProperty("quarryControlId", control.id);
    // An empty accessible name or font in the template leaves Qt's default in place.
    if (!control.accessibleName.empty()) {
        widget->setAccessibleName(QString::fromUtf8(
            control.accessibleName.data(), static_cast<qsizetype>(control.accessibleName.size())));
    }
    if (!control.font.empty()) {
        widget->setFont(templateFont(control.font));
    }
    // The foreground colour is optional; without it the widget keeps its palette.
    if (control.foreground) {
        FixedColour::attach(*widget, QColor(control.foreground->red, control.foreground->green,
                                            control.foreground->blue));
    }
    if (has(control, Style::Disabled)) {
        widget->setEnabled(false);
    }
    // A control with TabStop takes the focus by Tab and by click, any other only by click. Classes
    // that take no focus keep their builder's policy, such as the group box's NoFocus.
    if (acceptsFocus(control.controlClass)) {
        widget->setFocusPolicy(has(control, Style::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    return widget;
}

// ControlRef::set compares this name with the kind it is asked to bind. Classes that share a name,
// such as the four button classes, therefore bind under the same kind.
std::string_view kitClassName(resources::ControlClass controlClass) {
    switch (controlClass) {
    case ControlClass::PushButton:
    case ControlClass::CheckBox:
    case ControlClass::ThreeStateCheckBox:
    case ControlClass::RadioButton:
        return ButtonClass;
    case ControlClass::StaticText:
    case ControlClass::GroupBox:
        return StaticClass;
    case ControlClass::EntryField:
        return EntryFieldClass;
    case ControlClass::ListBox:
        return ListBoxClass;
    case ControlClass::ComboBox:
    case ControlClass::DropDownList:
        return ComboBoxClass;
    case ControlClass::SpinButton:
        return SpinButtonClass;
    case ControlClass::Container:
        return ContainerClass;
    case ControlClass::Notebook:
        return NotebookClass;
    case ControlClass::AnimatedButton:
        return PictureButtonClass;
    case ControlClass::Frame:
    case ControlClass::Dialog:
        break;
    }
    // Frame and Dialog have no kit name and give an empty view.
    return {};
}

// Static texts, group boxes, animated buttons, frames and dialogs take no focus; every other class
// does.
bool acceptsFocus(resources::ControlClass controlClass) {
    switch (controlClass) {
    case ControlClass::StaticText:
    case ControlClass::GroupBox:
    case ControlClass::AnimatedButton:
    case ControlClass::Frame:
    case ControlClass::Dialog:
        return false;
    default:
        return true;
    }
}

} // namespace quarry::gui
