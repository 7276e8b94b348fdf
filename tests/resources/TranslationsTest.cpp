// Keeps every shipped translation whole: each text of each table has one, with the
// same placeholders, the same blanks at its ends and a mnemonic letter of its own in
// its window; the tables answer in the language installed; the message file and the
// help library of each language have every section of the English ones.

#include "generated/ProjectInfo.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "resources/Translation.h"
#include "tests/resources/SectionFile.h"

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <gtest/gtest.h>

namespace quarry::resources {
namespace {

using namespace ids;

// Set at build time; the .qm catalogues, message files and help libraries are all read from here.
const std::string kDataDir = QUARRY_DATA_DIR;

std::vector<std::string> shippedLanguages() {
    std::vector<std::string> languages;
    // The build passes the languages as one comma-separated string: "de,fr" gives {"de", "fr"},
    // and an empty string gives no languages.
    std::istringstream list(QUARRY_LANGUAGES);
    for (std::string language; std::getline(list, language, ',');) {
        languages.push_back(language);
    }
    return languages;
}

// Template texts that are values or symbols rather than words: the same everywhere.
const std::set<std::string_view> kSameEverywhere = {
    "*.*", "=", ":", "/", ".KEYPHRASES", "R", "S", "H", "A", "EA", project::ProgramTitle};

/// One text of a table, where it is looked up.
struct TableText {
    // The translation context the text is looked up under.
    const char* context;
    std::string_view text;
    // Where the text sits, used only in failure messages.
    std::string where;
};

// Submenus nest as deep as the table does.
// NOLINTNEXTLINE(misc-no-recursion)
void addMenuTexts(std::span<const MenuItem> items, std::vector<TableText>& texts) {
    for (const MenuItem& item : items) {
        // Submenu headers carry text too, so they are collected; items with empty text are skipped
        // but still descended into.
        if (!item.text.empty()) {
            texts.push_back({MenuContext, item.text, "menu item " + std::to_string(item.id)});
        }
        addMenuTexts(item.items, texts);
    }
}

/// Every text of every table that the user sees, in English.
std::vector<TableText> allTableTexts() {
    std::vector<TableText> texts;
    // Template texts pass through this filter; string-table entries, chosen by stringIsTranslated,
    // and menu texts are added without it.
    const auto add = [&texts](const char* context, std::string_view text, std::string where) {
        if (!text.empty() && !kSameEverywhere.contains(text)) {
            texts.push_back({context, text, std::move(where)});
        }
    };
    for (const DialogTemplate& dialog : allDialogs()) {
        // Every text of one window shares the context dialogContext gives for its id.
        const char* context = dialogContext(dialog.id);
        add(context, dialog.title, "title of window " + std::to_string(dialog.id));
        for (const ControlTemplate& control : dialog.controls) {
            const std::string where = "control " + std::to_string(control.id);
            add(context, control.text, where);
            // Accessible names and column titles must be translated as well as the visible labels.
            add(context, control.accessibleName, where + ", its accessible name");
            for (const ColumnTemplate& column : control.columns) {
                add(context, column.title, where + ", a column title");
            }
        }
    }
    for (const StringEntry& entry : allStrings()) {
        if (stringIsTranslated(entry.id)) {
            texts.push_back({StringsContext, entry.text, "string " + std::to_string(entry.id)});
        }
    }
    addMenuTexts(englishMenuItems(menu::ResultsPopup), texts);
    return texts;
}

/// The printf and Qt placeholders of `text`, in order.
std::vector<std::string> placeholders(const std::string& text) {
    // Matches a Qt %N or a printf conversion with optional flags, width and precision: "Found %1
    // in %-10s" gives {"%1", "%-10s"}. Order counts when two lists are compared.
    static const std::regex placeholder(R"(%(\d+|[-+ #0-9.]*[a-zA-Z]))");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    return found;
}

std::size_t count(const std::string& text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

/// The letter after "~", lower case; empty when there is none.
QString mnemonic(const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // Only the first "~" counts.
    const qsizetype at = shown.indexOf(QLatin1Char('~'));
    // A trailing "~" or none gives empty; the letter is lowercased, so "~Save" and "~show" share
    // "s".
    return at < 0 || at + 1 >= shown.size() ? QString() : shown.mid(at + 1, 1).toLower();
}

class TranslationsTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // Each language's catalogue is quarry_<language>.qm under translations; a fatal failure in
        // SetUp skips the test body.
        const std::string file = kDataDir + "/translations/quarry_" + GetParam() + ".qm";
        ASSERT_TRUE(translator_.load(QString::fromStdString(file))) << "cannot read " << file;
    }

