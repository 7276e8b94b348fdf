#pragma once

#include "resources/ResourceTypes.h"

#include <string_view>

class QWidget;

namespace quarry::gui {

class WindowObject;

/// Creates the widget for one control template inside `parent`, with its text, font,
/// colour, styles and limits, and routes its notifications to `window`'s procedure.
/// Geometry, groups, buddies and tab order are the window's business.
QWidget* createControl(const resources::ControlTemplate& control, QWidget* parent,
                       WindowObject& window);

/// The kit class name ("GUIBUTTON", ...) a control of `controlClass` is bound with.
std::string_view kitClassName(resources::ControlClass controlClass);

/// Whether a control of this class takes the focus at all.
bool acceptsFocus(resources::ControlClass controlClass);

} // namespace quarry::gui
