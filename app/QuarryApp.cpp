/*
 * Drives the program from start to exit. start() builds the shared state, the help and the main
 * window, run() processes the main window until it closes, and shutdown() unloads what is left and
 * saves if closing did not. A save reaches saveSettings() from the main window's before-close
 * callback, from the session manager through saveNow(), or from shutdown(). savedAtClose_ keeps
 * shutdown() from saving a second time, and saveFailureShown_ limits the failure box to one per
 * run. Problems with the profile, the message file or the help library are gathered once the
 * window is loaded.
 */
#include "app/QuarryApp.h"

#include "app/MainWindow.h"
#include "app/StartValues.h"
#include "engine/TextTranslator.h"
#include "generated/ProjectInfo.h"
#include "platform/base/LocalText.h"
#include "platform/base/Translatable.h"
#include "platform/desktop/DefaultEditor.h"
#include "platform/gui/Application.h"
#include "platform/gui/HelpInstance.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Notebook.h"
#include "platform/gui/QuitRequests.h"
#include "platform/gui/WindowObject.h"
#include "platform/posix/WriteAll.h"
#include "resources/ControlIds.h"
#include "resources/Translation.h"
#include "settings/SettingsPersistence.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QSessionManager>

namespace quarry {

namespace {

constexpr std::string_view LoadFailureText =
    QUARRY_TR("QuarryApp", "The application main window could not be loaded.");
constexpr std::string_view LoadFailureCaption = QUARRY_TR("QuarryApp", "Runtime Error");
constexpr std::string_view ProfileRefusedText =
    QUARRY_TR("QuarryApp", "the profile %1 is not used: %2; the preferences start from their "
                           "defaults");
constexpr std::string_view MessagesInEnglishText =
    QUARRY_TR("QuarryApp", "%1; questions and messages are shown in English");
constexpr std::string_view NoHelpText = QUARRY_TR("QuarryApp", "%1; Help is not available");
constexpr std::string_view NotSavedToText =
    QUARRY_TR("QuarryApp", "the preferences could not be saved to %1: %2");
constexpr std::string_view NotSavedText =
    QUARRY_TR("QuarryApp", "Your preferences could not be saved: %1.");

std::string_view engineText(std::string_view english) {
    return resources::translated(resources::EngineContext, english);
}

/// `pattern`, one of the texts above, in the user's language with its %1, %2 filled in.
std::string appText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return filledIn(resources::translated("QuarryApp", pattern), values);
}

/// `text` with its first letter in upper case, to open a sentence.
std::string capitalised(std::string text) {
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    return text;
}

} // namespace

QuarryApp::QuarryApp(StartOptions options)
    : options_(std::move(options)), state_(ProfileStore(options_.profilePath)) {}

QuarryApp::~QuarryApp() = default;

bool QuarryApp::start() {
    auto& application = gui::Application::instance();
    application.announce("QRY14", "Quarry");
    // From here on the engine's texts are translated in the engine context.
    setTextTranslator(engineText);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(project::DesktopId));
    listenForQuitRequests();

    // The defaults are set first, and LoadSettings() below reads the profile over them.
    state_.settings =
        DefaultSettings(options_.defaultEditor ? options_.defaultEditor() : DefaultEditor());

    application.createHelp(ids::main_window::HelpTable);

    // A clock given in options_ replaces the system clock, which keeps start values fixed under
    // test.
    state_.request = RequestStartValues(options_.clock ? options_.clock() : ReadLocalClock());
    // An early read replaces the profile that the constructor opened from profilePath.
    if (options_.earlyProfileRead) {
        state_.profile = options_.earlyProfileRead->take();
    }
    LoadSettings(state_.profile, state_.settings);
    // The text modes go into the request only after LoadSettings(), so the stored values win over
    // the defaults.
    TakeStoredTextModes(state_.settings, state_.request);

    mainWindow_ = std::make_unique<MainWindow>(state_);
    mainWindow_->searchPage().setStartFolders(options_.startFolders);
    // Saved while the window is still there: nothing after it can lose the preferences.
    mainWindow_->setBeforeClose([this] {
        mainWindow_->storePositions();
        saveSettings(SaveFailureReport::MessageBox);
        // This tells shutdown() that the save is done, so it does not save a second time.
        savedAtClose_ = true;
    });
    mainWindowObject_ = std::make_unique<gui::WindowObject>(options_.mainWindowId,
                                                            gui::WindowKind::Frame, *mainWindow_);
    // A failed load is told in a box with no owner window. run() then returns at once, because the
    // window is not loaded.
    if (!mainWindowObject_->load()) {
        gui::showMessage(nullptr, resources::translated("QuarryApp", LoadFailureText),
                         resources::translated("QuarryApp", LoadFailureCaption),
                         gui::MessageCancel | gui::MessageError | gui::MessageMovable, 0);
        return false;
    }
    application.setApplicationWindow(mainWindowObject_.get());
    // Problems are told only after loading, when the notebook and its status lines exist.
    sayFileProblems();
    return true;
}

