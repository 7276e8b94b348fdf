// Drives the Results page over a large result set, offscreen, and prints what the
// window side costs: records inserted in search-sized batches, sorts by Name and Size
// (from the command to the new order in place), select all and none, scrolling page by
// page, and the longest stall of the window thread over each (a 1 ms timer noting its
// own lateness).
//
//   quarry-results-bench [RECORDS [NAMES_FILE]]
//
// RECORDS defaults to 1,000,000. NAMES_FILE, when given, receives the generated names,
// one a line, so that the script can time `sort` on the same names. Prints lines of
// "name=value".

#include "bench/gui/ProcStatus.h"
#include "platform/gui/ContainerView.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "platform/profile/ProfileStore.h"
#include "resources/ControlIds.h"
#include "results/ResultsModel.h"
#include "results/ResultsPage.h"
#include "results/SortKeys.h"
#include "settings/AppSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace {

namespace fs = std::filesystem;
using quarry::bench::statusKib;

/// The longest time the window thread did not get round to a 1 ms timer.
class StallWatch {
public:
    StallWatch() {
        ticker_.setTimerType(Qt::PreciseTimer);
        ticker_.setInterval(1);
        QObject::connect(&ticker_, &QTimer::timeout,
                         [this] { worst_ = std::max(worst_, sinceTick_.restart() - 1); });
    }
    void start() {
        worst_ = 0;
        sinceTick_.start();
        ticker_.start();
    }
    qint64 stop() {
        ticker_.stop();
        return std::max(worst_, sinceTick_.elapsed() - 1);
    }

private:
    QTimer ticker_;
    QElapsedTimer sinceTick_;
    qint64 worst_ = 0;
};

/// Names of mixed case, digits and a few extensions, the same on every run.
std::vector<quarry::ResultRecord> makeRecords(std::size_t count, const char* namesFile) {
    std::mt19937_64 random(1234);
    static const char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    static const char* const Extensions[] = {".txt", ".c",   ".cpp", ".h",
                                             ".png", ".pdf", "",     ".tar.gz"};
    std::ofstream names;
    if (namesFile != nullptr) {
        names.open(namesFile);
    }
    std::vector<quarry::ResultRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name;
        const std::size_t length = 4 + random() % 14;
        for (std::size_t c = 0; c < length; ++c) {
            name += Letters[random() % (sizeof Letters - 1)];
        }
        name += Extensions[random() % std::size(Extensions)];
        if (names.is_open()) {
            names << name << '\n';
        }
        quarry::ResultRecord record("/home/user/projects/d" + std::to_string(i % 1000) + "/" +
                                    name);
        record.size = random() % (8ULL << 30);
        record.date = {static_cast<std::int16_t>(1990 + random() % 35),
                       static_cast<std::uint8_t>(1 + random() % 12),
                       static_cast<std::uint8_t>(1 + random() % 28)};
        records.push_back(std::move(record));
    }
    return records;
}

