#pragma once

namespace quarry::gui {

/// Control property numbers. Several numbers mean different things for different
/// kinds of control, so some values appear under more than one name.
enum class Property : int {
    X = 4,      ///< left edge in pixels, from the parent's left edge
    Y = 5,      ///< bottom edge in pixels, counted upward from the parent's bottom edge
    Width = 6,  ///< width in pixels
    Height = 7, ///< height in pixels

    Text = 10,    ///< control text ("~" marks the mnemonic); a container's title
    Visible = 11, ///< 1 shown, 0 hidden
    Enabled = 12, ///< 1 enabled, 0 disabled
    Pointer = 14, ///< the window's mouse pointer: 0 arrow, 1 wait (see SystemPointer)

    CheckState = 15, ///< buttons: 0 unchecked, 1 checked, 2 indeterminate
    ItemCount = 15,  ///< list and combo boxes: number of items

    Selection = 16,  ///< list and combo boxes: index of the first selected item, -1 none
    LowerLimit = 16, ///< spin fields

    DefaultButton = 17, ///< push buttons: 1 while the button is the default one
    UpperLimit = 17,    ///< spin fields

    Master = 18,        ///< spin fields: id of the master field, 0 none
    ContainerView = 18, ///< containers: 4 icons, 8 details (see ContainerViewMode)

    Value = 19, ///< spin fields

    AnimationInterval = 21, ///< picture buttons: milliseconds between frames, 0 stopped
    TopPage = 22,           ///< notebooks: id of the page on top; writing turns to it
    ShownFrame = 26,        ///< picture buttons: index of the frame shown
    RecordCount = 28,       ///< containers: number of records
    FirstSelected = 36,     ///< containers: row of the first selected record, -1 none
};

/// Values of Property::Pointer.
enum class SystemPointer : int { Arrow = 0, Wait = 1 };

/// Values of Property::ContainerView.
enum class ContainerViewMode : int { Icons = 4, Details = 8 };

} // namespace quarry::gui
