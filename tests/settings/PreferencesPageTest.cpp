/*
 * Drives the Preferences page through its real widgets and checks that each control shows its
 * setting, changes it on the spot, and that the page's position reaches the profile when the page
 * unloads. LoadedPreferences joins one profile, one settings value, the page procedure and its
 * window. Each slot gets a fresh UnexpectedBoxes in init, and cleanup fails the slot if any
 * message box was shown. Settings are written only when the page goes or SaveSettings is called,
 * never by a click.
 */
#include "settings/PreferencesPage.h"

#include "platform/gui/ControlRef.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "settings/AppSettings.h"
#include "settings/SettingsPersistence.h"
#include "tests/settings/TempProfile.h"
#include "tests/settings/UnexpectedBoxes.h"
#include "tests/support/LayoutChecks.h"

#include <memory>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace quarry {

using namespace std::string_literals;
namespace pid = ids::preferences;

/// One Preferences page loaded on its own over a set of settings.
struct LoadedPreferences {
    // Members are built in declaration order, so profile exists before procedure takes
    // profile.store(), and procedure exists before page is built over it.
    explicit LoadedPreferences(AppSettings initial)
        : settings(std::move(initial)),
          procedure(settings, profile.store(), [this] { ++dateStyleApplied; }),
          page(ids::preferences::Dialog, gui::WindowKind::Dialog, procedure) {
        page.loadAsPage();
    }

    gui::ControlRef button(int id) { return {page, id, gui::ButtonClass}; }
    gui::ControlRef field(int id) { return {page, id, gui::EntryFieldClass}; }
    // Goes through the Qt button's own click, so the page reacts as it would to a user.
    void click(int id) { qobject_cast<QAbstractButton*>(page.controlWidget(id))->click(); }

    test::TempProfile profile;
    AppSettings settings;
    int dateStyleApplied = 0;
    PreferencesPage procedure;
    gui::WindowObject page;
};

class PreferencesPageTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh box recorder for every slot keeps one slot's boxes out of the next slot's check.
    void init() { boxes_.emplace(); }
    void cleanup() {
        // Drops any file dialog presenter a slot installed before checking that no message box
        // text was recorded.
        gui::setFileDialogPresenter({});
        QCOMPARE(boxes_->texts(), std::vector<std::string>{});
        boxes_.reset();
    }

    void showsTheSettingsUnderTheirLabels() {
        AppSettings settings = DefaultSettings("gedit");
        settings.DontAskMe = 1;
        settings.SkipCDDrvs = 1;
        settings.EditorPrefix = "-p";
        settings.EditorSuffix = "+s";
        settings.EditorPrefixPerFile = 1;
        settings.DateStyle = 1;
        settings.ThreadPriority = 0;
        LoadedPreferences p(settings);
        QVERIFY(p.page.isLoaded());

        // ThreadPriority 0 checks IdleTime only, and DateStyle 1 checks MonthFirst only; AllDrives
        // and SkipNetwork stay checked from the defaults.
        const std::pair<int, int> checks[] = {
            {pid::DontAskBox, 1},         {pid::AllDrivesBox, 1},     {pid::SkipCdBox, 1},
            {pid::SkipNetworkBox, 1},     {pid::MultipleFilesBox, 0}, {pid::PrefixPerFileBox, 1},
            {pid::SuffixPerFileBox, 0},   {pid::IdleTimeButton, 1},   {pid::RegularButton, 0},
            {pid::TimeCriticalButton, 0}, {pid::DayFirstButton, 0},   {pid::MonthFirstButton, 1}};
        for (const auto& [id, state] : checks) {
            QVERIFY2(p.button(id).checkState() == state, std::to_string(id).c_str());
        }
        QCOMPARE(p.field(pid::EditorField).text(), "gedit"s);
        QCOMPARE(p.field(pid::PrefixField).text(), "-p"s);
        QCOMPARE(p.field(pid::SuffixField).text(), "+s"s);
        // Both per-file boxes are disabled because EditorMultiFile is 0, even though PrefixPerFile
        // is checked.
        QVERIFY(!p.button(pid::PrefixPerFileBox).isEnabled());
        QVERIFY(!p.button(pid::SuffixPerFileBox).isEnabled());
        QCOMPARE(p.button(pid::AllDrivesBox).text(), "~All Drives selected after Start"s);
        QCOMPARE(p.button(pid::DontAskBox).text(), "D~on't ask me trivia"s);
        QCOMPARE(gui::ControlRef(p.page, pid::PriorityHeading, gui::StaticClass).text(),
                 "Search Thread Priority:"s);
        QCOMPARE(p.settings.EditorPrefix, "-p"s); // showing a value keeps it
    }

    void growsFromItsTopLeftCornerWithItsTextsWhole() {
        LoadedPreferences p(DefaultSettings("gedit"));
        // The same layout checks run before and after controlsMovedFromTopLeft, so the page must
        // keep every text whole in both states.
        QVERIFY2(test::layoutFaults(p.page).empty(),
                 test::joinedLines(test::layoutFaults(p.page)).c_str());
        const std::vector<std::string> moved = test::controlsMovedFromTopLeft(p.page);
        QVERIFY2(moved.empty(), test::joinedLines(moved).c_str());
        QVERIFY2(test::layoutFaults(p.page).empty(),
                 test::joinedLines(test::layoutFaults(p.page)).c_str());
        p.page.widget()->hide();
    }

    void checkBoxesChangeTheirSettingAtOnce() {
        LoadedPreferences p(DefaultSettings("gedit"));
        // Each entry pairs a box with the int16 field it drives, so one loop can click each box
        // and read back its field.
        const std::pair<int, std::int16_t AppSettings::*> boxes[] = {
            {pid::DontAskBox, &AppSettings::DontAskMe},
            {pid::AllDrivesBox, &AppSettings::AllDrvsOnInit},
            {pid::SkipCdBox, &AppSettings::SkipCDDrvs},
            {pid::SkipNetworkBox, &AppSettings::SkipNetDrvs},
            {pid::MultipleFilesBox, &AppSettings::EditorMultiFile}};
        for (const auto& [id, field] : boxes) {
            const std::int16_t before = p.settings.*field;
            p.click(id);
            // A click flips the field: AllDrvsOnInit starts at 1 and becomes 0, DontAskMe starts
            // at 0 and becomes 1.
            QCOMPARE(p.settings.*field, static_cast<std::int16_t>(1 - before));
        }
        // The profile is written at program end only.
        QVERIFY(!std::filesystem::exists(p.profile.store().path()));
    }

    // The per-file boxes are enabled only while MultipleFiles is checked; unchecking it disables
    // them but keeps both their check states and their settings.
    void uncheckingMultipleFilesKeepsThePerFileStates() {
        AppSettings settings = DefaultSettings("gedit");
        settings.EditorMultiFile = 1;
        settings.EditorPrefixPerFile = 1;
        LoadedPreferences p(settings);
        QVERIFY(p.button(pid::PrefixPerFileBox).isEnabled());
        p.click(pid::SuffixPerFileBox);
        QCOMPARE(p.settings.EditorSuffixPerFile, 1);

        p.click(pid::MultipleFilesBox);
        QCOMPARE(p.settings.EditorMultiFile, 0);
        QVERIFY(!p.button(pid::PrefixPerFileBox).isEnabled());
        QVERIFY(!p.button(pid::SuffixPerFileBox).isEnabled());
        QCOMPARE(p.button(pid::PrefixPerFileBox).checkState(), 1);
        QCOMPARE(p.button(pid::SuffixPerFileBox).checkState(), 1);
        QCOMPARE(p.settings.EditorPrefixPerFile, 1);
        QCOMPARE(p.settings.EditorSuffixPerFile, 1);

        p.click(pid::MultipleFilesBox);
        QVERIFY(p.button(pid::PrefixPerFileBox).isEnabled());
        QVERIFY(p.button(pid::SuffixPerFileBox).isEnabled());
    }

    void entryFieldsFollowEveryKeystroke() {
        LoadedPreferences p(DefaultSettings("gedit"));
        // keyClicks needs the QLineEdit itself, so the cast must succeed before typing.
        auto* editor = qobject_cast<QLineEdit*>(p.page.controlWidget(pid::EditorField));
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, " -w");
        QCOMPARE(p.settings.Editor, "gedit -w"s);
        editor->clear();
        QCOMPARE(p.settings.Editor, ""s); // kept as it is until the next start
        // 300 characters are typed but only 255 reach the setting.
        QTest::keyClicks(editor, QString(300, QLatin1Char('x')));
        QCOMPARE(p.settings.Editor.size(), std::size_t{255});
        QTest::keyClicks(p.page.controlWidget(pid::SuffixField), "%s");
        QCOMPARE(p.settings.EditorSuffix, "%s"s);
    }

    // The presenter records each request and returns answer; an empty answer stands for a
    // cancelled dialog.
    void browseTakesThePickedFileOnly() {
        LoadedPreferences p(DefaultSettings("gedit"));
        std::vector<gui::FileDialogRequest> requests;
        std::string answer;
        gui::setFileDialogPresenter([&](const gui::FileDialogRequest& request) {
            requests.push_back(request);
            return answer;
        });
        p.field(pid::EditorField).setText("typed");
        // With answer still empty, the typed editor stays in both the field and the setting.
        p.click(pid::BrowseButton); // cancelled
        QCOMPARE(p.settings.Editor, "typed"s);
        QCOMPARE(p.field(pid::EditorField).text(), "typed"s);

        answer = "/usr/local/bin/my editor";
        p.click(pid::BrowseButton);
        QCOMPARE(p.settings.Editor, answer);
        QCOMPARE(p.field(pid::EditorField).text(), answer);
        QCOMPARE(requests.size(), std::size_t{2});
        // Only the first request is checked for title and starting name.
        QCOMPARE(requests[0].title, "My favourite Editor"s);
        QCOMPARE(requests[0].initialName, "*"s);
    }

    void priorityButtonsSetAValidChoice() {
        AppSettings settings = DefaultSettings("gedit");
        // 7 lies outside 0 to 2, so no priority button starts checked, and PriorityClassFor(7)
        // gives Regular.
        settings.ThreadPriority = 7;
        settings.priorityClass = PriorityClassFor(7);
        LoadedPreferences p(settings);
        for (const int id : {pid::IdleTimeButton, pid::RegularButton, pid::TimeCriticalButton}) {
            QCOMPARE(p.button(id).checkState(), 0);
        }
        const std::tuple<int, std::int16_t, PriorityClass> choices[] = {
            {pid::TimeCriticalButton, 2, PriorityClass::TimeCritical},
            {pid::IdleTimeButton, 0, PriorityClass::IdleTime},
            {pid::RegularButton, 1, PriorityClass::Regular}};
        // Each click stores the button's number and its class; Regular is clicked last, so the
        // other two end unchecked.
        for (const auto& [id, choice, priorityClass] : choices) {
            p.click(id);
            QCOMPARE(p.settings.ThreadPriority, choice);
            QCOMPARE(p.settings.priorityClass, priorityClass);
        }
        QCOMPARE(p.button(pid::IdleTimeButton).checkState(), 0);
        QCOMPARE(p.button(pid::TimeCriticalButton).checkState(), 0);
    }

    // Date style buttons change only DateStyle, call the apply callback once per click, and leave
    // the priority group's checked button alone.
    void dateStyleButtonsAreTheirOwnGroup() {
        LoadedPreferences p(DefaultSettings("gedit"));
        p.click(pid::MonthFirstButton);
        QCOMPARE(p.settings.DateStyle, 1);
        QCOMPARE(p.dateStyleApplied, 1);
        QCOMPARE(p.button(pid::RegularButton).checkState(), 1); // the priority group is untouched
        p.click(pid::DayFirstButton);
        QCOMPARE(p.settings.DateStyle, 0);
        QCOMPARE(p.dateStyleApplied, 2);
        QCOMPARE(p.button(pid::MonthFirstButton).checkState(), 0);
    }

    void positionIsStoredWhenThePageGoes() {
        LoadedPreferences p(DefaultSettings("gedit"));
        // Unloading stores the position under the QRY14 section as WNDSettings.
        p.page.unload();
        QVERIFY(p.profile.store().read("QRY14", "WNDSettings").has_value());
    }

    // Two windows on one profile: the page one of them moved keeps its place whichever
    // window closes first; the other page, left where it was, does not undo it.
    void aMovedPageKeepsItsPlaceWhicheverWindowClosesFirst() {
        // Both orders run, so a later save from the unmoved window must never overwrite the moved
        // window's place.
        for (const bool movedClosesFirst : {true, false}) {
            test::TempProfile profile;
            // Two stores on the one file stand for two running programs that each keep their own
            // view of the profile.
            ProfileStore movedStore(profile.store().path());
            ProfileStore stillStore(profile.store().path());
            AppSettings settings = DefaultSettings("gedit");
            PreferencesPage movedProcedure(settings, movedStore, [] {});
            PreferencesPage stillProcedure(settings, stillStore, [] {});
            gui::WindowObject moved(ids::preferences::Dialog, gui::WindowKind::Dialog,
                                    movedProcedure);
            gui::WindowObject still(ids::preferences::Dialog, gui::WindowKind::Dialog,
                                    stillProcedure);
            QVERIFY(moved.loadAsPage() && still.loadAsPage());
            // Only moved gets a new geometry, and place holds the text it would store for it.
            moved.widget()->setGeometry(31, 42, 620, 410);
            const std::string place = moved.savePosition();

            // Each window's end: its page goes, then its program saves.
            const std::pair<gui::WindowObject*, ProfileStore*> movedEnd{&moved, &movedStore};
            const std::pair<gui::WindowObject*, ProfileStore*> stillEnd{&still, &stillStore};
            for (const auto& [page, store] : movedClosesFirst ? std::vector{movedEnd, stillEnd}
                                                              : std::vector{stillEnd, movedEnd}) {
                // As at each program's end, the page unloads first and the settings are saved
                // after it.
                page->unload();
                QCOMPARE(SaveSettings(*store, settings), 0);
            }
            // Whichever window ended last, the stored position is the moved window's place.
            QCOMPARE(profile.store().read("QRY14", "WNDSettings"), std::optional(place));
        }
    }

private:
    // Held in an optional so init and cleanup can build and drop it around each slot.
    std::optional<test::UnexpectedBoxes> boxes_;
};

} // namespace quarry

// QTEST_MAIN builds the application and runs each private slot with init before it and cleanup
// after it; the moc include supplies the Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(quarry::PreferencesPageTest)
#include "PreferencesPageTest.moc"
