#pragma once

// The program's windows, menus, accelerators, help tables and texts as plain data.
// Every value is a compile-time constant; nothing here depends on Qt, so the data can
// be checked and used without a window system. The kit turns these templates into
// widgets.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quarry::resources {

/// What kind of window a template entry creates.
enum class ControlClass : std::uint8_t {
    Frame,              ///< top-level frame window with a client area
    Dialog,             ///< dialog window (also a notebook page)
    PushButton,         ///< push button; see Style::DefaultButton and Style::HelpButton
    CheckBox,           ///< automatic two-state check box
    ThreeStateCheckBox, ///< automatic check box cycling unchecked, checked, indeterminate
    RadioButton,        ///< automatic radio button; a group runs from one GroupStart to the next
    StaticText,         ///< label
    GroupBox,           ///< frame around other controls, optionally with a text
    EntryField,         ///< single-line text entry
    ListBox,            ///< list of text items
    ComboBox,           ///< editable entry field with a drop-down list
    DropDownList,       ///< drop-down list the user cannot type into
    SpinButton,         ///< numeric spin field; may be the master or a servant of another
    Container,          ///< record container with icon and details views
    Notebook,           ///< notebook with major tabs and a status line per page
    AnimatedButton,     ///< picture button cycling through a set of icons
};

/// Style bits of a window or control. Several can be combined with `|`.
enum class Style : std::uint64_t {
    None = 0,
    // Common to all controls.
    GroupStart = 1ULL << 0, ///< first control of a group (radio buttons, arrow-key moves)
    TabStop = 1ULL << 1,    ///< reachable with Tab
    Disabled = 1ULL << 2,   ///< created disabled
    // Buttons.
    DefaultButton = 1ULL << 3, ///< the push button pressed by Enter
    HelpButton = 1ULL << 4,    ///< pressing it shows help instead of sending a command
    // Entry fields.
    AutoScroll = 1ULL << 5, ///< the text scrolls when it is wider than the field
    Margin = 1ULL << 6,     ///< a border is drawn around the field
    ReadOnly = 1ULL << 7,   ///< the user cannot type into it
    // Spin buttons.
    Numeric = 1ULL << 8,     ///< holds a number between two limits
    FastSpin = 1ULL << 9,    ///< spins faster the longer an arrow is held
    SpinMaster = 1ULL << 10, ///< carries the arrows for itself and its servants
    /// Has no arrows of its own; ControlTemplate::masterId names its master.
    SpinServant = 1ULL << 11,
    // List boxes.
    SingleSelection = 1ULL << 12,
    MultipleSelection = 1ULL << 13,
    ExtendedSelection = 1ULL << 14, ///< Shift and Ctrl extend the selection
    HorizontalScroll = 1ULL << 15,
    // Static texts.
    CentreHorizontally = 1ULL << 16,
    CentreVertically = 1ULL << 17,
    // Group boxes.
    ThinVerticalFrame = 1ULL << 18, ///< drawn as a thin vertical rule, no text
    // Containers: styles, then the window attributes set at creation.
    MiniRecords = 1ULL << 19,
    AutoPosition = 1ULL << 20, ///< icons are arranged automatically
    DetailsView = 1ULL << 21,  ///< opens in the details view (else the icon view)
    ContainerTitle = 1ULL << 22,
    TitleCentred = 1ULL << 23,
    TitleReadOnly = 1ULL << 24,
    TitleSeparator = 1ULL << 25,
    ColumnTitles = 1ULL << 26,
    DrawIcons = 1ULL << 27,
    // Frames and dialog windows.
    TitleBar = 1ULL << 32,
    SystemMenu = 1ULL << 33,
    SizingBorder = 1ULL << 34,
    MinimiseButton = 1ULL << 35,
    MaximiseButton = 1ULL << 36,
    DialogBorder = 1ULL << 37,
    Movable = 1ULL << 38,
};

/// Returns the union of two style sets.
constexpr Style operator|(Style a, Style b) {
    return static_cast<Style>(static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b));
}

/// Returns true when every bit of `flag` is set in `styles`.
constexpr bool hasStyle(Style styles, Style flag) {
    return (static_cast<std::uint64_t>(styles) & static_cast<std::uint64_t>(flag)) ==
           static_cast<std::uint64_t>(flag);
}

/// A colour given as a presentation parameter.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

/// Horizontal alignment of a container column's values.
enum class HorizontalAlignment : std::uint8_t { Left, Right, Centre };
/// Vertical alignment of a container column's values.
enum class VerticalAlignment : std::uint8_t { Default, Top, Centre };
/// What a container column holds.
enum class ColumnData : std::uint8_t { String, Date, Time, Number };

/// One detail column of a container.
struct ColumnTemplate {
    std::string_view title; ///< title in the template
    int titleStringId = 0;  ///< string that replaces the title at set-up; 0 keeps it
    ColumnData data = ColumnData::String;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Default;
    bool editable = false;           ///< the user may edit the value in place
    bool horizontalSeparator = true; ///< a line under the title
    bool verticalSeparator = true;   ///< a line after the column
};

/// Fixed measures of a notebook, in pixels.
struct NotebookLook {
    int majorTabWidth = 0;
    int majorTabHeight = 0;
    int pageButtonWidth = 0;
    int pageButtonHeight = 0;
    bool minorTabs = false;
};

