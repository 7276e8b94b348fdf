/*
 * GUI tests of the Results page, with a ResultsPage procedure attached to a WindowObject loaded
 * from the Results dialog template. The tests drive the page through commands, keys and mouse
 * events. LoadedPage bundles a temporary profile, the settings, the procedure and the shown
 * window, and its helpers add records, read names, select rows and wait for the background sort.
 * init gives each slot a fresh UnexpectedBoxes recorder, and cleanup fails the slot if any message
 * box was shown. The slots cover captions, layout, column widths, popup-menu states, sorting while
 * records arrive or vanish, selection, renaming, drag requests, the icon view and tall EA rows.
 */
#include "results/ResultsPage.h"

#include "platform/gui/ContainerView.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "results/ResultsContext.h"
#include "results/ResultsModel.h"
#include "settings/AppSettings.h"
#include "tests/settings/TempProfile.h"
#include "tests/settings/UnexpectedBoxes.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace quarry {

using namespace std::string_literals;
namespace menu = ids::menu;

namespace {

/// A loaded, shown Results page with a temporary profile.
struct LoadedPage {
    test::TempProfile profile;
    AppSettings settings;
    // Members are built in declaration order, so the profile and settings this takes must be
    // declared above it. The window is built from this procedure and so comes after it.
    ResultsPage procedure{profile.store(), settings};
    gui::WindowObject page{ids::results::Dialog, gui::WindowKind::Dialog, procedure};

    // Shows the page at a real size of 800×500, so the views lay out and the column-width checks
    // have a viewport to measure.
    LoadedPage() {
        page.loadAsPage();
        page.widget()->resize(800, 500);
        page.widget()->show();
    }
    ResultsModel& model() { return *procedure.model(); }
    // Looks the container's view up on every call instead of caching it.
    gui::ContainerView& container() {
        return *gui::ControlRef(page, ids::results::Container, gui::ContainerClass).container();
    }
    // Each name is placed under /data/, so the Name column shows the bare name that names()
    // returns.
    void add(std::initializer_list<std::string> names) {
        std::vector<ResultRecord> records;
        for (const std::string& name : names) {
            records.emplace_back("/data/" + name);
        }
        model().appendRecords(std::move(records));
    }
    QStringList names() {
        QStringList shown;
        for (int row = 0; row < model().rowCount(); ++row) {
            shown << model().data(model().index(row, 0)).toString();
        }
        return shown;
    }
    // Clears the selection first, so the given rows replace it; an empty list leaves nothing
    // selected.
    void select(std::initializer_list<int> rows) {
        container().selectNone();
        for (const int row : rows) {
            container().selectionModel()->select(
                model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Processes events for up to ten seconds until the background sort is over, and returns false
    // on timeout so the callers' QVERIFY fails.
    bool sortEnds() {
        return QTest::qWaitFor([this] { return !procedure.isSorting(); }, 10000);
    }
};

/// What the popup menu showed: item id → enabled, and whether Ascending was checked.
struct MenuLook {
    // Item id to enabled state, gathered from the menu and all its submenus.
    std::map<int, bool> enabled;
    bool ascendingChecked = false;
};

// Recurses into submenus. Actions whose data gives no id (0) are left out of the map, and a later
// action with an id already seen overwrites the earlier entry.
void readMenu(const QMenu& menu, MenuLook& look) {
    for (QAction* action : menu.actions()) {
        const int id = action->data().toInt();
        if (id != 0) {
            look.enabled[id] = action->isEnabled();
        }
        if (id == menu::SortAscending) {
            look.ascendingChecked = action->isChecked();
        }
        if (action->menu() != nullptr) {
            readMenu(*action->menu(), look);
        }
    }
}

/// Asks for the context menu as the right button would and reads it while it is open.
MenuLook popupLook(gui::ContainerView& container) {
    MenuLook look;
    // The zero-delay timer runs on the next pass of event processing, which happens while the menu
    // is open. It reads the menu, then closes it so that control comes back to the emit below.
    QTimer::singleShot(0, [&look] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            readMenu(*menu, look);
            menu->close();
        }
    });
    // Asks for the menu at the point (20, 40) inside the container, mapped to screen coordinates
    // as a right-click would give it.
    emit container.contextMenuRequested(container.mapToGlobal(QPoint(20, 40)));
    return look;
}

} // namespace

class ResultsPageTest : public QObject {
    Q_OBJECT

private slots:
    // Each slot gets a new recorder, so boxes shown by one slot are not counted against the next.
    void init() { boxes_.emplace(); }
    void cleanup() {
        // Any message box shown during the slot fails it here, and the failure lists the texts of
        // those boxes.
        QCOMPARE(boxes_->texts(), std::vector<std::string>{});
        boxes_.reset();
    }

