/*
 * Runs the Results page: initialised() restores the window position, labels the buttons, builds a
 * ResultsModel from the container's dialog template and wires the container's signals and a key
 * filter to the page's handlers. Buttons, menu items and keys all arrive in command(), which
 * either re-sorts through sorter_ or hands a ResultsContext to the free action functions. A search
 * is bracketed by searchStarted() and searchEnded(), which lock and unlock the record controls
 * while appendFound() feeds records in. model_ and window_ are null before initialised() and after
 * destroyed(), which is why several entry points test them first.
 */
#include "results/ResultsPage.h"

#include "engine/RunTexts.h"
#include "platform/gui/ContainerView.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/FromUtf8.h"
#include "platform/gui/MenuStates.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "results/BusyPointer.h"
#include "results/DetailColumnWidths.h"
#include "results/FileActions.h"
#include "results/LaunchActions.h"
#include "results/PageEventFilter.h"
#include "results/ResultsContext.h"
#include "results/ResultsModel.h"
#include "results/SaveResultsDialog.h"
#include "settings/ProfileAccess.h"
#include "settings/WindowPosition.h"

#include <optional>
#include <set>
#include <utility>

#include <QItemSelectionModel>
#include <QListView>
#include <QTableView>
#include <QWidget>

namespace quarry {

namespace {

namespace rid = ids::results;
namespace menu = ids::menu;

// Each button id paired with the string that labels it; initialised() sets these texts once.
constexpr std::pair<int, int> ButtonLabels[] = {{rid::EditButton, string_id::Edit},
                                                {rid::RunButton, string_id::Run},
                                                {rid::AllButton, string_id::SelectAll},
                                                {rid::NoneButton, string_id::SelectNone},
                                                {rid::HelpButton, string_id::Help}};

/// The buttons a search locks: they act on records.
constexpr int RecordButtons[] = {rid::EditButton, rid::RunButton, rid::AllButton, rid::NoneButton};

/// Titles of the detail columns from the first on; the last column keeps its own.
constexpr int ColumnTitleStrings[] = {string_id::NameColumn, string_id::DateColumn,
                                      string_id::TimeColumn, string_id::AttributesColumn,
                                      string_id::SizeColumn, string_id::EaSizeColumn,
                                      string_id::EasColumn,  string_id::FullPathColumn};

// A fresh reference to a control is built on every call rather than kept, so it always reflects
// the window it is given.
gui::ControlRef button(gui::WindowObject& window, int id) {
    return {window, id, gui::ButtonClass};
}

gui::ControlRef container(gui::WindowObject& window) {
    return {window, rid::Container, gui::ContainerClass};
}

/// How many records are selected, counted no further than two.
int selectedUpToTwo(const gui::ContainerView& container) {
    const QItemSelectionModel* selection = container.selectionModel();
    if (selection == nullptr) {
        return 0;
    }
    std::set<int> rows;
    for (const QItemSelectionRange& range : selection->selection()) {
        if (range.height() > 1) {
            return 2;
        }
        rows.insert(range.top());
        if (rows.size() > 1) {
            return 2;
        }
    }
    return static_cast<int>(rows.size());
}

} // namespace

ResultsPage::ResultsPage(ProfileStore& profile, const AppSettings& settings)
    : profile_(profile), settings_(settings) {}

ResultsPage::~ResultsPage() = default;

// window_ is kept for the calls that receive no window (showTitle, searchEnded,
// setRecordControlsEnabled). The container is set up before layOut() because layOut() sizes it.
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
    gui::ControlRef results = container(window);
    gui::ContainerView* view = results.container();
    if (view == nullptr) {
        return;
    }
    // The columns come from the container control of the page's dialog template; if the dialog or
    // the control is missing, the model gets an empty column list.
    const resources::DialogTemplate* page = resources::findDialog(rid::Dialog);
    const resources::ControlTemplate* containerTemplate =
        page != nullptr ? resources::findControl(*page, rid::Container) : nullptr;
    // Parented to the view, so the view frees it; the page keeps only a raw pointer, which
    // destroyed() clears.
    model_ = new ResultsModel(containerTemplate != nullptr
                                  ? containerTemplate->columns
                                  : std::span<const resources::ColumnTemplate>{},
                              view);
    view->setModel(model_);
    results.setText(resources::stringText(string_id::SearchResults));
    // Columns 0 to 7 get titles from ColumnTitleStrings in order; any later column keeps the title
    // from its template. With no columns, setColumnTitle() returns false each time and nothing
    // changes.
    int column = 0;
    for (const int stringId : ColumnTitleStrings) {
        model_->setColumnTitle(column++, gui::fromUtf8(resources::stringText(stringId)));
    }
    new DetailColumnWidths(*view->detailsView()); // owned by the view
    connectContainer(window);
}