/// Runs `action`, then the event loop until `done`, and prints its time and stall.
template <class Action, class Done>
void measure(const char* name, StallWatch& stall, Action action, Done done) {
    QElapsedTimer clock;
    stall.start();
    clock.start();
    action();
    while (!done()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QApplication::processEvents();
    const qint64 ms = clock.elapsed();
    std::printf("%s_ms=%lld %s_stall_ms=%lld\n", name, static_cast<long long>(ms), name,
                static_cast<long long>(stall.stop()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const char* namesFile = argc > 2 ? argv[2] : nullptr;

    std::string folder = (fs::temp_directory_path() / "quarry-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        return 2;
    }
    quarry::gui::setMessagePresenter(
        [](const quarry::gui::MessageRequest&) { return quarry::gui::MessageResult::Cancel; });
    int code = 0;
    {
        quarry::ProfileStore profile(fs::path(folder) / "profile.ini");
        const quarry::AppSettings settings;
        quarry::ResultsPage procedure(profile, settings);
        quarry::gui::WindowObject page(quarry::ids::results::Dialog,
                                       quarry::gui::WindowKind::Dialog, procedure);
        if (!page.loadAsPage()) {
            return 1;
        }
        page.widget()->resize(1000, 700);
        page.widget()->show();
        QApplication::processEvents();
        auto& container = *quarry::gui::ControlRef(page, quarry::ids::results::Container,
                                                   quarry::gui::ContainerClass)
                               .container();
        quarry::ResultsModel& model = *procedure.model();

        std::vector<quarry::ResultRecord> records = makeRecords(count, namesFile);
        std::size_t pathBytes = 0;
        for (const auto& record : records) {
            pathBytes += record.fullPath().size();
        }
        StallWatch stall;
        const long baseKib = statusKib("VmRSS");
        // As a search delivers them: batches, the event loop running in between.
        constexpr std::size_t Batch = 20000;
        std::size_t next = 0;
        measure(
            "insert", stall, [] {},
            [&] {
                if (next >= records.size()) {
                    return true;
                }
                const std::size_t end = std::min(next + Batch, records.size());
                std::vector<quarry::ResultRecord> batch(
                    std::make_move_iterator(records.begin() + next),
                    std::make_move_iterator(records.begin() + end));
                next = end;
                model.appendRecords(std::move(batch));
                return false;
            });
        records = {};
        const long afterKib = statusKib("VmRSS");
        std::printf("records=%zu path_bytes_per_record=%.1f rss_bytes_per_record=%.1f\n",
                    static_cast<std::size_t>(model.rowCount()),
                    static_cast<double>(pathBytes) / static_cast<double>(count),
                    static_cast<double>(afterKib - baseKib) * 1024.0 / static_cast<double>(count));

        // The window thread's share of a sort, step by step: copying the keys out and
        // putting the order in place (the worker sorts in between).
        {
            QElapsedTimer clock;
            clock.start();
            quarry::SortKeys keys(quarry::ResultColumn::Name);
            keys.reserve(model.records().size());
            for (const auto& record : model.records()) {
                keys.add(record);
            }
            const qint64 extractMs = clock.restart();
            std::vector<std::uint32_t> rows = keys.sortedRows(true);
            const qint64 sortMs = clock.restart();
            model.applyOrder(rows);
            const qint64 applyMs = clock.restart();
            QApplication::processEvents();
            const qint64 drawMs = clock.restart();
            std::printf("name_extract_ms=%lld name_worker_ms=%lld name_apply_ms=%lld "
                        "name_redraw_ms=%lld\n",
                        static_cast<long long>(extractMs), static_cast<long long>(sortMs),
                        static_cast<long long>(applyMs), static_cast<long long>(drawMs));
        }

        {
            QElapsedTimer clock;
            clock.start();
            container.selectAll();
            const qint64 selectMs = clock.restart();
            QApplication::processEvents();
            const qint64 drawMs = clock.restart();
            container.selectNone();
            QApplication::processEvents();
            std::printf("select_all_call_ms=%lld select_all_redraw_ms=%lld\n",
                        static_cast<long long>(selectMs), static_cast<long long>(drawMs));
        }

        namespace menu = quarry::ids::menu;
        const auto sortDone = [&] { return !procedure.isSorting(); };
        measure(
            "sort_name", stall, [&] { page.sendCommand(menu::SortByName); }, sortDone);
        measure(
            "sort_size", stall, [&] { page.sendCommand(menu::SortBySize); }, sortDone);
        measure(
            "sort_descending", stall, [&] { page.sendCommand(menu::SortAscending); }, sortDone);
        const auto now = [] { return true; };
        measure(
            "select_all", stall, [&] { page.sendCommand(quarry::ids::results::AllButton); }, now);
        measure(
            "select_none", stall, [&] { page.sendCommand(quarry::ids::results::NoneButton); }, now);

        // Page by page, each page drawn before the next: the worst page counts.
        QTableView* table = container.detailsView();
        QScrollBar* bar = table->verticalScrollBar();
        qint64 worstPage = 0;
        qint64 allPages = 0;
        constexpr int Pages = 200;
        for (int i = 0; i < Pages; ++i) {
            QElapsedTimer clock;
            clock.start();
            bar->setValue(bar->value() + bar->pageStep() + (i % 7) * 997);
            table->viewport()->repaint();
            const qint64 us = clock.nsecsElapsed() / 1000;
            worstPage = std::max(worstPage, us);
            allPages += us;
        }
        std::printf("scroll_page_avg_us=%lld scroll_page_max_us=%lld\n",
                    static_cast<long long>(allPages / Pages), static_cast<long long>(worstPage));
        std::printf("peak_rss_kib=%ld\n", statusKib("VmHWM"));
        page.unload();
    }
    fs::remove_all(folder);
    return code;
}
