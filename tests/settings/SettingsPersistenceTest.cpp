/*
 * Checks how settings reach the profile and come back: the order and encoding of a full save, a
 * single file replacement per save, which stored entries a load accepts, and what an unwritable
 * profile does. TwoWindows loads two separate store views of one file, so the saves can show that
 * each window writes only the entries it changed and that another window's choices survive in
 * either save order.
 */
#include "settings/SettingsPersistence.h"

#include "settings/AppSettings.h"
#include "settings/ProfileAccess.h"
#include "tests/settings/TempProfile.h"

#include <fstream>
#include <sstream>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quarry {
namespace {

using namespace std::string_literals;

// Reads the file as raw bytes so the expected text can be compared exactly.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SettingsPersistence, EmptyProfileGetsEveryEntryInOrder) {
    test::TempProfile profile;
    AppSettings settings = DefaultSettings("E.EXE");
    LoadSettings(profile.store(), settings);
    // Even an empty profile ends with a class derived from ThreadPriority, here 1 giving Regular,
    // in place of the default NoChange.
    EXPECT_EQ(settings.priorityClass, PriorityClass::Regular);
    ASSERT_EQ(SaveSettings(profile.store(), settings), 0);
    // Every entry is written in this fixed order; 16-bit values go low byte first, so 1 is 0100,
    // and strings keep their ending NUL, so an empty prefix is 00.
    EXPECT_EQ(fileText(profile.store().path()), "[QRY14]\n"
                                                "DontAskMe=hex:0000\n"
                                                "AllDrvsOnInit=hex:0100\n"
                                                "SkipCDDrvs=hex:0000\n"
                                                "SkipNetDrvs=hex:0100\n"
                                                "Editor=hex:452e45584500\n"
                                                "EditorPrefix=hex:00\n"
                                                "EditorSuffix=hex:00\n"
                                                "EditorPrefixPerFile=hex:0000\n"
                                                "EditorSuffixPerFile=hex:0000\n"
                                                "EditorMultiFile=hex:0000\n"
                                                "DateStyle=hex:0000\n"
                                                "ThreadPriority=hex:0100\n"
                                                "TextInsideDocuments=hex:0000\n"
                                                "TextRegularExpression=hex:0000\n");
}

