#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarry::gui {

/// Error codes of the kit's "Runtime Error" box.
enum class KitError : std::uint32_t {
    TemplateMissing = 0x0101,     ///< no dialog template with the window's id
    AlreadyLoaded = 0x0102,       ///< load() on a loaded window
    NotLoaded = 0x0103,           ///< an operation on a window that is not loaded
    ControlMissing = 0x0201,      ///< no control with that id in the window
    WrongControlClass = 0x0202,   ///< the control is not of the kit class named
    UnboundControl = 0x0203,      ///< a ControlRef used before set()
    PropertyUnsupported = 0x0204, ///< the control has no such property
    ThreadNotStarted = 0x0301,    ///< a worker thread could not be created
    RecursiveEventLoop = 0x0401,  ///< event handlers nested too deeply
};

/// The text of a runtime error box:
/// "ErrCode: %08lX\nSubCode: %08lX %s\nCause: %s."
std::string runtimeErrorText(KitError error, std::uint32_t subCode, std::string_view where,
                             std::string_view cause);

/// Shows the "Runtime Error" box (through the message presenter) for a failed kit
/// call. `subCode` is usually the window or control id, `where` the operation.
void reportRuntimeError(KitError error, std::uint32_t subCode, std::string_view where,
                        std::string_view cause);

} // namespace quarry::gui
