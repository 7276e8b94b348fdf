#include "results/ResultsPage.h"

#include "platform/gui/ContainerView.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "results/FileActions.h"
#include "results/LaunchActions.h"
#include "results/ResultsContext.h"
#include "results/ResultsModel.h"
#include "settings/ProfileAccess.h"
#include "settings/WindowPosition.h"

#include <utility>

namespace quarry {

namespace {

constexpr int EditButton = 3054;
constexpr int RunButton = 3055;
constexpr int AllButton = 3037;
constexpr int NoneButton = 3056;
constexpr int HelpButton = 3057;

constexpr std::pair<int, int> ButtonLabels[] = {{EditButton, 1014},
                                                {RunButton, 1041},
                                                {AllButton, 1018},
                                                {NoneButton, 1019},
                                                {HelpButton, 1032}};

constexpr int ContainerTitleString = 1034;

/// Titles of the detail columns from the first on; the last column keeps its own.
constexpr int ColumnTitleStrings[] = {1035, 1036, 1037, 1038, 1039, 1087, 1103, 1040};

gui::ControlRef button(gui::WindowObject& window, int id) {
    return {window, id, gui::ButtonClass};
}

} // namespace

ResultsPage::ResultsPage(ProfileStore& profile, const AppSettings& settings)
    : profile_(profile), settings_(settings) {}

ResultsPage::~ResultsPage() = default;

void ResultsPage::initialised(gui::WindowObject& window) {
    window_ = &window;
    RestoreWindowPosition(profile_, window, profile_key::WNDResults);
    for (const auto& [id, stringId] : ButtonLabels) {
        button(window, id).setText(resources::stringText(stringId));
    }
    setUpContainer(window);
    layOut(window);
}

void ResultsPage::setUpContainer(gui::WindowObject& window) {
    gui::ControlRef container(window, Container, gui::ContainerClass);
    gui::ContainerView* view = container.container();
    if (view == nullptr) {
        return;
    }
    const resources::DialogTemplate* page = resources::findDialog(DialogId);
    const resources::ControlTemplate* containerTemplate =
        page != nullptr ? resources::findControl(*page, Container) : nullptr;
    model_ = new ResultsModel(containerTemplate != nullptr
                                  ? containerTemplate->columns
                                  : std::span<const resources::ColumnTemplate>{},
                              view);
    view->setModel(model_);
    QObject::connect(view, &gui::ContainerView::recordEntered, view,
                     [this](int /*row*/) { command(*window_, ids::menu::Run); });
    QObject::connect(view, &gui::ContainerView::contextMenuRequested, view,
                     [this](QPoint /*globalPos*/) { window_->popupMenu(ids::menu::ResultsPopup); });
    container.setText(resources::stringText(ContainerTitleString));
    int column = 0;
    for (const int stringId : ColumnTitleStrings) {
        const std::string_view title = resources::stringText(stringId);
        model_->setColumnTitle(
            column++, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    }
}

ResultsContext ResultsPage::context(gui::WindowObject& window) {
    gui::ControlRef container(window, Container, gui::ContainerClass);
    return ResultsContext{.page = window,
                          .mainWindow = window.owner(),
                          .model = *model_,
                          .container = *container.container(),
                          .settings = settings_};
}

void ResultsPage::command(gui::WindowObject& window, int id) {
    if (model_ == nullptr) {
        return;
    }
    switch (id) {
    case EditButton:
    case ids::menu::Edit:
        EditSelected(context(window));
        break;
    case RunButton:
    case ids::menu::Run:
        RunSelected(context(window));
        break;
    case ids::menu::Delete:
        DeleteSelected(context(window));
        break;
    case ids::menu::ChangeAttributes:
        ChangeSelectedAttributes(context(window));
        break;
    case ids::menu::OpenFolder:
        OpenSelectedFolders(context(window));
        break;
    case ids::menu::CommandLine:
        OpenSelectedCommandLines(context(window));
        break;
    default:
        break;
    }
}

void ResultsPage::layOut(gui::WindowObject& window) {
    auto edit = button(window, EditButton);
    gui::ControlRef container(window, Container, gui::ContainerClass);
    container.setWidth(window.clientWidth());
    container.setHeight(window.clientHeight() - edit.height() - 3 * edit.y());
}

void ResultsPage::sizeChanged(gui::WindowObject& window, int /*width*/, int /*height*/) {
    layOut(window);
}

void ResultsPage::activated(gui::WindowObject& window, bool active) {
    if (active) {
        button(window, EditButton).setFocus();
    }
}

void ResultsPage::destroyed(gui::WindowObject& window) {
    StoreWindowPosition(profile_, window, profile_key::WNDResults);
    model_ = nullptr;
    window_ = nullptr;
}

} // namespace quarry
