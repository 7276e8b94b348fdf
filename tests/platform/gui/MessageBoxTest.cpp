/*
 * Checks message display. Numbered messages come from QRY14.msg in the data folder, with built-in
 * English text when the file is absent. An empty caption or a style picks the caption, and Enter
 * on a real box presses the style's default button. Data files are searched for in the data
 * directories in order, and runtime error texts and file dialog requests have fixed forms. Most
 * tests replace real dialogs with MessageCapture or a file dialog presenter so that no user input
 * is needed.
 */
#include "platform/gui/MessageBox.h"

#include "platform/gui/FileDialog.h"
#include "platform/gui/RuntimeError.h"
#include "tests/platform/gui/KitTestSupport.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

using test::DataFolder;
using test::MessageCapture;

TEST(MessageBox, NumberedMessagesComeFromTheMessageFileWithCaptionsByStyle) {
    DataFolder folder;
    // The file has a comment line, a CRLF line end and message 4, whose text is just "x".
    folder.write("QRY14.msg",
                 "# messages\n[14]\nMove the selected files to the trash?\r\n\n[4]\nx\n");
    MessageCapture boxes(MessageResult::Yes);
    // Each case pins the caption chosen by style. A query gets the application title, a warning
    // gets "Warning", and an error gets "Error" even with the movable flag. Number 99 is not in
    // the file, so it gives empty text under the title caption.
    const struct {
        int number;
        unsigned style;
        const char* caption;
        const char* text;
    } cases[] = {
        {14, MessageYesNo | MessageQuery, "Quarry", "Move the selected files to the trash?"},
        {14, MessageOk | MessageWarning, "Warning", "Move the selected files to the trash?"},
        {4, MessageOk | MessageError | MessageMovable, "Error", "x"},
        {99, MessageOk | MessageInformation, "Quarry", ""},
    };
    for (const auto& c : cases) {
        // The capture answers Yes to every box, so this shows the presenter's answer is returned
        // unchanged.
        EXPECT_EQ(showNumberedMessage(nullptr, c.number, c.style), MessageResult::Yes);
        const MessageRequest& box = boxes.boxes.back();
        EXPECT_EQ(box.caption, c.caption) << c.number;
        EXPECT_EQ(box.text, c.text) << c.number;
        // The box id equals the message number, and the style reaches the presenter unaltered.
        EXPECT_EQ(box.boxId, c.number);
        EXPECT_EQ(box.style, c.style);
    }
}

TEST(MessageBox, WithoutAMessageFileAQuestionShowsItsEnglishText) {
    DataFolder emptyFolder;
    MessageCapture boxes;
    showNumberedMessage(nullptr, 14, MessageYesNo | MessageWarning);
    ASSERT_EQ(boxes.boxes.size(), 1U);
    // Only a prefix is checked: the built-in text goes on after its first line.
    EXPECT_TRUE(boxes.boxes[0].text.starts_with("Move the selected files to the trash?\n"))
        << boxes.boxes[0].text;
    EXPECT_EQ(boxes.boxes[0].caption, "Warning");
}

TEST(MessageBox, AnEmptyCaptionIsTheApplicationTitle) {
    MessageCapture boxes;
    // An empty caption becomes the application title "Quarry"; a caption that is given is kept.
    showMessage(nullptr, "Nothing to do!", "", MessageOk);
    showMessage(nullptr, "text", "Own caption", MessageOk);
    EXPECT_EQ(boxes.boxes[0].caption, "Quarry");
    EXPECT_EQ(boxes.boxes[1].caption, "Own caption");
}

// Enter on a real box presses its default button: the first one unless the style makes
// the second the default, as a question about losing files does.
TEST(MessageBox, EnterPressesTheSecondButtonWhenItIsTheDefault) {
    // With one button, as in MessageOk, the second-button flag cannot move the default, so Enter
    // still gives Ok. With two or three buttons it moves the default to No or Cancel.
    const struct {
        unsigned style;
        MessageResult enter;
    } cases[] = {
        {MessageYesNo | MessageQuery, MessageResult::Yes},
        {MessageYesNo | MessageQuery | MessageDefaultButton2, MessageResult::No},
        {MessageYesNoCancel | MessageDefaultButton2, MessageResult::No},
        {MessageOkCancel | MessageError | MessageDefaultButton2, MessageResult::Cancel},
        {MessageOk | MessageDefaultButton2, MessageResult::Ok},
    };
    for (const auto& c : cases) {
        // No presenter is installed, so showMessage opens a real modal box and blocks. This
        // zero-delay timer fires inside that box's event loop and presses Return on whatever modal
        // widget is active.
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(showMessage(nullptr, "Delete?", "Quarry", c.style), c.enter) << c.style;
    }
}

TEST(MessageBox, DataFilesAreFoundBesideTheProgramThenInShare) {
    Application& application = Application::instance();
    application.setDataDirectories({});
    const auto directories = application.dataDirectories();
    // With no directories set, the application falls back to exactly two. The second is
    // share/quarry under the parent of the first: for example, a first of /opt/q/bin gives
    // /opt/q/share/quarry.
    ASSERT_EQ(directories.size(), 2U);
    EXPECT_EQ(directories[1], (directories[0].parent_path() / "share" / "quarry"));
    DataFolder first;
    DataFolder second;
    second.write("QRY14.hlp", "[5000] x\n");
    // Only the second folder holds QRY14.hlp, so helpLibraryPath passes over the first folder and
    // returns the file in the second.
    application.setDataDirectories({first.path(), second.path()});
    EXPECT_EQ(application.helpLibraryPath(), std::filesystem::path(second.path()) / "QRY14.hlp");
    // Resets to the defaults so that later tests do not see these temporary folders.
    application.setDataDirectories({});
}

TEST(RuntimeError, TextFollowsTheFixedLayout) {
    // Both codes are printed as eight zero-padded hex digits. The sub-code is followed by the
    // source name, and the cause gets a full stop added.
    EXPECT_EQ(runtimeErrorText(KitError::ControlMissing, 0xBBC, "WINDOW::Set", "No control"),
              "ErrCode: 00000201\nSubCode: 00000BBC WINDOW::Set\nCause: No control.");
}

TEST(FileDialog, ThePresenterGetsTitleAndInitialName) {
    FileDialogRequest seen;
    // The presenter copies the request and returns a fixed path instead of showing a dialog.
    const FileDialogPresenter previous = setFileDialogPresenter([&](const FileDialogRequest& r) {
        seen = r;
        return std::string("/usr/bin/vi");
    });
    EXPECT_EQ(openFileDialog(nullptr, "My favourite Editor"), "/usr/bin/vi");
    EXPECT_EQ(seen.title, "My favourite Editor");
    // Without a name from the caller, the request's initial name is "*".
    EXPECT_EQ(seen.initialName, "*");
    // EXPECT failures do not return early, so this restore runs even when a check above fails.
    setFileDialogPresenter(previous);
}

} // namespace
} // namespace quarry::gui