    /// The translation of `text` under `context`; empty when the catalogue has none.
    std::string translation(const char* context, std::string_view text) const {
        // QTranslator gives an empty string when it has no entry; the copy supplies the
        // terminating null that string_view lacks.
        return translator_.translate(context, std::string(text).c_str()).toStdString();
    }

    /// The translation of a string-table text, which may be one of the engine's.
    std::string stringTranslation(int id) const {
        // Finds the entry by a linear search; an unknown id gives empty.
        for (const StringEntry& entry : allStrings()) {
            if (entry.id == id) {
                const std::string text = translation(StringsContext, entry.text);
                // Tries StringsContext first and falls back to EngineContext.
                return text.empty() ? translation(EngineContext, entry.text) : text;
            }
        }
        return {};
    }

    // Queried directly in most tests; only the installed-language test installs it
    // application-wide.
    QTranslator translator_;
};

TEST_P(TranslationsTest, EveryTextOfEveryTableIsTranslatedWithItsPlaceholders) {
    const std::string& language = GetParam();
    for (const TableText& each : allTableTexts()) {
        const std::string english(each.text);
        std::string translated = translation(each.context, each.text);
        // String-table texts get the same EngineContext fallback as stringTranslation.
        if (translated.empty() && each.context == StringsContext) {
            translated = translation(EngineContext, each.text);
        }
        const std::string what =
            language + ": \"" + english + "\" (" + each.context + ", " + each.where + ")";
        // Skips the checks below, which read front() and back() and so need a non-empty
        // translation.
        if (translated.empty()) {
            ADD_FAILURE() << what << " has no translation";
            continue;
        }
        // Placeholders must match in number and order; equal "~" and tab counts keep the mnemonic
        // and tab layout the English has.
        EXPECT_EQ(placeholders(translated), placeholders(english)) << what << ": " << translated;
        EXPECT_EQ(count(translated, '~'), count(english, '~')) << what << ": " << translated;
        EXPECT_EQ(count(translated, '\t'), count(english, '\t')) << what << ": " << translated;
        // Texts are joined to names and numbers: the blanks at their ends stay.
        EXPECT_EQ(english.front() == ' ', translated.front() == ' ') << what << ": " << translated;
        EXPECT_EQ(english.back() == ' ', translated.back() == ' ') << what << ": " << translated;
    }
}

/// The string-table texts a page puts on its controls in place of the template's.
const std::map<int, std::vector<std::pair<int, int>>> kShownStrings = {
    {search::Dialog,
     {{search::NameBox, string_id::NameLabel},
      {search::DateBox, string_id::DateLabel},
      {search::TimeBox, string_id::TimeLabel},
      {search::AttributesBox, string_id::AttributesLabel},
      {search::SizeBox, string_id::SizeLabel},
      {search::EaBox, string_id::EaLabel},
      {search::TextBox, string_id::TextLabel},
      {search::CaseBox, string_id::CaseSensitive},
      {search::GoButton, string_id::Go},
      {search::StopButton, string_id::Stop},
      {search::HelpButton, string_id::Help},
      {search::AboutButton, string_id::About},
      {search::AllButton, string_id::SelectAll},
      {search::AllButton, string_id::SelectNone}}},
    {about::Dialog, {{about::OkButton, string_id::Ok}}},
    {results::Dialog,
     {{results::EditButton, string_id::Edit},
      {results::RunButton, string_id::Run},
      {results::AllButton, string_id::SelectAll},
      {results::NoneButton, string_id::SelectNone},
      {results::HelpButton, string_id::Help}}},
    {preferences::Dialog,
     {{preferences::StartHeading, string_id::ProgramStartParameters},
      {preferences::EditorLabel, string_id::FavouriteEditor},
      {preferences::PrefixLabel, string_id::CommandLinePrefix},
      {preferences::SuffixLabel, string_id::CommandLineSuffix},
      {preferences::PriorityHeading, string_id::SearchThreadPriority},
      {preferences::DateStyleHeading, string_id::DateStyle},
      {preferences::AllDrivesBox, string_id::AllDrivesAfterStart},
      {preferences::SkipCdBox, string_id::SkipCdDrives},
      {preferences::SkipNetworkBox, string_id::SkipNetworkDrives},
      {preferences::BrowseButton, string_id::Browse},
      {preferences::MultipleFilesBox, string_id::MultipleFiles},
      {preferences::PrefixPerFileBox, string_id::PrefixPerFile},
      {preferences::SuffixPerFileBox, string_id::SuffixPerFile},
      {preferences::IdleTimeButton, string_id::IdleTime},
      {preferences::RegularButton, string_id::Regular},
      {preferences::TimeCriticalButton, string_id::TimeCritical},
      {preferences::DayFirstButton, string_id::DayFirst},
      {preferences::MonthFirstButton, string_id::MonthFirst}}},
    {attributes::Dialog,
     {{attributes::ReadOnlyBox, string_id::ReadOnlyAttribute},
      {attributes::SystemBox, string_id::SystemAttribute},
      {attributes::HiddenBox, string_id::HiddenAttribute},
      {attributes::ArchiveBox, string_id::ArchiveAttribute},
      {attributes::ApplyButton, string_id::Apply},
      {attributes::CancelButton, string_id::Cancel},
      {attributes::HelpButton, string_id::Help}}},
};

/// Fails for each mnemonic letter that two of `texts` share.
void expectUniqueMnemonics(const std::vector<std::string>& texts, const std::string& where) {
    // Maps each letter to the first text that holds it; a later text with that letter fails to
    // emplace and both texts are named.
    std::map<QString, std::string> owners;
    for (const std::string& text : texts) {
        const QString letter = mnemonic(text);
        if (letter.isEmpty()) {
            continue;
        }
        const auto [owner, added] = owners.emplace(letter, text);
        EXPECT_TRUE(added) << where << ": \"" << owner->second << "\" and \"" << text
                           << "\" share the mnemonic " << letter.toStdString();
    }
}

// NOLINTNEXTLINE(misc-no-recursion)
void expectUniqueMenuMnemonics(std::span<const MenuItem> items,
                               const std::function<std::string(std::string_view)>& translate,
                               const std::string& where) {
    std::vector<std::string> texts;
    for (const MenuItem& item : items) {
        // Separators translate to empty and so have no mnemonic.
        texts.push_back(translate(item.text));
        // Each submenu is checked on its own, so letters may repeat between a menu and its
        // submenus.
        expectUniqueMenuMnemonics(item.items, translate, where);
    }
    expectUniqueMnemonics(texts, where + " menu");
}

TEST_P(TranslationsTest, EveryWindowHasEachMnemonicOnce) {
    const std::string& language = GetParam();
    for (const DialogTemplate& dialog : allDialogs()) {
        const char* context = dialogContext(dialog.id);
        std::vector<std::string> shown;
        const auto strings = kShownStrings.find(dialog.id);
        for (const ControlTemplate& control : dialog.controls) {
            // Controls whose label the page takes from the string table are checked with that
            // translation instead of the template text.
            bool replaced = false;
            if (strings != kShownStrings.end()) {
                // Every matching pair is used, so the search page's AllButton contributes both its
                // Select all and Select none labels.
                for (const auto& [controlId, stringId] : strings->second) {
                    if (controlId == control.id) {
                        shown.push_back(stringTranslation(stringId));
                        replaced = true;
                    }
                }
            }
            // Other controls use their template text, translated under the window's context; empty
            // texts are left out.
            if (!replaced && !control.text.empty()) {
                shown.push_back(translation(context, control.text));
            }
        }
        expectUniqueMnemonics(shown, language + ": " + context);
    }
    // The three notebook tabs are shown together, so they must not share a letter.
    expectUniqueMnemonics({stringTranslation(string_id::SearchTab),
                           stringTranslation(string_id::ResultsTab),
                           stringTranslation(string_id::PreferencesTab)},
                          language + ": the notebook's tabs");
    expectUniqueMenuMnemonics(
        englishMenuItems(menu::ResultsPopup),
        [this](std::string_view text) { return translation(MenuContext, text); },
        language + ": the results");
}

TEST_P(TranslationsTest, TheTablesAnswerInTheInstalledLanguage) {
    // After installing and catalogueChanged, the tables' texts are expected to follow the
    // catalogue.
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator_));
    catalogueChanged();
    const DialogTemplate* searchPage = findDialog(search::Dialog);
    ASSERT_NE(searchPage, nullptr);
    const ControlTemplate* add = findControl(*searchPage, search::AddButton);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text, translation("SearchPage", "A~dd..."));
    EXPECT_EQ(findControl(*searchPage, search::NameCombo)->accessibleName,
              translation("SearchPage", "Name pattern"));
    EXPECT_EQ(findControl(*findDialog(results::Dialog), results::Container)->columns[0].title,
              translation("ResultsPage", "Name"));
    EXPECT_EQ(findMenu(menu::ResultsPopup)->items[0].text, translation(MenuContext, "~View"));
    EXPECT_EQ(stringText(string_id::SearchTab), translation(StringsContext, "~Search"));
    EXPECT_EQ(stringText(string_id::NoMatchingFiles),
              translation(EngineContext, "No matching files found."));
    // Profile keys and the profile application name are expected untranslated.
    EXPECT_EQ(stringText(string_id::EditorKey), "Editor") << "profile keys stay";
    EXPECT_EQ(stringText(string_id::ProfileApplication), "QRY14");

    // After removing and catalogueChanged, the English template texts are expected again.
    QCoreApplication::removeTranslator(&translator_);
    catalogueChanged();
    EXPECT_EQ(findControl(*findDialog(search::Dialog), search::AddButton)->text, "A~dd...");
    EXPECT_EQ(stringText(string_id::SearchTab), "~Search");
}

