#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/AppState.h"
#include "app/FirstStartGeometry.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/Notebook.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "settings/ProfileAccess.h"
#include "settings/WindowPosition.h"

#include <QScreen>
#include <QWidget>

namespace quarry {

namespace {

/// Tab texts of the pages, in notebook order.
constexpr int TabStrings[] = {string_id::SearchTab, string_id::ResultsTab,
                              string_id::PreferencesTab};

} // namespace

MainWindow::MainWindow(AppState& state)
    : state_(state), searchPage_(state.request, state.settings, state.profile,
                                 [this] {
                                     AboutDialog::run(searchWindow_);
                                     searchPage_.aboutClosed();
                                 }),
      resultsPage_(state.profile, state.settings),
      preferencesPage_(state.settings, state.profile, [this] { searchPage_.applyDateStyle(); }),
      searchWindow_(ids::search::Dialog, gui::WindowKind::Dialog, searchPage_),
      resultsWindow_(ids::results::Dialog, gui::WindowKind::Dialog, resultsPage_),
      preferencesWindow_(ids::preferences::Dialog, gui::WindowKind::Dialog, preferencesPage_),
      searchSession_(searchPage_, state.request, state.settings) {
    followSearches();
    searchPage_.setRunControl([this] { searchSession_.go(); }, [this] { searchSession_.stop(); });
}

MainWindow::~MainWindow() = default;

gui::Notebook* MainWindow::notebook() const {
    return window_ != nullptr ? window_->notebook(ids::main_window::Notebook) : nullptr;
}

void MainWindow::initialised(gui::WindowObject& window) {
    window_ = &window;
    setUpPages(window);
    fitNotebook(window);
}

void MainWindow::setUpPages(gui::WindowObject& window) {
    const std::array<gui::WindowObject*, 3> pages{&searchWindow_, &resultsWindow_,
                                                  &preferencesWindow_};
    for (gui::WindowObject* page : pages) {
        page->loadAsPage(&window);
    }
    if (gui::Notebook* book = notebook()) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i]->isLoaded()) {
                pageIds_[i] = book->insertPage(*pages[i], resources::stringText(TabStrings[i]));
            }
        }
        // Below the size at which every page shows every control whole, controls would
        // be cut off.
        window.widget()->setMinimumSize(book->minimumSizeHint());
    }
    searchPage_.fillStartPathList();
    // A stored position replaces this one; placed first, it is where the window was
    // put, not a move of the user's.
    placeForFirstStart(*window.widget());
    RestoreWindowPosition(state_.profile, window, profile_key::DLGMain);
    window.setTitle(resources::stringText(string_id::ProgramTitle));
}

void MainWindow::followSearches() {
    // Each page locks and updates itself; the main window only keeps the status lines of
    // its notebook and turns to the results.
    SearchSession* session = &searchSession_;
    QObject::connect(session, &SearchSession::started, session, [this] {
        resultsPage_.searchStarted();
        preferencesPage_.searchStarted();
    });
    QObject::connect(
        session, &SearchSession::recordsFound, session,
        [this](std::span<ResultRecord> records) { resultsPage_.appendFound(records); });
    QObject::connect(session, &SearchSession::titleChanged, session,
                     [this](const std::string& title) { resultsPage_.showTitle(title); });
    QObject::connect(session, &SearchSession::otherPagesStatus, session,
                     [this](const std::string& text) {
                         showStatus(ResultsPageIndex, text);
                         showStatus(PreferencesPageIndex, text);
                     });
    QObject::connect(session, &SearchSession::ended, session,
                     [this](SearchOutcome /*outcome*/, std::int32_t filesFound) {
                         preferencesPage_.searchEnded();
                         resultsPage_.searchEnded(filesFound);
                         if (filesFound > 0) {
                             turnTo(ResultsPageIndex);
                         }
                     });
}

void MainWindow::showStatus(PageIndex page, std::string_view text) {
    if (gui::Notebook* book = notebook()) {
        book->setStatusText(pageIds_[page], text);
    }
}

void MainWindow::turnTo(PageIndex page) {
    if (gui::Notebook* book = notebook()) {
        book->turnTo(pageIds_[page]);
    }
}

void MainWindow::placeForFirstStart(QWidget& frame) {
    // The template's size dates from screens of 640 by 480: on today's it shows a
    // handful of results with their paths out of sight.
    const QScreen* screen = frame.screen();
    if (screen == nullptr) {
        return;
    }
    frame.setGeometry(firstStartGeometry(screen->availableGeometry(), frame.size()));
}

void MainWindow::fitNotebook(gui::WindowObject& window) {
    gui::ControlRef book(window, ids::main_window::Notebook, gui::NotebookClass);
    book.setGeometry(0, 0, window.clientWidth(), window.clientHeight());
}

void MainWindow::command(gui::WindowObject& /*window*/, int /*id*/) {}

void MainWindow::sizeChanged(gui::WindowObject& window, int /*width*/, int /*height*/) {
    fitNotebook(window);
}

void MainWindow::help(gui::WindowObject& window, int controlId) {
    // The frame holds nothing but the notebook: help on its tabs is about the page the
    // user is looking at.
    gui::Notebook* book = notebook();
    if (gui::WindowObject* page = book != nullptr ? book->pageWindow(book->topPage()) : nullptr) {
        page->sendHelp(0);
        return;
    }
    gui::WindowProcedure::help(window, controlId);
}

void MainWindow::close(gui::WindowObject& window) {
    // A running search is let go, never waited for: one stuck on a mount that stopped
    // answering ends with the process.
    searchSession_.shutDown();
    if (beforeClose_) {
        beforeClose_();
    }
    window.dismiss(0);
}

void MainWindow::storePositions() {
    const std::pair<gui::WindowObject*, std::string_view> windows[] = {
        {window_, profile_key::DLGMain},
        {&searchWindow_, profile_key::WNDSearch},
        {&resultsWindow_, profile_key::WNDResults},
        {&preferencesWindow_, profile_key::WNDSettings}};
    for (const auto& [window, key] : windows) {
        if (window != nullptr && window->isLoaded()) {
            StoreWindowPosition(state_.profile, *window, key);
        }
    }
}

void MainWindow::destroyed(gui::WindowObject& window) {
    searchSession_.shutDown();
    StoreWindowPosition(state_.profile, window, profile_key::DLGMain);
    for (gui::WindowObject* page : {&searchWindow_, &resultsWindow_, &preferencesWindow_}) {
        page->unload();
    }
    pageIds_ = {};
    window_ = nullptr;
}

} // namespace quarry
