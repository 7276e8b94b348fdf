#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quarry::gui {

class WindowObject;

/// Buttons, icon and behaviour of a message box; combine one of the buttons values with
/// one icon value, Movable and, for a question whose safe answer is the second button,
/// DefaultButton2.
enum MessageStyle : unsigned {
    MessageOk = 0x0000,
    MessageOkCancel = 0x0001,
    MessageCancel = 0x0002,
    MessageYesNo = 0x0004,
    MessageYesNoCancel = 0x0008,
    MessageButtonsMask = 0x000F,

    MessageNoIcon = 0x0000,
    MessageInformation = 0x0010,
    MessageQuery = 0x0020,
    MessageWarning = 0x0040,
    MessageError = 0x0080,
    MessageIconMask = 0x00F0,

    /// Enter presses the second button (No, Cancel) instead of the first.
    MessageDefaultButton2 = 0x0100,

    MessageMovable = 0x4000,
};

/// The button that ended a message box.
enum class MessageResult : int { Error = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

/// One message box as it is about to be shown.
struct MessageRequest {
    std::string text;
    std::string caption;
    unsigned style = MessageOk;
    int boxId = 0;
    WindowObject* owner = nullptr;
};

/// Shows a modal message box over `owner` (or the active window). An empty caption
/// becomes the application title. Returns the button pressed; Esc gives Cancel where
/// there is a Cancel button, else the only button. Once the system asked the program to
/// end, nothing is shown and the answer is Cancel, No or Ok, in that order of choice.
MessageResult showMessage(WindowObject* owner, std::string_view text, std::string_view caption,
                          unsigned style, int boxId = 0);

/// Shows message `number` of the message file, captioned "Warning" for a warning style,
/// "Error" for an error style, else the application title; the box id is the number.
/// A missing message file or message shows an empty text.
MessageResult showNumberedMessage(WindowObject* owner, int number, unsigned style);

/// Caption of a numbered message box of `style`.
std::string numberedMessageCaption(unsigned style);

/// Replaces the boxes with `replacement` (tests, scripted runs); an empty function
/// restores the real boxes. Returns the previous presenter.
using MessagePresenter = std::function<MessageResult(const MessageRequest&)>;
MessagePresenter setMessagePresenter(MessagePresenter replacement);

} // namespace quarry::gui