// Every connection uses the view as its context, so it ends when the view is destroyed. The
// lambdas hold `window` by reference and rely on it living as long as the view. Entering a record
// acts as the Run command.
void ResultsPage::connectContainer(gui::WindowObject& window) {
    gui::ContainerView* view = container(window).container();
    QObject::connect(view, &gui::ContainerView::recordEntered, view,
                     [this, &window](int /*row*/) { command(window, menu::Run); });
    QObject::connect(view, &gui::ContainerView::contextMenuRequested, view,
                     [this, &window](QPoint at) { showPopup(window, at); });
    QObject::connect(view, &gui::ContainerView::dragRequested, view,
                     [this, &window](int row) { DragOut(context(window), row); });
    // editing_ stays true until editEnded(), and while it is true delete, rename and save do
    // nothing.
    QObject::connect(view, &gui::ContainerView::editStarted, view,
                     [this](int /*row*/) { editing_ = true; });
    QObject::connect(view, &gui::ContainerView::editEnded, view,
                     [this, &window](int row, const QString& text, bool committed) {
                         editEnded(window, row, text, committed);
                     });
    // Row heights are fitted both when rows arrive and when a record is replaced, with different
    // rules for each.
    QObject::connect(model_, &QAbstractItemModel::rowsInserted, view,
                     [this, &window](const QModelIndex& /*parent*/, int first, int last) {
                         fitRows(window, first, last, RowUpdate::Inserted);
                     });
    QObject::connect(model_, &QAbstractItemModel::dataChanged, view,
                     [this, &window](const QModelIndex& from, const QModelIndex& to) {
                         fitRows(window, from.row(), to.row(), RowUpdate::Changed);
                     });
    // The filter sits on the page widget and is also told to watch both views, so delete, rename
    // and the middle double click reach the page from either view.
    auto* keys = new PageEventFilter(*window.widget(),
                                     {.deletePressed = [this, &window] { deletePressed(window); },
                                      .renamePressed = [this, &window] { renameSelected(window); },
                                      .middleDoubleClicked =
                                          [this, &window] {
                                              if (model_ != nullptr) {
                                                  OpenSelectedCommandLines(context(window));
                                              }
                                          }});
    // The views would rename the record that has the focus, selected or not.
    keys->watch(*view->detailsView());
    keys->watch(*view->iconsView());
}

// An inserted row with one line is skipped because it already has the default height. A changed
// row is always set: a row that held three EA names and now holds one is set back to 1 line.
void ResultsPage::fitRows(gui::WindowObject& window, int first, int last, RowUpdate update) {
    gui::ContainerView* view = container(window).container();
    for (int row = first; row <= last; ++row) {
        // New rows are one line high; only those with several EA names need more.
        const int lines = model_->lineCount(row);
        if (lines > 1 || update == RowUpdate::Changed) {
            view->setRowLines(row, lines);
        }
    }
}

// Dereferences model_ and the container view, so every caller must know the model exists.
ResultsContext ResultsPage::context(gui::WindowObject& window) {
    gui::ControlRef results = container(window);
    return ResultsContext{.page = window,
                          .mainWindow = window.owner(),
                          .model = *model_,
                          .container = *results.container(),
                          .settings = settings_};
}