/// Counts the files renamed into `dir` while `action` runs.
template <typename Action> int replacementsDuring(const std::filesystem::path& dir, Action action) {
    // Non-blocking, so read returns -1 once no events are left and the loop ends.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(::inotify_add_watch(watch, dir.c_str(), IN_MOVED_TO), 0);
    action();
    int count = 0;
    alignas(inotify_event) char buffer[4096];
    // Events differ in length: each is a header followed by len name bytes, so the offset moves by
    // both.
    for (ssize_t n = 0; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            count += (event->mask & IN_MOVED_TO) != 0 ? 1 : 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    return count;
}

// A whole save must reach the folder as one renamed file, and a section of another program must
// survive it.
TEST(SettingsPersistence, SaveReplacesTheProfileOnceForEveryEntry) {
    test::TempProfile profile;
    const std::filesystem::path folder = profile.store().path().parent_path();
    ASSERT_EQ(profile.store().write("Other", "Kept", "k"), 0);
    AppSettings settings = DefaultSettings("gedit");
    settings.ThreadPriority = 2;
    EXPECT_EQ(
        replacementsDuring(folder, [&] { EXPECT_EQ(SaveSettings(profile.store(), settings), 0); }),
        1);
    AppSettings loaded = DefaultSettings("E.EXE");
    LoadSettings(profile.store(), loaded);
    EXPECT_EQ(loaded.Editor, "gedit");
    EXPECT_EQ(loaded.ThreadPriority, 2);
    EXPECT_EQ(profile.store().read("Other", "Kept"), "k");
}

// Each stored entry is accepted or dropped on its own, and dropped ones keep the defaults of the
// settings passed in.
TEST(SettingsPersistence, LoadTakesOnlyWellFormedEntries) {
    test::TempProfile profile;
    auto& store = profile.store();
    ASSERT_EQ(store.write("QRY14", "SkipNetDrvs", "\0\0\0\0"s), 0);    // wrong size
    ASSERT_EQ(store.write("QRY14", "AllDrvsOnInit", "\0"s), 0);        // wrong size
    ASSERT_EQ(store.write("QRY14", "Editor", "vim\0emacs\0"s), 0);     // first string
    ASSERT_EQ(store.write("QRY14", "EditorPrefix", "\0-x\0"s), 0);     // first one empty
    ASSERT_EQ(store.write("QRY14", "EditorSuffix", "+1"), 0);          // no NUL at all
    ASSERT_EQ(store.write("QRY14", "ThreadPriority", "\x07\x00"s), 0); // out of range
    ASSERT_EQ(store.write("QRY14", "DateStyle", "\xfe\xff"), 0);       // negative
    ASSERT_EQ(store.write("QRY14", "DontAskMe", "\x01\x00"s), 0);
    ASSERT_EQ(store.write("QRY14", "TextRegularExpression", "\x01\x00"s), 0);
    ASSERT_EQ(store.write("Other", "SkipCDDrvs", "\x01\x00"s), 0); // other section

    AppSettings settings = DefaultSettings("xdg-open");
    LoadSettings(store, settings);
    // Both wrong-sized values are ignored, so the defaults of 1 stay.
    EXPECT_EQ(settings.SkipNetDrvs, 1);
    EXPECT_EQ(settings.AllDrvsOnInit, 1);
    EXPECT_EQ(settings.Editor, "vim");
    EXPECT_EQ(settings.EditorPrefix, "");
    EXPECT_EQ(settings.EditorSuffix, "+1");
    // Out-of-range and negative numbers are kept as read; only the class derived from 7 falls back
    // to Regular.
    EXPECT_EQ(settings.ThreadPriority, 7);
    EXPECT_EQ(settings.priorityClass, PriorityClass::Regular);
    EXPECT_EQ(settings.DateStyle, -2);
    EXPECT_EQ(settings.DontAskMe, 1);
    // SkipCDDrvs in the Other section is not this program's entry, so the default 0 stays.
    EXPECT_EQ(settings.SkipCDDrvs, 0);
    // A profile from before the text modes leaves the one it lacks off.
    EXPECT_EQ(settings.TextRegularExpression, 1);
    EXPECT_EQ(settings.TextInsideDocuments, 0);

    ASSERT_EQ(SaveSettings(store, settings), 0);
    // SkipNetDrvs is saved as the accepted default, ThreadPriority and DateStyle as read, Editor
    // as its one first string, and Other stays untouched.
    EXPECT_EQ(store.read("QRY14", "SkipNetDrvs"), "\x01\x00"s);
    EXPECT_EQ(store.read("QRY14", "ThreadPriority"), "\x07\x00"s);
    EXPECT_EQ(store.read("QRY14", "DateStyle"), "\xfe\xff");
    EXPECT_EQ(store.read("QRY14", "Editor"), "vim\0"s);
    EXPECT_EQ(store.read("Other", "SkipCDDrvs"), "\x01\x00"s);
}

TEST(SettingsPersistence, ClearedEditorComesBackAsTheDefault) {
    test::TempProfile profile;
    AppSettings settings = DefaultSettings("gedit");
    settings.Editor.clear();
    ASSERT_EQ(SaveSettings(profile.store(), settings), 0);
    // An empty editor is still saved, as a lone NUL.
    EXPECT_EQ(profile.store().read("QRY14", "Editor"), "\0"s);

    AppSettings next = DefaultSettings("gedit");
    // Loading that lone NUL leaves the default editor of the settings passed in.
    LoadSettings(profile.store(), next);
    EXPECT_EQ(next.Editor, "gedit");
}

TEST(SettingsPersistence, UnwritableProfileIsReportedAndLoadsDefaults) {
    test::TempProfile profile;
    std::filesystem::create_directories(profile.store().path());
    AppSettings settings = DefaultSettings("gedit");
    settings.DateStyle = 1;
    // A folder at the profile's path makes the save return EISDIR.
    EXPECT_EQ(SaveSettings(profile.store(), settings), EISDIR);
    AppSettings loaded = DefaultSettings("gedit");
    // The failed save stored nothing, so the load keeps DateStyle 0 and derives Regular.
    LoadSettings(profile.store(), loaded);
    EXPECT_EQ(loaded.DateStyle, 0);
    EXPECT_EQ(loaded.priorityClass, PriorityClass::Regular);
}

/// Two windows of one user, each with its own view of the profile `file`, loaded.
struct TwoWindows {
    // Loads in the body, after both stores and both default settings have been built.
    explicit TwoWindows(const std::filesystem::path& file) : firstStore(file), secondStore(file) {
        LoadSettings(firstStore, first);
        LoadSettings(secondStore, second);
    }
    int saveFirst() { return SaveSettings(firstStore, first); }
    int saveSecond() { return SaveSettings(secondStore, second); }

    ProfileStore firstStore;
    ProfileStore secondStore;
    AppSettings first = DefaultSettings("gedit");
    AppSettings second = DefaultSettings("gedit");
};

// Two windows of one user, each with its own view of one profile: the first picks
// MM/DD/YY and an editor, the second Idle Time and a prefix. Whichever closes first,
// the profile ends with all four changes and every other entry as it was.
TEST(SettingsPersistence, TwoWindowsKeepEachOthersChangesInEitherOrder) {
    // All four pairs of save order and starting profile run, each on a fresh profile.
    for (const bool firstClosesFirst : {true, false}) {
        for (const bool emptyProfile : {true, false}) {
            SCOPED_TRACE(std::string(firstClosesFirst ? "first" : "second") + " closes first, " +
                         (emptyProfile ? "empty" : "filled") + " profile");
            test::TempProfile profile;
            if (!emptyProfile) {
                AppSettings stored = DefaultSettings("vi");
                stored.SkipCDDrvs = 1;
                // SkipCDDrvs 1 is changed by neither window, so it must still read 1 at the end.
                ASSERT_EQ(SaveSettings(profile.store(), stored), 0);
            }
            TwoWindows w(profile.store().path());
            w.first.DateStyle = 1;
            w.first.Editor = "kate";
            w.second.ThreadPriority = 0;
            w.second.EditorPrefix = "-n";

            if (firstClosesFirst) {
                ASSERT_EQ(w.saveFirst(), 0);
                ASSERT_EQ(w.saveSecond(), 0);
            } else {
                ASSERT_EQ(w.saveSecond(), 0);
                ASSERT_EQ(w.saveFirst(), 0);
            }

            AppSettings next = DefaultSettings("nano");
            LoadSettings(profile.store(), next);
            EXPECT_EQ(next.DateStyle, 1);
            EXPECT_EQ(next.Editor, "kate");
            EXPECT_EQ(next.ThreadPriority, 0);
            EXPECT_EQ(next.EditorPrefix, "-n");
            // Entries neither window changed keep what the profile held before.
            EXPECT_EQ(next.SkipCDDrvs, emptyProfile ? 0 : 1);
            EXPECT_EQ(next.AllDrvsOnInit, 1);
            EXPECT_TRUE(profile.store().read("QRY14", "DontAskMe").has_value());
        }
    }
}

// A save after a save writes only what changed in between: a window that saved its
// choice for the session manager does not undo another window's later choice at exit.
TEST(SettingsPersistence, ASecondSaveWritesOnlyWhatChangedSinceTheFirst) {
    test::TempProfile profile;
    TwoWindows w(profile.store().path());
    w.first.DateStyle = 1;
    ASSERT_EQ(w.saveFirst(), 0);
    w.second.DontAskMe = 1;
    // The second window loaded DateStyle 0 and never changed it, so its save must not write that 0
    // over the first window's 1.
    ASSERT_EQ(w.saveSecond(), 0); // its DateStyle 0 is no change of its own
    EXPECT_EQ(profile.store().read("QRY14", "DateStyle"), "\x01\x00"s);
    w.first.ThreadPriority = 2;
    ASSERT_EQ(w.saveFirst(), 0);
    // Saving the second window again with nothing new leaves the first window's ThreadPriority 2
    // in place.
    ASSERT_EQ(w.saveSecond(), 0);
    AppSettings next = DefaultSettings("gedit");
    LoadSettings(profile.store(), next);
    EXPECT_EQ(next.DateStyle, 1);
    EXPECT_EQ(next.DontAskMe, 1);
    EXPECT_EQ(next.ThreadPriority, 2);
}

} // namespace
} // namespace quarry
