/*
 * Turns a message request into an answer: showMessage fills in the caption, answers at once
 * without showing anything when the program is quitting, and otherwise passes the request to an
 * installed presenter or builds a modal QMessageBox. The style bits are split by masks into an
 * icon, a button set and a default-button flag, and the pressed standard button is mapped back to
 * a MessageResult. showNumberedMessage takes its text from the application's message file and uses
 * the number as the box id.
 */
#include "platform/gui/MessageBox.h"

#include "platform/base/Translatable.h"
#include "platform/gui/Application.h"
#include "platform/gui/WindowObject.h"
#include "resources/Translation.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace quarry::gui {

namespace {

MessagePresenter& presenter() {
    static MessagePresenter current;
    return current;
}

QMessageBox::Icon iconOf(unsigned style) {
    // Only the icon bits count; an unknown value shows no icon.
    switch (style & MessageIconMask) {
    case MessageInformation:
        return QMessageBox::Information;
    case MessageQuery:
        return QMessageBox::Question;
    case MessageWarning:
        return QMessageBox::Warning;
    case MessageError:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

/// Adds the buttons of `style`; Esc presses Cancel where there is one, else the only
/// button, and a Yes/No box without Cancel cannot be escaped.
void addButtons(QMessageBox& box, unsigned style) {
    switch (style & MessageButtonsMask) {
    case MessageOkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageCancel:
        box.setStandardButtons(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageYesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    // Any unlisted button set, including none, falls back to a lone OK.
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    }
}

/// The second button of `style`'s set, the one a careful question makes the default.
QMessageBox::StandardButton secondButton(unsigned style) {
    switch (style & MessageButtonsMask) {
    case MessageOkCancel:
        return QMessageBox::Cancel;
    case MessageYesNo:
    case MessageYesNoCancel:
        return QMessageBox::No;
    // Sets without a second button give NoButton, which showQtBox treats as no default to change.
    default:
        return QMessageBox::NoButton;
    }
}

MessageResult resultOf(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Cancel:
        return MessageResult::Cancel;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    // exec() values other than the four standard buttons map to Error.
    default:
        return MessageResult::Error;
    }
}

/// The answer of a box that the user never sees: its way out without doing anything.
MessageResult unseenAnswer(unsigned style) {
    switch (style & MessageButtonsMask) {
    case MessageOkCancel:
    case MessageCancel:
    case MessageYesNoCancel:
        return MessageResult::Cancel;
    // A Yes/No box has no Cancel, so No stands for doing nothing.
    case MessageYesNo:
        return MessageResult::No;
    default:
        return MessageResult::Ok;
    }
}

MessageResult showQtBox(const MessageRequest& request) {
    if (qApp == nullptr) {
        // Without a QApplication no box can be shown, so Error is the answer.
        return MessageResult::Error;
    }
    QWidget* parent = request.owner != nullptr ? request.owner->widget() : nullptr;
    // No owner, or an owner without a widget, falls back to the active window, which may itself be
    // null.
    if (parent == nullptr) {
        parent = QApplication::activeWindow();
    }
    QMessageBox box(iconOf(request.style), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, parent);
    // The object name carries the box id, e.g. "message-42", so a box can be found by name.
    box.setObjectName(QStringLiteral("message-%1").arg(request.boxId));
    // Texts are the program's own, never markup.
    box.setTextFormat(Qt::PlainText);
    addButtons(box, request.style);
    // MessageDefaultButton2 on an OK-only box finds no second button and keeps Qt's own default.
    if ((request.style & MessageDefaultButton2) != 0) {
        if (const auto second = secondButton(request.style); second != QMessageBox::NoButton) {
            box.setDefaultButton(second);
        }
    }
    return resultOf(box.exec());
}

} // namespace

MessageResult showMessage(WindowObject* owner, std::string_view text, std::string_view caption,
                          unsigned style, int boxId) {
    MessageRequest request;
    request.text = text;
    // An empty caption takes the application title.
    request.caption = caption.empty() ? Application::instance().title() : std::string(caption);
    request.style = style;
    request.boxId = boxId;
    request.owner = owner;
    // The program is ending on the system's request: nobody is there to answer.
    if (Application::instance().quitRequested()) {
        return unseenAnswer(style);
    }
    // A set presenter takes over completely, and no Qt box appears.
    if (presenter()) {
        return presenter()(request);
    }
    return showQtBox(request);
}

std::string numberedMessageCaption(unsigned style) {
    // Warnings and errors get a translated word as their caption; every other icon gets the
    // application title.
    switch (style & MessageIconMask) {
    case MessageWarning:
        return std::string(resources::translated("Kit", QUARRY_TR("Kit", "Warning")));
    case MessageError:
        return std::string(resources::translated("Kit", QUARRY_TR("Kit", "Error")));
    default:
        return Application::instance().title();
    }
}

MessageResult showNumberedMessage(WindowObject* owner, int number, unsigned style) {
    const std::string text = Application::instance().messageFile().message(number);
    // The message number doubles as the box id, so the box is named after it.
    return showMessage(owner, text, numberedMessageCaption(style), style, number);
}

MessagePresenter setMessagePresenter(MessagePresenter replacement) {
    return std::exchange(presenter(), std::move(replacement));
}

} // namespace quarry::gui