// Sort-column commands are tried first: the column is set on the sorter's order and a sort starts.
// Buttons and their menu counterparts share a case; unknown ids are ignored.
void ResultsPage::command(gui::WindowObject& window, int id) {
    if (model_ == nullptr) {
        return;
    }
    if (const auto column = SortOrder::columnOfCommand(id)) {
        sorter_.order().setColumn(*column);
        sort(window);
        return;
    }
    gui::ControlRef results = container(window);
    switch (id) {
    case rid::EditButton:
    case menu::Edit:
        EditSelected(context(window));
        break;
    case rid::RunButton:
    case menu::Run:
        RunSelected(context(window));
        break;
    case rid::AllButton:
        select(window, Selection::All);
        break;
    case rid::NoneButton:
        select(window, Selection::Nothing);
        break;
    case menu::ViewIcons:
        results.setContainerView(gui::ContainerViewMode::Icons);
        break;
    case menu::ViewDetails:
        results.setContainerView(gui::ContainerViewMode::Details);
        break;
    // Flips the direction of the current order, then sorts again by the same column.
    case menu::SortAscending:
        sorter_.order().toggleAscending();
        sort(window);
        break;
    case menu::Delete:
        deletePressed(window);
        break;
    case menu::Rename:
        renameSelected(window);
        break;
    case menu::ChangeAttributes:
        ChangeSelectedAttributes(context(window));
        break;
    case menu::OpenFolder:
        OpenSelectedFolders(context(window));
        break;
    case menu::CommandLine:
        OpenSelectedCommandLines(context(window));
        break;
    case menu::SaveResultsAs:
        saveResults(window);
        break;
    case menu::CopyPaths:
        CopySelectedPaths(context(window));
        break;
    default:
        break;
    }
}

void ResultsPage::sort(gui::WindowObject& window) {
    sorter_.sort(window, *model_);
}

// The sorter is offered the finished thread first; only when it does not claim it does the saver
// get it. The saver ignores thread 0 and any id that is not its own.
void ResultsPage::threadEnded(gui::WindowObject& window, gui::ThreadId thread, int exitCode) {
    if (model_ != nullptr && !sorter_.threadEnded(window, *model_, thread)) {
        saver_.threadEnded(window, thread, exitCode);
    }
}

void ResultsPage::select(gui::WindowObject& window, Selection selection) {
    // The busy pointer stays up until this scope ends, covering the whole select-all or
    // select-none.
    const BusyPointer busy(window);
    gui::ContainerView* view = container(window).container();
    if (selection == Selection::All) {
        view->selectAll();
    } else {
        view->selectNone();
    }
}

// Rename needs exactly one selected record, while the selection items and Change Attributes need
// at least one. Save needs rows and no save in progress, and the ascending check mirrors the
// current order.
void ResultsPage::showPopup(gui::WindowObject& window, QPoint globalPosition) {
    const gui::ContainerView* view = container(window).container();
    const int selected = selectedUpToTwo(*view);
    gui::MenuStates states;
    states.setChecked(menu::SortAscending, sorter_.order().ascending());
    states.setEnabled(menu::SelectedObjects, selected > 0);
    states.setEnabled(menu::ChangeAttributes, selected > 0);
    states.setEnabled(menu::Rename, selected == 1);
    states.setEnabled(menu::SaveResultsAs, model_->rowCount() > 0 && !saver_.isSaving());
    window.popupMenu(menu::ResultsPopup, states, globalPosition);
}

// Editing starts only if no editor is open, the view is not locked by a search, and exactly one
// record is selected.
void ResultsPage::renameSelected(gui::WindowObject& window) {
    gui::ContainerView* view = container(window).container();
    if (!editing_ && view->isEnabled() && selectedUpToTwo(*view) == 1) {
        view->editRecord(view->firstSelected());
    }
}

