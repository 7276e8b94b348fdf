/*
 * Checks QuitRequests and the application's quit request. QuitRequests turns SIGHUP, SIGTERM and
 * SIGINT into calls of a callback on the GUI thread, made after the signal handler has returned.
 * Only one instance may listen at a time, and destroying it brings back the signals' earlier
 * actions. A quit request ends every open modal loop, with negative answers, and closes the
 * application window.
 */
#include "platform/gui/QuitRequests.h"

#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"
#include "resources/ControlIds.h"
#include "tests/platform/gui/KitTestSupport.h"

#include <cerrno>
#include <csignal>
#include <thread>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

using test::MessageCapture;
using test::RecordingProcedure;

// Passing a null new action only queries, so this reads the installed handler without changing it.
sighandler_t currentAction(int signal) {
    struct sigaction action {};
    ::sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

TEST(QuitRequests, EachSignalBecomesOneCallOnTheGuiThread) {
    std::vector<int> received;
    std::vector<std::thread::id> threads;
    {
        QuitRequests requests([&](int signal) {
            received.push_back(signal);
            threads.push_back(std::this_thread::get_id());
        });
        // listen returns 0 on success; a second listener gets EBUSY while the first one lives.
        ASSERT_EQ(requests.listen(), 0);
        QuitRequests second([](int) {});
        EXPECT_EQ(second.listen(), EBUSY);
        // A signal sent to another thread reaches the GUI thread all the same.
        std::thread([] { ::raise(SIGHUP); }).join();
        for (const int signal : {SIGTERM, SIGINT}) {
            ASSERT_EQ(::raise(signal), 0);
        }
        EXPECT_TRUE(received.empty()); // nothing runs inside the signal handler
        // qWaitFor runs the event loop for up to 2000 ms, giving the queued calls a chance to run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 3; }, 2000));
    }
    // The callbacks arrive in the order the signals were raised; the join makes SIGHUP come first.
    EXPECT_EQ(received, (std::vector<int>{SIGHUP, SIGTERM, SIGINT}));
    for (const std::thread::id thread : threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
    // Once nobody listens, the signals have their old actions back.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // The expected SIG_DFL assumes these signals had their default actions before the test.
        EXPECT_EQ(currentAction(signal), SIG_DFL);
    }
}

TEST(QuitRequests, AQuitRequestCancelsWhatIsOpenAndClosesTheApplicationWindow) {
    RecordingProcedure frameEvents;
    RecordingProcedure dialogEvents;
    WindowObject frame(ids::main_window::Frame, WindowKind::Frame, frameEvents);
    WindowObject dialog(ids::attributes::Dialog, WindowKind::Dialog, dialogEvents);
    ASSERT_TRUE(frame.load());
    Application& application = Application::instance();
    // Registers the frame, which the quit request closes.
    application.setApplicationWindow(&frame);
    MessageCapture boxes(MessageResult::Yes);
    int dialogResult = -1;
    int boxResult = -1;
    // Three nested modal loops: frame.process runs this timer, which opens the dialog. The
    // dialog's loop runs the inner timer, which opens a real box, and the box's loop runs
    // requestQuit. The request must unwind all three.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(dialog.load(&frame));
        QTimer::singleShot(0, [&] {
            // A real box inside the dialog: the request must end it too.
            setMessagePresenter({});
            QTimer::singleShot(0, [&] { application.requestQuit(); });
            QMessageBox box(QMessageBox::Question, "Quarry", "Delete?",
                            QMessageBox::Yes | QMessageBox::No, dialog.widget());
            boxResult = box.exec();
        });
        dialogResult = dialog.process();
    });
    EXPECT_EQ(frame.process(), 0);
    // The box ends as if No were pressed, the dialog returns CommandCancel and the frame's loop
    // returns 0.
    EXPECT_EQ(boxResult, QMessageBox::No);
    EXPECT_EQ(dialogResult, CommandCancel);
    EXPECT_FALSE(frame.widget()->isVisible());
    // Afterwards nothing waits for an answer that will never come.
    EXPECT_TRUE(application.quitRequested());
    // After the request, a box gets its negative answer without waiting for the user: No for
    // Yes/No and Cancel for OK/Cancel.
    EXPECT_EQ(showMessage(&frame, "Delete?", "", MessageYesNo), MessageResult::No);
    EXPECT_EQ(showMessage(&frame, "Sure?", "", MessageOkCancel), MessageResult::Cancel);
    EXPECT_EQ(dialog.process(), CommandCancel);
    application.setApplicationWindow(nullptr);
    // Clearing the application window keeps the request.
    EXPECT_TRUE(application.quitRequested());
    // Registering a window again clears the request.
    application.setApplicationWindow(&frame); // a new life starts without the request
    EXPECT_FALSE(application.quitRequested());
    application.setApplicationWindow(nullptr);
}

} // namespace
} // namespace quarry::gui