    void setUpNamesButtonsTitleAndColumns() {
        test::TempProfile profile;
        const AppSettings settings;
        ResultsPage procedure(profile.store(), settings);
        gui::WindowObject page(ids::results::Dialog, gui::WindowKind::Dialog, procedure);
        QVERIFY(page.loadAsPage());

        // The ~ marks the mnemonic letter in each caption, as the control reports its text.
        const std::pair<int, std::string> buttons[] = {{ids::results::EditButton, "~Edit"},
                                                       {ids::results::RunButton, "~Run"},
                                                       {ids::results::AllButton, "A~ll"},
                                                       {ids::results::NoneButton, "~None"},
                                                       {ids::results::HelpButton, "~Help"}};
        for (const auto& [id, text] : buttons) {
            QCOMPARE(gui::ControlRef(page, id, gui::ButtonClass).text(), text);
        }
        gui::ControlRef container(page, ids::results::Container, gui::ContainerClass);
        QCOMPARE(container.text(), "Search Results"s);
        // The page opens in the Details view.
        QCOMPARE(container.containerView(), gui::ContainerViewMode::Details);

        QVERIFY(procedure.model() != nullptr);
        // The container's view works on the procedure's own model, not on a copy.
        QCOMPARE(container.container()->model(), procedure.model());
        QStringList titles;
        for (int column = 0; column < procedure.model()->columnCount(); ++column) {
            titles << procedure.model()->headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(titles, (QStringList{"Name", "Date", "Time", "Attributes", "Size", "EA Size",
                                      "EAs", "Full Path", "Text"}));
    }

    void containerFillsThePageAboveTheButtons() {
        test::TempProfile profile;
        const AppSettings settings;
        ResultsPage procedure(profile.store(), settings);
        gui::WindowObject page(ids::results::Dialog, gui::WindowKind::Dialog, procedure);
        QVERIFY(page.loadAsPage());
        // Two sizes check that the layout follows a resize and is not fixed at load time.
        for (const QSize size : {QSize(640, 400), QSize(1000, 700)}) {
            page.widget()->resize(size);
            page.widget()->show();
            QApplication::processEvents();
            gui::ControlRef container(page, ids::results::Container, gui::ContainerClass);
            gui::ControlRef edit(page, ids::results::EditButton, gui::ButtonClass);
            QCOMPARE(container.width(), size.width());
            // The container takes the full width and the height left after one button row and
            // three gaps, each as tall as the button's top offset. For example, a 400-high page
            // with a 25-high button at y = 5 leaves 400 − 25 − 15 = 360.
            QCOMPARE(container.height(), size.height() - edit.height() - 3 * edit.y());
            QVERIFY(container.y() >= edit.y() + edit.height());
        }
        // Unloading stores the page's window entry in the profile, which the read below then
        // finds.
        page.unload();
        QVERIFY(profile.store().read("QRY14", "WNDResults").has_value());
    }

    // Columns as wide as what they hold, Name as wide as most names but not the one
    // long one, Full Path what is left, a long excerpt only what the paths leave; a
    // width set by hand stays, through new searches and a resized window.
    void columnsFitTheirContentsAndFullPathTakesTheRest() {
        LoadedPage p;
        QTableView& table = *p.container().detailsView();
        QHeaderView& header = *table.horizontalHeader();
        const auto width = [&](ResultColumn column) {
            return header.sectionSize(static_cast<int>(column));
        };
        const auto needs = [&](int row, ResultColumn column) {
            return table.sizeHintForIndex(p.model().index(row, static_cast<int>(column))).width();
        };
        // The sum of all columns except Full Path, so Full Path's expected width is whatever the
        // viewport has left over.
        const auto othersThanFullPath = [&] {
            int sum = 0;
            for (int column = 0; column < header.count(); ++column) {
                sum += column == static_cast<int>(ResultColumn::FullPath)
                           ? 0
                           : header.sectionSize(column);
            }
            return sum;
        };
        // A single 120-character name at row 20, longer than the 20 report names, so Name should
        // fit the many and not this one.
        const std::string longName(120, 'n');
        std::vector<ResultRecord> records;
        for (int i = 0; i < 20; ++i) {
            records.emplace_back("/data/some/where/report-" + std::to_string(i) + ".txt");
        }
        records.emplace_back("/data/" + longName);
        // Thirteen digits in Size, which the Size column must still fit in full.
        records.back().size = 1234567890123;
        // Only the last record has a text excerpt, 80 characters long.
        records.back().setTextExcerpt(std::string(80, 'x'));
        p.model().appendRecords(std::move(records));
        QApplication::processEvents();

        QVERIFY(width(ResultColumn::Name) >= needs(0, ResultColumn::Name));
        // Name stays narrower than the long name at row 20 needs.
        QVERIFY(width(ResultColumn::Name) < needs(20, ResultColumn::Name));
        QVERIFY(width(ResultColumn::Size) >= needs(20, ResultColumn::Size));
        QVERIFY(width(ResultColumn::Date) >= needs(0, ResultColumn::Date));
        QCOMPARE(width(ResultColumn::FullPath), table.viewport()->width() - othersThanFullPath());
        QVERIFY(width(ResultColumn::FullPath) >= needs(0, ResultColumn::FullPath));
        // Text gets less than the long excerpt needs, but never less than its header's own size
        // hint.
        QVERIFY(width(ResultColumn::Text) < needs(20, ResultColumn::Text));
        QVERIFY(width(ResultColumn::Text) >=
                header.sectionSizeHint(static_cast<int>(ResultColumn::Text)));

        // The user widens Name by dragging its right border.
        QWidget* titles = header.viewport();
        // The x of the Name section's right border within the header viewport, one pixel inside it
        // so the press lands on the resize handle.
        const int border = header.sectionViewportPosition(0) + header.sectionSize(0) - 1;
        const int middle = header.height() / 2;
        QTest::mousePress(titles, Qt::LeftButton, {}, QPoint(border, middle));
        // Built by hand so that the move carries the held left button and drags the border 60
        // pixels to the right.
        QMouseEvent move(QEvent::MouseMove, QPointF(border + 60, middle),
                         titles->mapToGlobal(QPointF(border + 60, middle)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(titles, &move);
        QTest::mouseRelease(titles, Qt::LeftButton, {}, QPoint(border + 60, middle));
        const int chosen = width(ResultColumn::Name);
        // The width was set by hand, well past what the names need, so a later fit that kept it
        // could not happen by chance.
        QVERIFY(chosen > needs(0, ResultColumn::Name) + 30);
        QCOMPARE(width(ResultColumn::FullPath), table.viewport()->width() - othersThanFullPath());

        // A new search: the model is cleared and refilled, then the window is resized.
        p.model().clear();
        p.add({"a.txt", "b.txt"});
        p.page.widget()->resize(1000, 500);
        QApplication::processEvents();
        // The hand-set width survives both, and Full Path still takes what is left.
        QCOMPARE(width(ResultColumn::Name), chosen);
        QCOMPARE(width(ResultColumn::FullPath), table.viewport()->width() - othersThanFullPath());
    }

    // The first records come from the top of the tree; the longer names found deeper
    // down, later, widen Name all the same: at once while the results are in sight, and
    // when they are shown if they were not.
    void nameFitsTheNamesFoundLaterToo() {
        // Runs the same records with the page in sight, then with it hidden.
        for (const bool shown : {true, false}) {
            LoadedPage p;
            if (!shown) {
                p.page.widget()->hide();
            }
            const auto add = [&](int count, const std::string& name) {
                std::vector<ResultRecord> records;
                for (int i = 0; i < count; ++i) {
                    records.emplace_back("/top/" + name);
                }
                p.model().appendRecords(std::move(records));
            };
            // Rows 0–299 hold the short name and rows 300–999 the long one, so row 999 is one of
            // the long names that come later.
            add(300, "a.h");
            add(700, "a-much-longer-name-from-deeper-down.h");
            QTableView& table = *p.container().detailsView();
            const auto nameFitsTheLongOnes = [&] {
                return table.horizontalHeader()->sectionSize(0) >=
                       table.sizeHintForIndex(p.model().index(999, 0)).width();
            };
            // In sight, Name has already widened to the long names; hidden, it has not yet.
            QCOMPARE(nameFitsTheLongOnes(), shown);
            p.page.widget()->show();
            // Showing the page applies the widening that was put off.
            QVERIFY(nameFitsTheLongOnes());
        }
    }

    void popupMenuEnablesByTheSelection() {
        LoadedPage p;
        // With an empty model, Save Results As is disabled.
        QVERIFY(!popupLook(p.container()).enabled.at(menu::SaveResultsAs)); // nothing to save
        p.add({"a", "b", "c"});
        struct Case {
            std::initializer_list<int> rows;
            bool selectedObjects, rename, changeAttributes;
        };
        // No selection disables all three items; one row enables all three; two rows enable all
        // but Rename, which works on a single record.
        const Case cases[] = {
            {{}, false, false, false}, {{1}, true, true, true}, {{0, 2}, true, false, true}};
        for (const Case& c : cases) {
            p.select(c.rows);
            const MenuLook look = popupLook(p.container());
            QCOMPARE(look.enabled.at(menu::SelectedObjects), c.selectedObjects);
            QCOMPARE(look.enabled.at(menu::Rename), c.rename);
            QCOMPARE(look.enabled.at(menu::ChangeAttributes), c.changeAttributes);
            // View and Sort by are never disabled.
            QVERIFY(look.enabled.at(menu::ViewIcons) && look.enabled.at(menu::SortByText));
            QVERIFY(look.enabled.at(menu::SaveResultsAs));
            // Ascending starts checked on a fresh page.
            QVERIFY(look.ascendingChecked);
        }
        // The Ascending command toggles the direction, so once the sort is over the item shows
        // unchecked.
        p.page.sendCommand(menu::SortAscending);
        QVERIFY(p.sortEnds());
        QVERIFY(!popupLook(p.container()).ascendingChecked);
    }

    void ascendingOnAFreshPageSortsByNameDescending() {
        LoadedPage p;
        p.add({"b", "C", "a", "B"});
        // A fresh page is ascending, so the Ascending command below switches it to descending.
        QVERIFY(p.procedure.sortOrder().ascending());
        p.page.sendCommand(menu::SortAscending);
        QVERIFY(p.procedure.isSorting());
        // The page shows the wait cursor for as long as the background sort runs, and goes back to
        // the arrow when it ends.
        QCOMPARE(p.page.widget()->cursor().shape(), Qt::WaitCursor);
        QVERIFY(p.sortEnds());
        QCOMPARE(p.page.widget()->cursor().shape(), Qt::ArrowCursor);
        // Equal keys (b, B) keep their order.
        QCOMPARE(p.names(), (QStringList{"C", "b", "B", "a"}));
        // Choosing a new key sorts again at once, with the direction kept.
        p.page.sendCommand(menu::SortByText);
        QVERIFY(p.sortEnds());
        QCOMPARE(p.names(), (QStringList{"b", "a", "C", "B"}));
    }

    void recordsArrivingDuringASortStayAfterTheSortedOnes() {
        LoadedPage p;
        std::vector<ResultRecord> records;
        for (int i = 0; i < 2000; ++i) {
            // 7919 shares no factor with 2000, so i × 7919 mod 2000 visits each of 0 to 1999 once:
            // 2000 distinct names in a scrambled order.
            records.emplace_back("/data/" + std::to_string((i * 7919) % 2000));
        }
        p.model().appendRecords(std::move(records));
        p.select({5});
        // The selected record's name, to check below that the selection follows the record and not
        // the row number.
        const QString selectedName = p.names().at(5);
        p.page.sendCommand(menu::SortByName);
        // A search still going: its records come before the sort's end is handled.
        p.add({"late-2", "late-1"});
        QVERIFY(p.sortEnds());
        const QStringList names = p.names();
        QCOMPARE(names.size(), 2002);
        // The names are all digits, so a plain string sort gives the order the page's name sort is
        // expected to match.
        QStringList sorted = names.mid(0, 2000);
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(names.mid(0, 2000), sorted);
        QCOMPARE(names.mid(2000), (QStringList{"late-2", "late-1"}));
        // Exactly one row stays selected, and it holds the same record as before.
        QCOMPARE(SelectedRows(p.container()).size(), std::size_t{1});
        QCOMPARE(names.at(SelectedRows(p.container()).front()), selectedName);

        // A record removed under a running sort: it sorts again over what is left.
        p.page.sendCommand(menu::SortAscending);
        p.model().removeRecord(0);
        QVERIFY(p.sortEnds());
        QCOMPARE(p.model().rowCount(), 2001);
        const QStringList after = p.names();
        // What is left is sorted again, in descending order.
        QVERIFY(std::is_sorted(after.begin(), after.end(), std::greater<>()));

        // A search that clears the container drops the sort: new records keep their order.
        p.page.sendCommand(menu::SortAscending);
        // Clearing during a sort drops it, so the records added afterwards keep the order they
        // came in.
        p.model().clear();
        p.add({"z", "y"});
        QVERIFY(p.sortEnds());
        QCOMPARE(p.names(), (QStringList{"z", "y"}));
    }

    void allAndNoneSelectAsOneRange() {
        LoadedPage p;
        // 100000 identical records, enough that selecting row by row would show up.
        std::vector<ResultRecord> records(100000, ResultRecord("/data/f"));
        p.model().appendRecords(std::move(records));
        p.page.sendCommand(ids::results::AllButton);
        // All selects one range over every row, not one range per row.
        QCOMPARE(p.container().selectionModel()->selection().size(), 1);
        QCOMPARE(SelectedRows(p.container()).size(), std::size_t{100000});
        // firstSelected gives the lowest selected row, or −1 when nothing is selected.
        QCOMPARE(p.container().firstSelected(), 0);
        p.page.sendCommand(ids::results::NoneButton);
        QVERIFY(SelectedRows(p.container()).empty());
        QCOMPARE(p.container().firstSelected(), -1);
        p.page.sendCommand(ids::results::NoneButton); // nothing selected: nothing changes
        // A None with nothing selected leaves the cursor as an arrow.
        QCOMPARE(p.page.widget()->cursor().shape(), Qt::ArrowCursor);
    }

    void deleteIsIgnoredWhileANameIsEdited() {
        LoadedPage p;
        p.add({"a", "b"});
        p.page.sendCommand(menu::Rename); // nothing selected: no editor
        QVERIFY(!p.procedure.isEditing());
        p.select({0, 1});
        p.page.sendCommand(menu::Rename); // two selected: no editor
        QVERIFY(!p.procedure.isEditing());
        p.select({1});
        p.page.sendCommand(menu::Rename);
        QVERIFY(p.procedure.isEditing());
        // The rename editor is a QLineEdit child of the view that is shown.
        auto* editor = p.container().currentView()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        // Delete in the editor and Delete on the page both leave the editor open and both records
        // in place.
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(p.page.widget(), Qt::Key_Delete);
        QVERIFY(p.procedure.isEditing());
        QCOMPARE(p.model().rowCount(), 2);
        QTest::keyClick(editor, Qt::Key_Escape);
        // Escape closes the editor through the event loop, so the test waits for editing to end.
        QVERIFY(QTest::qWaitFor([&p] { return !p.procedure.isEditing(); }));
        QCOMPARE(p.names(), (QStringList{"a", "b"}));
    }

    void f2EditsTheOneSelectedRecordNotTheFocusedOne() {
        LoadedPage p;
        p.add({"a", "b", "c"});
        QAbstractItemView* view = p.container().currentView();
        view->setFocus();
        const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
            // Clicks the middle of the row's Time cell (column 2).
            QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                              view->visualRect(p.model().index(row, 2)).center());
        };
        // The focus ends on c, which Ctrl+clicked twice is not selected; a is.
        click(0, {});
        click(2, Qt::ControlModifier);
        click(2, Qt::ControlModifier);
        // The current row is 2 while the only selected row is 0, so F2 has two candidates to
        // choose from.
        QCOMPARE(view->currentIndex().row(), 2);
        QCOMPARE(SelectedRows(p.container()), std::vector<int>{0});
        QTest::keyClick(view, Qt::Key_F2);
        QVERIFY(p.procedure.isEditing());
        auto* editor = view->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QStringLiteral("a"));
        // A second F2 inside the editor neither replaces the editor nor moves it.
        QTest::keyClick(editor, Qt::Key_F2); // the editor stays on a
        QCOMPARE(view->findChild<QLineEdit*>(), editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        // The editor goes away through the event loop, so the test waits for it.
        QVERIFY(QTest::qWaitFor([view] { return view->findChild<QLineEdit*>() == nullptr; }));
        QVERIFY(!p.procedure.isEditing());

        // Two selected, or none: F2 does nothing, wherever on the page it is pressed.
        for (const std::initializer_list<int> rows : {std::initializer_list<int>{0, 1}, {}}) {
            p.select(rows);
            QTest::keyClick(view, Qt::Key_F2);
            QTest::keyClick(p.page.widget(), Qt::Key_F2);
            QVERIFY(!p.procedure.isEditing());
        }
        // From a button of the page, it renames the one selected record too.
        p.select({1});
        // The page's Edit button, used here only as a focused widget that is not the view.
        QWidget* edit =
            gui::ControlRef(p.page, ids::results::EditButton, gui::ButtonClass).widget();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F2);
        QVERIFY(p.procedure.isEditing());
        editor = view->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QStringLiteral("b"));
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    void pressAndMoveOnARecordAsksForADragInsteadOfStartingOne() {
        LoadedPage p;
        // Files that exist: the drag itself reports missing ones.
        QTemporaryDir dir;
        std::vector<ResultRecord> records;
        for (const char* name : {"a", "b"}) {
            const std::string path = dir.filePath(name).toStdString();
            // Creates an empty file; the temporary QFile closes it at the end of the statement.
            QFile(QString::fromStdString(path)).open(QIODevice::WriteOnly);
            records.emplace_back(path);
        }
        p.model().appendRecords(std::move(records));
        p.select({1});
        QAbstractItemView* view = p.container().currentView();
        // Records each dragRequested signal and its arguments.
        QSignalSpy drags(&p.container(), &gui::ContainerView::dragRequested);
        const QPoint at = view->visualRect(p.model().index(1, 0)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        // Four moves of 10 pixels each with the left button held, 40 pixels diagonally in all.
        for (int step = 1; step <= 4; ++step) {
            QMouseEvent move(QEvent::MouseMove, at + QPoint(10 * step, 10 * step),
                             view->viewport()->mapToGlobal(at + QPoint(10 * step, 10 * step)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
        }
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at + QPoint(40, 40));
        // A single request, carrying row 1 as its first argument.
        QCOMPARE(drags.size(), 1);
        QCOMPARE(drags.front().front().toInt(), 1);
    }

    void iconViewTakesTheModelOnlyWhileShown() {
        LoadedPage p;
        p.add({"a", "b", "c"});
        p.select({2});
        // While Details is shown, the icon view holds no model.
        QCOMPARE(p.container().iconsView()->model(), nullptr);
        p.page.sendCommand(menu::ViewIcons);
        QCOMPARE(
            gui::ControlRef(p.page, ids::results::Container, gui::ContainerClass).containerView(),
            gui::ContainerViewMode::Icons);
        // Once Icons is shown, the icon view holds the page's model.
        QCOMPARE(p.container().iconsView()->model(), &p.model());
        // One selection for both views.
        QCOMPARE(p.container().iconsView()->selectionModel(), p.container().selectionModel());
        QCOMPARE(p.container().firstSelected(), 2);
        p.page.sendCommand(menu::ViewDetails);
        // Back in Details, the icon view lets go of the model, and the shared selection keeps row
        // 2.
        QCOMPARE(p.container().iconsView()->model(), nullptr);
        QCOMPARE(p.container().firstSelected(), 2);
    }

    void rowsWithSeveralEaNamesGrowToShowThemAll() {
        LoadedPage p;
        // Three equal records; only the middle one gets three EA names and an EA size.
        std::vector<ResultRecord> records(3, ResultRecord("/data/f"));
        records[1].setEaNames({".SUBJECT", ".TYPE", ".LONGNAME"});
        records[1].eaSize = 60;
        p.model().appendRecords(std::move(records));
        const QTableView* table = p.container().detailsView();
        QCOMPARE(table->rowHeight(0), table->rowHeight(2));
        // The two extra EA lines make the middle row at least two font lines taller than the
        // others.
        QVERIFY(table->rowHeight(1) >= table->rowHeight(0) + 2 * table->fontMetrics().height());
        // The tall row goes where its record goes.
        p.page.sendCommand(menu::SortByEaSize);
        p.page.sendCommand(menu::SortAscending);
        QVERIFY(p.sortEnds());
        // A line count of 3 confirms that the EA record is now at row 0.
        QCOMPARE(p.model().lineCount(0), 3);
        // Row 0 is now the tall one, so the row heights moved with the record.
        QVERIFY(table->rowHeight(0) > table->rowHeight(1));
    }

private:
    // Held in an optional so that init and cleanup can make and drop one recorder for each slot.
    std::optional<test::UnexpectedBoxes> boxes_;
};

} // namespace quarry

// QTEST_MAIN builds the QApplication that the widgets need and runs each private slot, with init
// and cleanup around each one.
QTEST_MAIN(quarry::ResultsPageTest)
#include "ResultsPageTest.moc"