void ResultsPage::saveResults(gui::WindowObject& window) {
    // The dialog would take the focus from an open editor, and so rename its record.
    if (editing_ || saver_.isSaving() || model_->rowCount() == 0) {
        return;
    }
    // No target means the dialog was dismissed, and nothing is saved.
    const std::optional<SaveTarget> target = SaveResultsDialog::ask(window);
    if (!target) {
        return;
    }
    saver_.save(window, *model_, target->path, target->format,
                [this, &window](std::string_view text) {
                    if (model_ != nullptr) {
                        ShowOnAllStatusLines(context(window), text);
                    }
                });
}

void ResultsPage::editEnded(gui::WindowObject& window, int row, const QString& text,
                            bool committed) {
    // Cleared before any check, so every end of an edit, committed or not, lets delete, rename and
    // save work again.
    editing_ = false;
    // The row is checked against the current row count because the edit may end on a row that no
    // longer exists.
    if (!committed || row < 0 || row >= model_->rowCount()) {
        return;
    }
    // A name that is not UTF-8 is shown with marks; the unchanged text would rename the
    // file to those marks.
    if (text == model_->data(model_->index(row, 0)).toString()) {
        return;
    }
    // The view passed on points into `name`, which stays alive until RenameRecord() returns.
    const QByteArray name = text.toUtf8();
    RenameRecord(context(window), row, std::string_view(name.constData(), name.size()));
}

void ResultsPage::deletePressed(gui::WindowObject& window) {
    if (model_ != nullptr && !editing_) {
        DeleteSelected(context(window));
    }
}

// The title starts at a count of zero, and the record controls stay locked until searchEnded().
void ResultsPage::searchStarted() {
    if (model_ != nullptr) {
        model_->clear();
    }
    showTitle(titleText(0));
    setRecordControlsEnabled(false);
}

void ResultsPage::appendFound(std::span<ResultRecord> records) {
    if (model_ != nullptr) {
        model_->appendRecords(records);
    }
}

void ResultsPage::showTitle(std::string_view title) {
    if (window_ != nullptr) {
        container(*window_).setText(title);
    }
}

// Focus goes to Edit only when files were found, so a search with no matches leaves the focus
// where it was.
void ResultsPage::searchEnded(std::int32_t filesFound) {
    setRecordControlsEnabled(true);
    if (window_ != nullptr && filesFound > 0) {
        button(*window_, rid::EditButton).setFocus();
    }
}

// RecordButtons leaves out Help, so Help stays usable during a search.
void ResultsPage::setRecordControlsEnabled(bool enabled) {
    if (window_ == nullptr) {
        return;
    }
    container(*window_).setEnabled(enabled);
    for (const int id : RecordButtons) {
        button(*window_, id).setEnabled(enabled);
    }
}

// The container takes the full client width; its height leaves room for the button row below it.
// With a client height of 400, a button height of 25 and an Edit y of 8, it gets 400 - 25 - 24 =
// 351.
void ResultsPage::layOut(gui::WindowObject& window) {
    auto edit = button(window, rid::EditButton);
    gui::ControlRef results = container(window);
    results.setWidth(window.clientWidth());
    results.setHeight(window.clientHeight() - edit.height() - 3 * edit.y());
}

void ResultsPage::sizeChanged(gui::WindowObject& window, int /*width*/, int /*height*/) {
    layOut(window);
}

void ResultsPage::activated(gui::WindowObject& window, bool active) {
    if (active) {
        button(window, rid::EditButton).setFocus();
    }
}

// The sorter and saver are abandoned before model_ is cleared; the saver tells its worker to stop.
// The model is not freed here, since the view owns it. Clearing the pointers makes later search
// calls skip the page.
void ResultsPage::destroyed(gui::WindowObject& window) {
    sorter_.abandon();
    saver_.abandon();
    StoreWindowPosition(profile_, window, profile_key::WNDResults);
    model_ = nullptr;
    window_ = nullptr;
    editing_ = false;
}

} // namespace quarry
