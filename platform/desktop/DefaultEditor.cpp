/*
 * Asks GIO for the desktop's default text/plain application and returns its executable, keeping
 * xdg-open when there is none or its executable is empty.
 */
#include "platform/desktop/DefaultEditor.h"

#include <gio/gio.h>

namespace quarry {

std::string DefaultEditor() {
    std::string editor = "xdg-open";
    GAppInfo* info = g_app_info_get_default_for_type("text/plain", FALSE);
    if (info == nullptr) {
        return editor;
    }
    if (const char* executable = g_app_info_get_executable(info);
        executable != nullptr && executable[0] != '\0') {
        editor = executable;
    }
    g_object_unref(info);
    return editor;
}

} // namespace quarry