/// One control of a dialog template. Geometry is in dialog units with the origin at the
/// bottom left of the dialog; the height of a combo box or drop-down list includes its
/// open list.
struct ControlTemplate {
    int id = 0;
    ControlClass controlClass = ControlClass::StaticText;
    std::string_view text; ///< template text; "~" marks the mnemonic letter
    /// What a screen reader calls the control, where neither its text nor a label
    /// with a mnemonic before it says what it is; empty: taken from those.
    std::string_view accessibleName;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    Style styles = Style::None;
    int textLimit = 0;     ///< entry fields: most characters accepted; 0 for the kit's default
    int masterId = 0;      ///< spin servants: id of the master spin button; 0 for none
    std::string_view font; ///< e.g. "8.Helv"; empty inherits the dialog's font
    std::optional<Rgb> foreground;
    std::span<const int> frames;             ///< animated buttons: icon ids, in the order shown
    std::span<const ColumnTemplate> columns; ///< containers: detail columns in order
    const NotebookLook* notebook = nullptr;  ///< notebooks: tab and button sizes
};

/// How a template is loaded: as a top-level frame or as a dialog window.
enum class WindowKind : std::uint8_t { Frame, Dialog };

/// A whole window: the frame or dialog and its controls in template (tab) order.
struct DialogTemplate {
    int id = 0;
    WindowKind kind = WindowKind::Dialog;
    std::string_view title;
    int x = 0; ///< dialog units, origin bottom left of the owner (of the screen for a frame)
    int y = 0;
    int cx = 0;
    int cy = 0;
    Style styles = Style::None;   ///< frame styles
    std::string_view font;        ///< empty: the desktop's default dialog font
    int iconId = 0;               ///< frame icon; 0 for none
    std::string_view clientClass; ///< frames: the class of the client window
    std::span<const ControlTemplate> controls;
};

/// What a menu entry is.
enum class MenuItemKind : std::uint8_t { Item, Submenu, Separator };

/// One entry of a menu; a submenu lists its own entries.
struct MenuItem {
    int id = 0;            ///< command sent to the owner; 0 for separators
    std::string_view text; ///< "~" marks the mnemonic, "\t" starts the shortcut text
    MenuItemKind kind = MenuItemKind::Item;
    bool checked = false;
    bool disabled = false;
    std::span<const MenuItem> items; ///< entries of a submenu
};

/// A popup menu.
struct Menu {
    int id = 0;
    std::string_view font;
    std::span<const MenuItem> items;
};

/// Modifier keys of an accelerator. Several can be combined with `|`.
enum class KeyModifier : std::uint8_t { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

/// Returns the union of two modifier sets.
constexpr KeyModifier operator|(KeyModifier a, KeyModifier b) {
    return static_cast<KeyModifier>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

/// Returns true when `modifier` is among `modifiers`.
constexpr bool hasModifier(KeyModifier modifiers, KeyModifier modifier) {
    return (static_cast<std::uint8_t>(modifiers) & static_cast<std::uint8_t>(modifier)) != 0;
}

/// One key combination that sends a command.
struct Accelerator {
    char32_t key = 0; ///< the character typed, exactly (letter case counts)
    KeyModifier modifiers = KeyModifier::None;
    int command = 0;
};

/// The accelerators loaded with the window of the same id.
struct AcceleratorTable {
    int id = 0;
    std::span<const Accelerator> accelerators;
};

/// Help panel shown for one control.
struct HelpItem {
    int controlId = 0;
    int panelId = 0;
};

/// Help for one window: its extended help panel and a panel per control.
struct HelpSubtable {
    int id = 0;            ///< resource id of the subtable
    int windowId = 0;      ///< the dialog or frame it belongs to
    int extendedPanel = 0; ///< panel for the window as a whole; 0 for none
    std::span<const HelpItem> items;
};

/// Help for a whole program: one subtable per window.
struct HelpTable {
    int id = 0;
    std::span<const HelpSubtable> subtables;
};

/// One text of the string table.
struct StringEntry {
    int id = 0;
    std::string_view text;
};

/// Returns the template of frame or dialog `id`, or nullptr when there is none.
const DialogTemplate* findDialog(int id);

/// Returns the control `controlId` of `dialog`, or nullptr when it has none.
const ControlTemplate* findControl(const DialogTemplate& dialog, int controlId);

/// Returns popup menu `id`, or nullptr when there is none.
const Menu* findMenu(int id);

/// Returns accelerator table `id`, or nullptr when there is none.
const AcceleratorTable* findAcceleratorTable(int id);

/// Returns help table `id`, or nullptr when there is none.
const HelpTable* findHelpTable(int id);

/// Returns the subtable of `table` for window `windowId`, or nullptr when it has none.
const HelpSubtable* findHelpSubtable(const HelpTable& table, int windowId);

/// Returns string `id` of the string table (UTF-8); empty for an unknown id.
std::string_view stringText(int id);

/// Returns every dialog template, in ascending id order.
std::span<const DialogTemplate> allDialogs();

/// Returns every string-table entry, in ascending id order.
std::span<const StringEntry> allStrings();

} // namespace quarry::resources
