/*
 * Builds the message by appending the path to a resource string and shows it in a movable OK box
 * titled with the program-title string.
 */
#include "results/PathMessage.h"

#include "platform/gui/MessageBox.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"

#include <string>

namespace quarry {

void ShowPathError(gui::WindowObject* owner, int stringId, std::string_view path) {
    std::string text(resources::stringText(stringId));
    text += path;
    gui::showMessage(owner, text, resources::stringText(string_id::ProgramTitle),
                     gui::MessageOk | gui::MessageError | gui::MessageMovable);
}

} // namespace quarry
