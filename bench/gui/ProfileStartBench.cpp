// Times the start and the close of the Quarry window over a given profile, offscreen:
// from the top of main() to the main window shown, and from closing it to the end of
// shutdown (the preferences and window positions written back). The profile is read
// while the toolkit starts, as the program reads it.
//
//   quarry-profile-bench PROFILE
//
// Prints one line: "start_ms=S close_ms=C". The window is moved before it closes, so
// that the close writes the profile as an ordinary session's end does.

#include "app/QuarryApp.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"

#include <cstdio>
#include <memory>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (argc < 2) {
        std::fprintf(stderr, "usage: quarry-profile-bench PROFILE\n");
        return 2;
    }
    // As the program does: the profile is read while the toolkit starts.
    auto profileRead = std::make_shared<quarry::EarlyProfileRead>(argv[1]);
    QApplication application(argc, argv);
    quarry::gui::setMessagePresenter(
        [](const quarry::gui::MessageRequest&) { return quarry::gui::MessageResult::Ok; });

    quarry::StartOptions options;
    options.profilePath = argv[1];
    options.earlyProfileRead = std::move(profileRead);
    options.defaultEditor = [] { return std::string("true"); };
    quarry::QuarryApp app(options);
    if (!app.start()) {
        return 1;
    }
    QWidget* frame = app.mainWindowObject().widget();
    frame->show();
    QApplication::processEvents();
    const qint64 startMs = sinceStart.elapsed();

    QElapsedTimer closing;
    QTimer::singleShot(0, [&] {
        frame->move(frame->x() + 7, frame->y() + 5);
        QApplication::processEvents();
        closing.start();
        frame->close();
    });
    app.run();
    const int code = app.shutdown();
    std::printf("start_ms=%lld close_ms=%lld\n", static_cast<long long>(startMs),
                static_cast<long long>(closing.elapsed()));
    return code;
}
