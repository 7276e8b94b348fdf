/*
 * Formats a failed kit call into the text of the runtime error box and shows that text through
 * showMessage, with no parent window, under a translated "Runtime Error" title.
 */
#include "platform/gui/RuntimeError.h"

#include "platform/base/Translatable.h"
#include "platform/gui/MessageBox.h"
#include "resources/Translation.h"

#include <cstdio>

namespace quarry::gui {

std::string runtimeErrorText(KitError error, std::uint32_t subCode, std::string_view where,
                             std::string_view cause) {
    // snprintf's %s needs strings that end in NUL, and a string_view need not, so both views are
    // copied first.
    const std::string whereText(where);
    const std::string causeText(cause);
    // With a null buffer and size 0, snprintf only counts the characters; for example
    // TemplateMissing prints as "00000101".
    const int length =
        std::snprintf(nullptr, 0, "ErrCode: %08lX\nSubCode: %08lX %s\nCause: %s.",
                      static_cast<unsigned long>(error), static_cast<unsigned long>(subCode),
                      whereText.c_str(), causeText.c_str());
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "ErrCode: %08lX\nSubCode: %08lX %s\nCause: %s.",
                  static_cast<unsigned long>(error), static_cast<unsigned long>(subCode),
                  whereText.c_str(), causeText.c_str());
    text.pop_back();
    return text;
}

void reportRuntimeError(KitError error, std::uint32_t subCode, std::string_view where,
                        std::string_view cause) {
    showMessage(nullptr, runtimeErrorText(error, subCode, where, cause),
                resources::translated("Kit", QUARRY_TR("Kit", "Runtime Error")),
                MessageOk | MessageError | MessageMovable);
}

} // namespace quarry::gui
