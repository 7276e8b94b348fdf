#include "app/QuarryApp.h"

#include "app/MainWindow.h"
#include "app/StartValues.h"
#include "engine/TextTranslator.h"
#include "generated/ProjectInfo.h"
#include "platform/base/Translatable.h"
#include "platform/desktop/DefaultEditor.h"
#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/QuitRequests.h"
#include "platform/gui/WindowObject.h"
#include "platform/posix/WriteAll.h"
#include "resources/ControlIds.h"
#include "resources/Translation.h"
#include "settings/SettingsPersistence.h"

#include <utility>

#include <QGuiApplication>
#include <QSessionManager>

namespace quarry {

namespace {

constexpr std::string_view LoadFailureText =
    QUARRY_TR("QuarryApp", "The application main window could not be loaded.");
constexpr std::string_view LoadFailureCaption = QUARRY_TR("QuarryApp", "Runtime Error");

std::string_view engineText(std::string_view english) {
    return resources::translated(resources::EngineContext, english);
}

} // namespace

QuarryApp::QuarryApp(StartOptions options)
    : options_(std::move(options)), state_(ProfileStore(options_.profilePath)) {}

QuarryApp::~QuarryApp() = default;

bool QuarryApp::start() {
    auto& application = gui::Application::instance();
    application.announce("QRY14", "Quarry");
    setTextTranslator(engineText);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(project::DesktopId));
    listenForQuitRequests();

    state_.settings =
        DefaultSettings(options_.defaultEditor ? options_.defaultEditor() : DefaultEditor());

    application.createHelp(ids::main_window::HelpTable);

    state_.request = RequestStartValues(options_.clock ? options_.clock() : ReadLocalClock());
    LoadSettings(state_.profile, state_.settings);

    mainWindow_ = std::make_unique<MainWindow>(state_);
    mainWindow_->searchPage().setStartFolders(options_.startFolders);
    // Saved while the window is still there: nothing after it can lose the preferences.
    mainWindow_->setBeforeClose([this] {
        saveNow();
        savedAtClose_ = true;
    });
    mainWindowObject_ = std::make_unique<gui::WindowObject>(options_.mainWindowId,
                                                            gui::WindowKind::Frame, *mainWindow_);
    if (!mainWindowObject_->load()) {
        gui::showMessage(nullptr, resources::translated("QuarryApp", LoadFailureText),
                         resources::translated("QuarryApp", LoadFailureCaption),
                         gui::MessageCancel | gui::MessageError | gui::MessageMovable, 0);
        return false;
    }
    application.setApplicationWindow(mainWindowObject_.get());
    return true;
}

void QuarryApp::listenForQuitRequests() {
    quitRequests_ = std::make_unique<gui::QuitRequests>(
        [](int /*signal*/) { gui::Application::instance().requestQuit(); });
    // Should the signals not be caught, they keep ending the program at once.
    static_cast<void>(quitRequests_->listen());
    auto* context = quitRequests_.get();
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
    mainWindowObject_->process();
    mainWindowObject_->unload();
    gui::Application::instance().setApplicationWindow(nullptr);
}

int QuarryApp::shutdown() {
    if (mainWindowObject_ && mainWindowObject_->isLoaded()) {
        mainWindowObject_->unload();
        gui::Application::instance().setApplicationWindow(nullptr);
    }
    if (!savedAtClose_) {
        saveSettings();
    }
    gui::Application::instance().destroyHelp();
    quitRequests_.reset();
    return 0;
}

void QuarryApp::saveNow() {
    if (mainWindow_) {
        mainWindow_->storePositions();
    }
    saveSettings();
}

void QuarryApp::saveSettings() {
    // The window may be gone already: the system log is where a desktop program
    // says that the preferences are lost.
    if (SaveSettings(state_.profile, state_.settings) != 0) {
        posix::writeToStandardError("quarry: the preferences could not be saved to " +
                                    state_.profile.path().string() + "\n");
    }
}

} // namespace quarry