TEST_P(TranslationsTest, MessageFileAndHelpLibraryHaveEverySection) {
    const std::string& language = GetParam();
    for (const char* extension : {".msg", ".hlp"}) {
        // Each language's files sit beside the English ones, as QRY14.<language>.msg and
        // QRY14.<language>.hlp.
        const std::string englishFile = kDataDir + "/QRY14" + extension;
        const std::string file = kDataDir + "/QRY14." + language + extension;
        const auto english = textfile::readSections(englishFile);
        const auto translated = textfile::readSections(file);
        ASSERT_FALSE(translated.empty()) << "cannot read " << file;
        for (const auto& [number, section] : english) {
            const auto found = translated.find(number);
            if (found == translated.end()) {
                ADD_FAILURE() << file << " has no [" << number << "]";
                continue;
            }
            const std::string body = textfile::trimmedEnd(found->second.body);
            EXPECT_FALSE(body.empty()) << file << " [" << number << "]";
            // Titled sections must stay titled and bare [N] sections bare.
            EXPECT_EQ(found->second.title.empty(), section.title.empty())
                << file << " [" << number << "]";
            EXPECT_EQ(placeholders(body), placeholders(section.body))
                << file << " [" << number << "]";
            if (std::string(extension) == ".msg") {
                // The length limit holds for messages only, not for help panels.
                EXPECT_LE(body.size(), 1023U) << file << " [" << number << "] would be cut";
            }
        }
        // The reverse direction: a section the English file lacks fails.
        for (const auto& [number, section] : translated) {
            EXPECT_TRUE(english.contains(number))
                << file << " [" << number << "] is not in " << englishFile;
        }
    }
}

// One instance per shipped language; the language code becomes the test-name suffix.
INSTANTIATE_TEST_SUITE_P(Shipped, TranslationsTest, ::testing::ValuesIn(shippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& language) {
                             return language.param;
                         });

} // namespace
} // namespace quarry::resources

// The application exists before any test runs and lasts until RUN_ALL_TESTS returns, so
// installTranslator has an application to install into.
int main(int argc, char* argv[]) {
    // The tables look their texts up through the application's catalogues.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
