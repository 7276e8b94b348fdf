#pragma once

#include "platform/gui/CheckState.h"
#include "platform/gui/Property.h"

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace quarry::gui {

class WindowObject;
class Notebook;
class ContainerView;

/// Kit class names a control is bound with.
inline constexpr std::string_view ButtonClass = "GUIBUTTON"; ///< push, check, radio buttons
inline constexpr std::string_view EntryFieldClass = "GUIENTRYFIELD";
inline constexpr std::string_view ListBoxClass = "GUILISTBOX";
inline constexpr std::string_view ComboBoxClass = "GUICOMBOBOX";
inline constexpr std::string_view StaticClass = "GUISTATIC"; ///< static text, group boxes
inline constexpr std::string_view SpinButtonClass = "GUISPINBUTTON";
inline constexpr std::string_view ContainerClass = "GUICONTAINER";
inline constexpr std::string_view NotebookClass = "GUINOTEBOOK";
inline constexpr std::string_view PictureButtonClass = "GUIPICBUTTON";

/// Where insertItem() puts a new list item.
inline constexpr int InsertAtEnd = -1;
inline constexpr int InsertSortedAscending = -2;

/// A handle to one control of a loaded window, read and written by property. A failed
/// call (unbound handle, control gone, property the control does not have) shows a
/// "Runtime Error" box and returns 0, -1 for indexes, "" or false. GUI thread only.
class ControlRef {
public:
    ControlRef() = default;
    /// Binds at once; see set().
    ControlRef(WindowObject& window, int controlId, std::string_view kindName);

    /// Binds the handle to control `controlId` of `window`. Returns false (with a
    /// runtime error box) when the window is not loaded, the control does not exist or
    /// is not of kit class `kindName` (one of the *Class names above).
    bool set(WindowObject& window, int controlId, std::string_view kindName);

    bool isBound() const;
    int id() const { return id_; }

    /// Generic access by property number, for the numeric properties.
    std::int64_t get(Property property) const;
    bool set(Property property, std::int64_t value);
    /// Generic access by property number for Property::Text.
    std::string getText(Property property) const;
    bool set(Property property, std::string_view text);

    // Geometry in pixels, origin at the parent's bottom left.
    int x() const;
    int y() const;
    int width() const;
    int height() const;
    bool setX(int x);
    bool setY(int y);
    bool setWidth(int width);
    bool setHeight(int height);
    /// Moves and sizes at once (bottom-left origin, pixels).
    bool setGeometry(int x, int y, int width, int height);

    /// The text with "~" before the mnemonic letter; a container's title.
    std::string text() const;
    bool setText(std::string_view text);
    bool isVisible() const;
    bool setVisible(bool visible);
    bool isEnabled() const;
    bool setEnabled(bool enabled);
    /// Gives the control the keyboard focus; false when it is not bound.
    bool setFocus();
    /// What a screen reader calls the control when neither its text nor its label
    /// says what it holds ("" when those do).
    std::string accessibleName() const;
    bool setAccessibleName(std::string_view name);
    /// Sets the mouse pointer of the window the control lies in.
    bool setPointer(SystemPointer pointer);

    /// Buttons: the check state; Unchecked for a control that is no button.
    CheckState buttonState() const;
    /// Whether the button's state is Checked.
    bool isChecked() const { return buttonState() == CheckState::Checked; }
    /// Sets a button's state; false (reported) for a control that is no button and for
    /// Indeterminate on a check box of two states. A radio button takes Indeterminate as
    /// Checked.
    bool setButtonState(CheckState state);
    /// The check state as the property's number: 0 unchecked, 1 checked, 2 indeterminate.
    int checkState() const { return static_cast<int>(buttonState()); }
    /// Sets the check state from the property's number; any number but 0 and 2 checks.
    bool setCheckState(int state);

    /// Push buttons: whether the button is the window's default one.
    bool isDefault() const;
    bool setDefault(bool isDefault);

    // List and combo boxes.
    int itemCount() const;
    /// Index of the first selected item, -1 when none.
    int selection() const;
    /// Selects item `index` alone (-1 clears the selection).
    bool setSelection(int index);
    /// Extended-selection lists: whether item `index` is selected / (de)selects it.
    bool isItemSelected(int index) const;
    bool selectItem(int index, bool selected);
    /// Inserts `text` at `index`, InsertAtEnd or InsertSortedAscending. Returns the index
    /// the item got, -1 on failure.
    int insertItem(std::string_view text, int index = InsertAtEnd);
    std::string itemText(int index) const;
    bool deleteItem(int index);
    bool deleteAllItems();

    // Spin fields.
    std::int64_t lowerLimit() const;
    std::int64_t upperLimit() const;
    bool setLimits(std::int64_t lower, std::int64_t upper);
    bool setLowerLimit(std::int64_t lower);
    bool setUpperLimit(std::int64_t upper);
    /// Id of the master spin field, 0 when the field has none.
    int master() const;
    /// Makes spin field `masterId` of the same window this field's master (0: none).
    bool setMaster(int masterId);
    std::int64_t value() const;
    /// Sets the value, kept within the limits.
    bool setValue(std::int64_t value);
    /// Sets the step that assistive technology's increase and decrease take.
    bool setStepSize(std::int64_t step);

    // Containers.
    ContainerViewMode containerView() const;
    bool setContainerView(ContainerViewMode view);
    int recordCount() const;
    /// Row of the first selected record, -1 when none.
    int firstSelected() const;

    // Notebooks.
    /// Id of the page on top, 0 when the notebook is empty.
    int topPage() const;
    /// Turns the notebook to page `pageId`.
    bool setTopPage(int pageId);

    // Animated picture buttons.
    int animationInterval() const;
    /// Milliseconds between frames; 0 stops the animation where it is.
    bool setAnimationInterval(int milliseconds);
    int shownFrame() const;
    bool setShownFrame(int frame);

    /// The control's widget, for what the properties do not cover; nullptr if unbound.
    QWidget* widget() const;
    /// The notebook / container behind the handle, or nullptr for other kinds.
    Notebook* notebook() const;
    ContainerView* container() const;

private:
    QWidget* require(std::string_view operation) const;
    /// The control as a `Control`, or nullptr after a runtime error box.
    template <class Control> Control* as(std::string_view operation, std::string_view cause) const;
    void fail(std::string_view operation, std::string_view cause) const;

    WindowObject* window_ = nullptr;
    int id_ = 0;
};

} // namespace quarry::gui