void QuarryApp::sayFileProblems() {
    std::vector<std::string> problems;
    if (const auto refusal = state_.profile.refusal()) {
        problems.push_back(appText(ProfileRefusedText, {state_.profile.path().string(), *refusal}));
    }
    auto& application = gui::Application::instance();
    if (const std::string& problem = application.messageFile().problem(); !problem.empty()) {
        problems.push_back(appText(MessagesInEnglishText, {problem}));
    }
    if (const gui::HelpInstance* help = application.help();
        help != nullptr && !help->libraryProblem().empty()) {
        problems.push_back(appText(NoHelpText, {help->libraryProblem()}));
    }
    std::string statusText;
    for (const std::string& problem : problems) {
        posix::writeToStandardError("quarry: " + problem + "\n");
        // Example: the problems "a" and "b" become "A. B", and with the final "." below each page
        // shows "A. B.".
        statusText += (statusText.empty() ? "" : ". ") + capitalised(problem);
    }
    // Without a notebook, the problems still reach standard error.
    if (gui::Notebook* book = mainWindow_->notebook(); book != nullptr && !statusText.empty()) {
        for (const auto page : {MainWindow::SearchPageIndex, MainWindow::ResultsPageIndex,
                                MainWindow::PreferencesPageIndex}) {
            book->setStatusText(mainWindow_->pageId(page), statusText + ".");
        }
    }
}

void QuarryApp::listenForQuitRequests() {
    // The signal handler does nothing but ask the application to quit.
    quitRequests_ = std::make_unique<gui::QuitRequests>(
        [](int /*signal*/) { gui::Application::instance().requestQuit(); });
    // Should the signals not be caught, they keep ending the program at once.
    static_cast<void>(quitRequests_->listen());
    auto* context = quitRequests_.get();
    // aboutToQuit is handled as one more quit request.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, context,
                     [] { gui::Application::instance().requestQuit(); });
#ifndef QT_NO_SESSIONMANAGER
    // The session manager may still cancel the logout: save, but go on running. The end
    // of the session itself arrives as a quit, which closes the main window.
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, context,
                     [this](QSessionManager& /*manager*/) { saveNow(); });
#endif
}

void QuarryApp::run() {
    if (!mainWindowObject_ || !mainWindowObject_->isLoaded()) {
        return;
    }
    // process() returns once the main window is dismissed. The application window is cleared after
    // unloading, so nothing keeps pointing at it.
    mainWindowObject_->process();
    mainWindowObject_->unload();
    gui::Application::instance().setApplicationWindow(nullptr);
}

int QuarryApp::shutdown() {
    // After run() the window is already unloaded, so this acts only when run() did not take it
    // down.
    if (mainWindowObject_ && mainWindowObject_->isLoaded()) {
        mainWindowObject_->unload();
        gui::Application::instance().setApplicationWindow(nullptr);
    }
    if (!savedAtClose_) {
        saveSettings(SaveFailureReport::MessageBox);
    }
    gui::Application::instance().destroyHelp();
    // Quit listening stops last, after the final save.
    quitRequests_.reset();
    return 0;
}

void QuarryApp::saveNow() {
    if (mainWindow_) {
        mainWindow_->storePositions();
    }
    // The session manager may be logging the user out: no box waits for an answer.
    saveSettings(SaveFailureReport::StandardError);
}

void QuarryApp::saveSettings(SaveFailureReport report) {
    // The text modes are copied back into the settings so that they are saved with them.
    KeepTextModes(state_.request, state_.settings);
    const int error = SaveSettings(state_.profile, state_.settings);
    // A zero error means the profile was written.
    if (error == 0) {
        return;
    }
    const std::string reason = state_.profile.describe(error);
    // The system log keeps what the box says, for a box nobody saw.
    posix::writeToStandardError(
        "quarry: " + appText(NotSavedToText, {state_.profile.path().string(), reason}) + "\n");
    // Standard error gets every failure. The box appears at most once per run, and never for
    // StandardError reports such as saveNow().
    if (report == SaveFailureReport::MessageBox && !saveFailureShown_) {
        saveFailureShown_ = true;
        gui::showMessage(nullptr, appText(NotSavedText, {reason}), {},
                         gui::MessageOk | gui::MessageError | gui::MessageMovable);
    }
}

} // namespace quarry
