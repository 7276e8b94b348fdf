// Drives the Quarry main window over one search, offscreen, and prints what the window
// side costs: wall time from Go! to the handled end, the longest stall of the window
// thread (a 10 ms timer noting its own lateness) and the peak resident memory per record.
//
//   quarry-search-bench START_PATH [PATTERN]
//
// Prints one line: "records=N wall_ms=W max_stall_ms=S base_kib=B peak_kib=P
// bytes_per_record=R path_bytes_per_record=A". The profile lives in a temporary folder;
// the user's own is not touched.

#include "app/MainWindow.h"
#include "app/QuarryApp.h"
#include "bench/gui/ProcStatus.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "platform/profile/ProfileStore.h"
#include "resources/ControlIds.h"
#include "results/ResultsModel.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

namespace fs = std::filesystem;
using quarry::bench::statusKib;
using namespace std::string_literals;

} // namespace

// Takes the start path and an optional name pattern, runs one search in a window under a temporary
// profile, and prints the costs it measured; a missing start path returns 2 before anything is
// created.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: quarry-search-bench START_PATH [PATTERN]\n");
        return 2;
    }
    const std::string startPath = argv[1];
    // Without a second argument the pattern is "*".
    const std::string pattern = argc > 2 ? argv[2] : "*";

    std::string folder = (fs::temp_directory_path() / "quarry-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        return 2;
    }
    // The profile lies in a fresh folder from mkdtemp, so that each run starts from the same
    // state.
    const fs::path profilePath = fs::path(folder) / "quarry" / "profile.ini";
    {
        // The store lives only in this block, so it is gone before the application opens the same
        // path.
        quarry::ProfileStore profile(profilePath);
        (void)profile.write("QRY14", "AllDrvsOnInit", "\0\0"s);
    }
    // Any message the window would show is answered Yes at once, so that no dialog waits for a
    // person during the run.
    quarry::gui::setMessagePresenter(
        [](const quarry::gui::MessageRequest&) { return quarry::gui::MessageResult::Yes; });

    quarry::StartOptions options;
    options.profilePath = profilePath;
    options.defaultEditor = [] { return "true"s; };
    quarry::QuarryApp app(options);
    if (!app.start()) {
        return 1;
    }
    QWidget* frame = app.mainWindowObject().widget();
    frame->resize(1000, 600);
    frame->show();
    QApplication::processEvents();

    auto& main = app.mainWindow();
    auto& page = main.searchWindow();
    namespace sid = quarry::ids::search;
    // The start path is typed and added through the Add button before the pattern is set, as a
    // user would fill the Search page.
    quarry::gui::ControlRef(page, sid::PathField, quarry::gui::EntryFieldClass).setText(startPath);
    qobject_cast<QAbstractButton*>(page.controlWidget(sid::AddButton))->click();
    quarry::gui::ControlRef(page, sid::NameCombo, quarry::gui::ComboBoxClass).setText(pattern);
    QApplication::processEvents();

    // The base is read with the window up and idle, before Go!, so that the later peak minus this
    // base is the growth from the search alone.
    const long baseKib = statusKib("VmRSS");
    qint64 maxStall = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    // Each tick notes how late it came: a tick 37 ms after the previous one records a 27 ms stall.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        maxStall = std::max(maxStall, sinceTick.elapsed() - 10);
        sinceTick.restart();
    });

    QElapsedTimer wall;
    qint64 wallMs = 0;
    long peakKib = 0;
    std::size_t records = 0;
    std::size_t pathBytes = 0;
    // Read while the window is still there; run() destroys it.
    const auto takeFigures = [&] {
        peakKib = statusKib("VmHWM");
        auto* view = main.resultsWindow()
                         .controlWidget(quarry::ids::results::Container)
                         ->findChild<QAbstractItemView*>();
        const auto* model =
            view != nullptr ? qobject_cast<quarry::ResultsModel*>(view->model()) : nullptr;
        if (model != nullptr) {
            records = model->records().size();
            for (const auto& record : model->records()) {
                pathBytes += record.fullPath().size();
            }
        }
    };
    // A zero-delay shot runs only once run() has started the event loop, so Go! is clicked and
    // timed from inside the loop.
    QTimer::singleShot(0, [&] {
        sinceTick.start();
        ticker.start();
        wall.start();
        qobject_cast<QAbstractButton*>(page.controlWidget(sid::GoButton))->click();
        // The poll timer is parented to the frame, so it goes with the window; its 1 ms interval
        // is also the error of the wall time.
        auto* poll = new QTimer(frame);
        poll->setInterval(1);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            if (!main.searchSession().isRunning()) {
                wallMs = wall.elapsed();
                poll->stop();
                ticker.stop();
                takeFigures();
                frame->close();
            }
        });
        poll->start();
    });
    app.run();

    // Example: a base of 100000 KiB, a peak of 600000 KiB and 1000000 records give 512.0 bytes per
    // record; with no records found both figures print 0.0.
    const double perRecord =
        records > 0 ? static_cast<double>(peakKib - baseKib) * 1024.0 / records : 0.0;
    const double pathPerRecord = records > 0 ? static_cast<double>(pathBytes) / records : 0.0;
    std::printf("records=%zu wall_ms=%lld max_stall_ms=%lld base_kib=%ld peak_kib=%ld "
                "bytes_per_record=%.1f path_bytes_per_record=%.1f\n",
                records, static_cast<long long>(wallMs), static_cast<long long>(maxStall), baseKib,
                peakKib, perRecord, pathPerRecord);
    // The folder is removed only after shutdown, which may still write the profile inside it.
    const int code = app.shutdown();
    fs::remove_all(folder);
    return code;
}
