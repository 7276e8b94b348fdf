/*
 * Exercises ProfileStore, which keeps byte strings as key=hex: lines under [section] headers in an
 * ini file. The tests cover exact round trips, the text a write produces, rewrites that keep
 * foreign lines, tolerant parsing of other value forms, and finding a section in very large files.
 * They also cover locking against a second process, the OwnChanges rule for two stores on one
 * file, refusal of profiles others could write, and the choice of the default path from the
 * environment. Each fixture test works in a fresh mkdtemp folder that TearDown removes, and the
 * profile's own folder exists only once writeFile or a write makes it.
 */
#include "platform/profile/ProfileStore.h"

#include "tests/support/AsNobody.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quarry {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X characters in place; a failed ASSERT in SetUp stops the test
        // before its body runs.
        std::string pattern = (fs::temp_directory_path() / "quarry-profile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path profilePath() const { return dir_ / "quarry" / "profile.ini"; }

    // Writes raw bytes past the store, in binary mode, so "\r\n" and embedded NULs reach the file
    // unchanged.
    void writeFile(const std::string& text) const {
        fs::create_directories(profilePath().parent_path());
        std::ofstream(profilePath(), std::ios::binary) << text;
    }

    std::string fileText() const {
        std::ifstream in(profilePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

// The s suffix keeps embedded and trailing NULs in each std::string. The values mix ini syntax (=,
// newline, brackets), bytes of 0x80 and above, and a trailing blank. querySize must report the
// byte count, e.g. 6 for "E.EXE\0".
TEST_F(ProfileStoreTest, KeepsEveryByteStringExactly) {
    const std::string values[] = {""s,         "E.EXE\0"s,     "\0\0"s,
                                  "\x01\x00"s, "a=b\nc\r[d]"s, "\xff\x80 trailing blank "s};
    ProfileStore store(profilePath());
    for (const auto& value : values) {
        SCOPED_TRACE(::testing::PrintToString(value));
        ASSERT_EQ(store.write("QRY14", "Key", value), 0);
        EXPECT_EQ(store.read("QRY14", "Key"), value);
        EXPECT_EQ(store.querySize("QRY14", "Key"), value.size());
    }
}

TEST_F(ProfileStoreTest, WritesOneHexLinePerEntryUnderItsSection) {
    ProfileStore store(profilePath());
    ASSERT_EQ(store.write("QRY14", "Editor", "E.EXE\0"s), 0);
    ASSERT_EQ(store.write("QRY14", "DateStyle", "\x01\x00"s), 0);
    ASSERT_EQ(store.write("Other", "DateStyle", "x"), 0);
    // One header per section, one key=hex: line per entry in write order with two lower-case hex
    // digits per byte (e.g. "x" becomes hex:78), and a blank line before the next section; the
    // second QRY14 key joins the existing section.
    EXPECT_EQ(fileText(), "[QRY14]\nEditor=hex:452e45584500\nDateStyle=hex:0100\n\n"
                          "[Other]\nDateStyle=hex:78\n");
    EXPECT_EQ(store.read("Other", "DateStyle"), "x");
    EXPECT_EQ(store.read("QRY14", "datestyle"), std::nullopt) << "keys are case-sensitive";
}

// The new Editor value replaces its line in the first QRY14 section in place, and New goes at that
// section's end, ahead of its blank line. The duplicate Editor in the repeated QRY14 section
// further down is dropped while its Second entry stays. Comments, unknown keys and lines that are
// no entry are copied unchanged.
TEST_F(ProfileStoreTest, RewritingKeepsUnknownSectionsKeysCommentsAndBadLines) {
    writeFile("; kept comment\n"
              "[Elsewhere]\nEditor=hex:41\n"
              "[QRY14]\nUnknown=hex:00\nthis line is not an entry\nEditor=hex:4200\n\n"
              "[Later]\nX=1\n"
              "[QRY14]\nEditor=hex:43\nSecond=hex:01\n");
    ProfileStore store(profilePath());
    ASSERT_EQ(store.write("QRY14", "Editor", "Z"), 0);
    ASSERT_EQ(store.write("QRY14", "New", "n"), 0);
    EXPECT_EQ(fileText(), "; kept comment\n"
                          "[Elsewhere]\nEditor=hex:41\n"
                          "[QRY14]\nUnknown=hex:00\nthis line is not an entry\nEditor=hex:5a\n"
                          "New=hex:6e\n\n"
                          "[Later]\nX=1\n"
                          "[QRY14]\nSecond=hex:01\n");
    EXPECT_EQ(store.read("QRY14", "Second"), "\x01");
    EXPECT_EQ(store.read("Elsewhere", "Editor"), "A");
}

TEST_F(ProfileStoreTest, ReadsOtherValueFormsAndSkipsCorruptLines) {
    struct Case {
        const char* line;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"V=hex:4A0d", "J\r"},
        {"V = hex:  ", ""},
        {"V=@ByteArray(E.EXE\\0)", "E.EXE\0"s},
        {"V=\"@ByteArray(\\x1\\0\\\\,\\\")\"", "\x01\0\\,\""s},
        {"V=plain text", "plain text"},
        {"V=hex:123", std::nullopt},
        {"V=hex:zz", std::nullopt},
        {"V=@ByteArray(open", std::nullopt},
        {"V=@ByteArray(\\q)", std::nullopt},
        {"V=bad\\x1ff", std::nullopt},
    };
    // One store serves all cases, so each read must see the file as rewritten for that case.
    ProfileStore store(profilePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each tested line ends in "\r\n" to show the CR is stripped, and After must still read as
        // "\x02" so that a bad line does not spoil the lines after it.
        writeFile("[QRY14]\nBefore=hex:01\n"s + c.line + "\r\nAfter=hex:02\n");
        EXPECT_EQ(store.read("QRY14", "V"), c.bytes);
        EXPECT_EQ(store.read("QRY14", "After"), "\x02");
    }
}

TEST_F(ProfileStoreTest, FindsItsSectionAmidOtherSectionsOfAnySize) {
    // Lines of other sections are passed over unread; what may look like a header
    // there must not be taken for one, and a header cut by the read buffer must be.
    const std::string filler(std::size_t{1} << 20, 'x'); // the size of one read
    struct Case {
        const char* name;
        std::string before;
    };
    const Case cases[] = {
        {"indented header", "[Other]\nA=1\n \t[QRY14]\t\r\n"},
        {"brackets inside values", "[Other]\nV=[QRY14]\nW= x [QRY14]\n[QRY14]\n"},
        {"unclosed header", "[Other]\n[QRY14\nV=hex:00\n[QRY14]\n"},
        {"long line before", "[Other]\nV=" + filler + "\n[QRY14]\n"},
        {"header across a read",
         "[Other]\nV=" + filler.substr(0, filler.size() - 13) + "\n[QRY14]\n"},
        {"no line end at all", "[Other]\n" + filler + "[QRY14]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.before + "Wanted=hex:41\n[Later]\nAfter=hex:42\n");
        ProfileStore store(profilePath());
        const std::string_view keys[] = {"Wanted", "After"};
        store.prefetch("QRY14", keys);
        // Only "no line end at all" starts with "[Other]\n" plus the filler. There "[QRY14]" sits
        // mid-line, is no header, and Wanted belongs to [Other], so nullopt is expected; in every
        // other case Wanted reads as "A".
        EXPECT_EQ(store.read("QRY14", "Wanted"), c.before.starts_with("[Other]\n" + filler)
                                                     ? std::nullopt
                                                     : std::optional<std::string>("A"));
        // After lies under [Later], so it is not found in QRY14.
        EXPECT_EQ(store.read("QRY14", "After"), std::nullopt);
        EXPECT_EQ(store.read("Later", "After"), "B");
    }
}

TEST_F(ProfileStoreTest, ARelativeProfileNameStandsInTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::create_directories(profilePath().parent_path());
    // A relative name is resolved against the working directory when the store is made, and path()
    // gives the absolute result; the process-wide working directory is set back below.
    fs::current_path(profilePath().parent_path());
    ProfileStore store(profilePath().filename());
    EXPECT_EQ(store.path(), profilePath());
    EXPECT_EQ(store.refusal(), std::nullopt);
    EXPECT_EQ(store.write("QRY14", "Key", "v"), 0);
    fs::current_path(before);
    EXPECT_EQ(fileText(), "[QRY14]\nKey=hex:76\n");
}

TEST_F(ProfileStoreTest, CorruptValueIsReplacedByTheNextWrite) {
    // The first V line is corrupt and the later good one is read; the write then replaces both
    // with a single line.
    writeFile("[QRY14]\nV=hex:zz\nV=hex:41\n");
    ProfileStore store(profilePath());
    EXPECT_EQ(store.read("QRY14", "V"), "A") << "a later good line of the key still counts";
    ASSERT_EQ(store.write("QRY14", "V", "B"), 0);
    EXPECT_EQ(fileText(), "[QRY14]\nV=hex:42\n");
}

TEST_F(ProfileStoreTest, GarbageFileReadsEmptyAndSurvivesAWrite) {
    // The write appends its own section and leaves the unparseable bytes as the start of the file.
    const std::string garbage = "\0\xff[\x01=\n\n"s;
    writeFile(garbage);
    ProfileStore store(profilePath());
    EXPECT_EQ(store.read("QRY14", "V"), std::nullopt);
    ASSERT_EQ(store.write("QRY14", "V", "x"), 0);
    EXPECT_EQ(store.read("QRY14", "V"), "x");
    EXPECT_TRUE(fileText().starts_with(garbage));
}

TEST_F(ProfileStoreTest, MissingFileReadsEmptyAndWriteCreatesPrivateFolders) {
    ProfileStore store(profilePath());
    EXPECT_EQ(store.read("QRY14", "V"), std::nullopt);
    EXPECT_EQ(store.querySize("QRY14", "V"), std::nullopt);
    ASSERT_EQ(store.write("QRY14", "V", "x"), 0);
    // The profile's folder is created with owner_all only, and the listing allows just the profile
    // and the lock file named by lockPath.
    EXPECT_EQ(fs::status(profilePath().parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(profilePath().parent_path())) {
        EXPECT_TRUE(entry.path() == profilePath() ||
                    entry.path() == ProfileStore::lockPath(profilePath()))
            << "no temporary file is left behind: " << entry.path();
    }
}

TEST_F(ProfileStoreTest, WriteEntriesSetsAllKeysOrNone) {
    writeFile("[QRY14]\nB=hex:00\n");
    ProfileStore store(profilePath());
    const ProfileEntry entries[] = {{"A", "1"}, {"B", "2"}, {"C", "3"}};
    ASSERT_EQ(store.writeEntries("QRY14", entries), 0);
    // B is updated in place, and A and C are appended in the order given. The second batch holds
    // "K=1", whose "=" makes it invalid, so EINVAL comes back before A is touched.
    EXPECT_EQ(fileText(), "[QRY14]\nB=hex:32\nA=hex:31\nC=hex:33\n");
    const ProfileEntry withBadKey[] = {{"A", "x"}, {"K=1", "y"}};
    EXPECT_EQ(store.writeEntries("QRY14", withBadKey), EINVAL);
    EXPECT_EQ(store.read("QRY14", "A"), "1");
}

// Two stores on one file stand for two windows. "Mine" writes only its own changes:
// what it never read, what it changed since it read or wrote it, and a missing or
// unusable entry it holds a default for, unless another store wrote that meanwhile.
TEST_F(ProfileStoreTest, OwnChangesLeaveAnotherWindowsEntriesAlone) {
    // onDisk is the starting value, read says whether mine reads it first, held is the default
    // mine holds, theirs is what other writes, and mine is what mine writes in OwnChanges mode.
    // "unchanged" reads "a" and writes "a", so other's "theirs" stays, while "changed" writes
    // "mine", which wins. "changed, saved, theirs" already wrote "mine" once, so the last write
    // changes nothing since then and "theirs" stays.
    const struct Case {
        const char* name;
        std::optional<std::string> onDisk;
        bool read;
        std::optional<std::string> held;
        bool savedBefore; ///< mine wrote its bytes once before theirs came
        std::optional<std::string> theirs;
        std::string mine;
        std::string expected;
    } cases[] = {
        {"never read", "a", false, {}, false, "theirs", "mine", "mine"},
        {"unchanged", "a", true, {}, false, "theirs", "a", "theirs"},
        {"changed", "a", true, {}, false, "theirs", "mine", "mine"},
        {"unchanged, alone", "a", true, {}, false, {}, "a", "a"},
        {"missing, default", {}, true, "def", false, {}, "def", "def"},
        {"missing, default, theirs", {}, true, "def", false, "theirs", "def", "theirs"},
        {"missing, changed", {}, true, "def", false, "theirs", "mine", "mine"},
        {"unusable, default", "bad", true, "def", false, {}, "def", "def"},
        {"unusable, default, theirs", "bad", true, "def", false, "theirs", "def", "theirs"},
        {"changed, saved, theirs", "a", true, {}, true, "theirs", "mine", "theirs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no profile folder; a throwaway store writes the starting value.
        fs::remove_all(dir_ / "quarry");
        if (c.onDisk) {
            ASSERT_EQ(ProfileStore(profilePath()).write("QRY14", "K", *c.onDisk), 0);
        }
        // Both stores are made before any write, as two windows open at once would be.
        ProfileStore mine(profilePath());
        ProfileStore other(profilePath());
        if (c.read) {
            EXPECT_EQ(mine.read("QRY14", "K"), c.onDisk);
        }
        if (c.held) {
            mine.hold("QRY14", "K", *c.held);
        }
        if (c.savedBefore) {
            ASSERT_EQ(mine.write("QRY14", "K", c.mine, WriteMode::OwnChanges), 0);
        }
        if (c.theirs) {
            ASSERT_EQ(other.write("QRY14", "K", *c.theirs), 0);
        }
        ASSERT_EQ(mine.write("QRY14", "K", c.mine, WriteMode::OwnChanges), 0);
        // A fresh store reads the result, so mine's own view is not what gets checked.
        EXPECT_EQ(ProfileStore(profilePath()).read("QRY14", "K"), c.expected);
    }
}

TEST_F(ProfileStoreTest, OwnChangesWithNothingChangedLeaveTheFileAsItIs) {
    writeFile("[QRY14]\nK=hex:61\n; a comment\n");
    ProfileStore store(profilePath());
    ASSERT_EQ(store.read("QRY14", "K"), "a");
    struct stat before {};
    ASSERT_EQ(::stat(profilePath().c_str(), &before), 0);
    ASSERT_EQ(store.write("QRY14", "K", "a", WriteMode::OwnChanges), 0);
    struct stat after {};
    ASSERT_EQ(::stat(profilePath().c_str(), &after), 0);
    // An unchanged inode shows the file was not swapped for a new one.
    EXPECT_EQ(after.st_ino, before.st_ino); // not replaced
    EXPECT_EQ(fileText(), "[QRY14]\nK=hex:61\n; a comment\n");
}

TEST_F(ProfileStoreTest, ReplacingKeepsTheFilesModeAndANewFileIsPrivate) {
    ProfileStore store(profilePath());
    // With umask 0 nothing is masked off, so the owner-only mode of the new file comes from the
    // store itself; existing modes 0644, 0640 and 0600 must each survive a replacement.
    const mode_t oldMask = ::umask(0);
    ASSERT_EQ(store.write("QRY14", "V", "new"), 0);
    ::umask(oldMask);
    EXPECT_EQ(fs::status(profilePath()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    for (const fs::perms mode : {fs::perms(0644), fs::perms(0640), fs::perms(0600)}) {
        fs::permissions(profilePath(), mode);
        ASSERT_EQ(store.write("QRY14", "V", "again"), 0);
        EXPECT_EQ(fs::status(profilePath()).permissions(), mode);
    }
}

/// Writes `count` keys named `prefix` + number, one write each, through a store of its
/// own, as another window or another running copy of the program would.
void writeKeys(const fs::path& profile, const std::string& prefix, int count) {
    // An ASSERT in this void helper ends only the helper, and the failure is still recorded for
    // HasFailure.
    ProfileStore store(profile);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(store.write("QRY14", prefix + std::to_string(i), "x"), 0);
    }
}

TEST_F(ProfileStoreTest, TwoProcessesWritingAtOnceKeepEachOthersEntries) {
    constexpr int Count = 150;
    writeFile("[QRY14]\n");
    // Both processes write 150 keys at once, each through its own store; a writer that read the
    // file before the other's replacement landed would drop the other's keys.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writeKeys(profilePath(), "Child", Count);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    writeKeys(profilePath(), "Parent", Count);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ProfileStore store(profilePath());
    int missing = 0;
    for (const std::string prefix : {"Child", "Parent"}) {
        for (int i = 0; i < Count; ++i) {
            missing += store.read("QRY14", prefix + std::to_string(i)) ? 0 : 1;
        }
    }
    EXPECT_EQ(missing, 0) << "entries lost to a writer that read the profile too early";
}

TEST_F(ProfileStoreTest, FailedWritesAreReportedAndChangeNothing) {
    {
        SCOPED_TRACE("profile is a folder");
        fs::create_directories(profilePath());
        ProfileStore store(profilePath());
        EXPECT_EQ(store.read("QRY14", "V"), std::nullopt);
        // A folder standing at the profile's path reads as empty, but writing to it reports
        // EISDIR.
        EXPECT_EQ(store.write("QRY14", "V", "x"), EISDIR);
        fs::remove(profilePath());
    }
    {
        SCOPED_TRACE("its folder is a file");
        fs::remove_all(profilePath().parent_path());
        std::ofstream(profilePath().parent_path()) << "not a folder";
        // A plain file where the profile's folder belongs gives ENOTDIR.
        EXPECT_EQ(ProfileStore(profilePath()).write("QRY14", "V", "x"), ENOTDIR);
    }
    {
        SCOPED_TRACE("names that cannot be stored");
        ProfileStore store(dir_ / "profile.ini");
        // Rejected are an empty section or key, "]" in a section, and "=", a leading blank, a
        // leading ";" or a newline in a key; none of them may create the file.
        for (const auto& [application, key] : {std::pair{"", "K"},
                                               {"A]", "K"},
                                               {"A", ""},
                                               {"A", "K=1"},
                                               {"A", " K"},
                                               {"A", ";K"},
                                               {"A", "K\nX=1"}}) {
            EXPECT_EQ(store.write(application, key, "x"), EINVAL) << application << "/" << key;
        }
        EXPECT_FALSE(fs::exists(dir_ / "profile.ini"));
    }
}

TEST_F(ProfileStoreTest, UnreadableProfileIsNeverReplaced) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    writeFile("[QRY14]\nV=hex:41\n");
    // dir_ is opened so the other user can reach the quarry folder, which is handed to a different
    // owner with mode 0700, while the file gets no permissions at all.
    fs::permissions(dir_, fs::perms(0755));
    ASSERT_EQ(::chown(profilePath().parent_path().c_str(), 65534, 65534), 0);
    fs::permissions(profilePath().parent_path(), fs::perms(0700));
    fs::permissions(profilePath(), fs::perms::none);
    // runAsNobody returns the lambda's code: 0 for nullopt without refusal and then EACCES,
    // otherwise 1 or 2 for the step that went wrong.
    const int code = testing::runAsNobody([path = profilePath()] {
        ProfileStore store(path);
        if (store.read("QRY14", "V").has_value() || store.refusal()) {
            return 1;
        }
        return store.write("QRY14", "V", "B") == EACCES ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fileText(), "[QRY14]\nV=hex:41\n");
}

TEST_F(ProfileStoreTest, ReadOnlyFolderReportsTheWriteFailure) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    writeFile("[QRY14]\nV=hex:41\n");
    fs::permissions(dir_, fs::perms(0755));
    fs::permissions(profilePath().parent_path(), fs::perms(0755));
    fs::permissions(profilePath(), fs::perms(0644));
    const int code = testing::runAsNobody([path = profilePath()] {
        ProfileStore store(path);
        // The other user may read the file but cannot write in its root-owned 0755 folder, so the
        // write gives EACCES and the read that follows still sees "A".
        return store.write("QRY14", "V", "B") == EACCES && store.read("QRY14", "V") == "A" ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fileText(), "[QRY14]\nV=hex:41\n");
}

TEST_F(ProfileStoreTest, WritingThroughALinkKeepsTheLink) {
    fs::create_directories(profilePath().parent_path());
    std::ofstream(dir_ / "real.ini") << "[QRY14]\n";
    fs::create_symlink(dir_ / "real.ini", profilePath());
    // The write goes through the link: the link stays, and real.ini holds the new entry.
    ASSERT_EQ(ProfileStore(profilePath()).write("QRY14", "V", "x"), 0);
    EXPECT_TRUE(fs::is_symlink(profilePath()));
    EXPECT_EQ(ProfileStore(dir_ / "real.ini").read("QRY14", "V"), "x");
}

/// Sets an environment variable for the life of the object; nullptr unsets it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied because a later setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // literal.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProfileStorePath, TakesAbsoluteXdgConfigHomeElseAbsoluteHomeElseThePasswordDatabase) {
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const std::string passwordHome = user->pw_dir;
    // TMPDIR is unset while the cases run.
    const ScopedVariable tmp("TMPDIR", nullptr);
    struct Case {
        const char* config;
        const char* home;
        std::string expected;
    };
    // XDG_CONFIG_HOME counts only when absolute, then HOME/.config when HOME is absolute, and
    // otherwise the password database's home folder; an empty or relative value is passed over as
    // if unset.
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/quarry/profile.ini"},
        {"/cfg", nullptr, "/cfg/quarry/profile.ini"},
        {"", "/home/u", "/home/u/.config/quarry/profile.ini"},
        {"relative", "/home/u", "/home/u/.config/quarry/profile.ini"},
        {nullptr, "/home/u", "/home/u/.config/quarry/profile.ini"},
        {nullptr, nullptr, passwordHome + "/.config/quarry/profile.ini"},
        {nullptr, "", passwordHome + "/.config/quarry/profile.ini"},
        {nullptr, "relative/home", passwordHome + "/.config/quarry/profile.ini"},
        {"relative", ".", passwordHome + "/.config/quarry/profile.ini"},
    };
    for (const Case& c : cases) {
        // Each case's variables are restored when these objects go out of scope at the end of the
        // iteration.
        const ScopedVariable config("XDG_CONFIG_HOME", c.config);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(ProfileStore::userProfilePath(), fs::path(c.expected).lexically_normal())
            << "XDG_CONFIG_HOME=" << (c.config ? c.config : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST_F(ProfileStoreTest, StagedEntriesGoWithTheNextWriteInOneReplacement) {
    writeFile("[QRY14]\nA=hex:61\n; kept\n");
    ProfileStore store(profilePath());
    ASSERT_EQ(store.read("QRY14", "A"), "a");
    store.hold("QRY14", "A", "a");
    // Staged entries stay in this store until its next write: a read through it sees the last
    // staged value, p2, while a fresh store still finds nothing.
    store.stage("QRY14", "Place", "p1");
    store.stage("QRY14", "Place", "p2");
    store.stage("Other", "K", "k");
    EXPECT_EQ(store.read("QRY14", "Place"), "p2") << "a read sees what will be written";
    EXPECT_EQ(ProfileStore(profilePath()).read("QRY14", "Place"), std::nullopt);
    struct stat before {};
    ASSERT_EQ(::stat(profilePath().c_str(), &before), 0);
    const ProfileEntry entries[] = {{"A", "a"}, {"B", "b"}};
    ASSERT_EQ(store.writeEntries("QRY14", entries, WriteMode::OwnChanges), 0);
    // One write carries A unchanged, B new, and the staged Place and Other/K; Place lands after
    // the comment at the section's end. The repeated write adds nothing, so staged entries are not
    // written twice.
    EXPECT_EQ(fileText(), "[QRY14]\nA=hex:61\n; kept\nPlace=hex:7032\nB=hex:62\n\n"
                          "[Other]\nK=hex:6b\n");
    ASSERT_EQ(store.writeEntries("QRY14", entries, WriteMode::OwnChanges), 0);
    EXPECT_EQ(fileText(), "[QRY14]\nA=hex:61\n; kept\nPlace=hex:7032\nB=hex:62\n\n"
                          "[Other]\nK=hex:6b\n")
        << "the staged entries were written once";
}

TEST_F(ProfileStoreTest, AReadSeesAFileReplacedByAnotherProgram) {
    writeFile("[QRY14]\nV=hex:41\n");
    ProfileStore store(profilePath());
    EXPECT_EQ(store.read("QRY14", "V"), "A");
    const fs::path replacement = dir_ / "replacement.ini";
    std::ofstream(replacement) << "[QRY14]\nV=hex:42\n";
    // The rename puts a different file at the path; the store's next read sees "B", and its write
    // builds on that file.
    fs::rename(replacement, profilePath());
    EXPECT_EQ(store.read("QRY14", "V"), "B");
    ASSERT_EQ(store.write("QRY14", "W", "w"), 0);
    EXPECT_EQ(fileText(), "[QRY14]\nV=hex:42\nW=hex:77\n");
}

// A profile someone else could have written is neither read nor replaced: a planted
// file would choose the program that Edit starts.
TEST_F(ProfileStoreTest, AProfileOthersCanWriteIsRefused) {
    // Each case loosens one permission or owner of a private setup, and the refusal must name the
    // path at fault followed by a space; cases that chown run only under root.
    const bool root = ::geteuid() == 0;
    const struct Case {
        const char* name;
        std::function<void(const fs::path& profile)> plant;
        std::string blamed; ///< the path the refusal names
        bool needsRoot;
    } cases[] = {
        {"folder writable by all",
         [](const fs::path& profile) { fs::permissions(profile.parent_path(), fs::perms(0777)); },
         profilePath().parent_path().string(), false},
        {"shared folder with the sticky bit",
         [](const fs::path& profile) { fs::permissions(profile.parent_path(), fs::perms(01777)); },
         profilePath().parent_path().string(), false},
        {"folder writable by a shared group",
         [](const fs::path& profile) {
             fs::permissions(profile.parent_path(), fs::perms(0770));
             ASSERT_EQ(::chown(profile.parent_path().c_str(), 0, 65534), 0);
         },
         profilePath().parent_path().string(), true},
        {"folder above writable by all",
         [this](const fs::path&) { fs::permissions(dir_, fs::perms(0777)); }, dir_.string(), false},
        {"file writable by all",
         [](const fs::path& profile) { fs::permissions(profile, fs::perms(0666)); },
         profilePath().string(), false},
        {"file of another user",
         [](const fs::path& profile) { ASSERT_EQ(::chown(profile.c_str(), 65534, 65534), 0); },
         profilePath().string(), true},
        {"folder of another user",
         [](const fs::path& profile) {
             ASSERT_EQ(::chown(profile.parent_path().c_str(), 65534, 65534), 0);
         },
         profilePath().parent_path().string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root) {
            continue;
        }
        // dir_ is reset first because some cases open it to all, and the folder and file start
        // private each time.
        fs::permissions(dir_, fs::perms(0700));
        fs::remove_all(dir_ / "quarry");
        writeFile("[QRY14]\nEditor=hex:2f746d702f706c616e74656400\n");
        fs::permissions(profilePath().parent_path(), fs::perms(0700));
        fs::permissions(profilePath(), fs::perms(0600));
        c.plant(profilePath());
        ProfileStore store(profilePath());
        // Reading is refused too, though the file holds an Editor entry.
        EXPECT_EQ(store.read("QRY14", "Editor"), std::nullopt);
        const auto why = store.refusal();
        ASSERT_TRUE(why.has_value());
        EXPECT_NE(why->find(c.blamed + " "), std::string::npos) << *why;
        store.hold("QRY14", "Editor", "E.EXE\0"s);
        // With the held value written back unchanged there is nothing to store, so 0 comes back; a
        // real change returns Refused, whose description is the refusal text.
        EXPECT_EQ(store.write("QRY14", "Editor", "E.EXE\0"s, WriteMode::OwnChanges), 0)
            << "nothing changed, nothing to refuse";
        EXPECT_EQ(store.write("QRY14", "Editor", "mine\0"s, WriteMode::OwnChanges),
                  ProfileStore::Refused);
        EXPECT_EQ(store.describe(ProfileStore::Refused), *why);
        EXPECT_EQ(fileText(), "[QRY14]\nEditor=hex:2f746d702f706c616e74656400\n");
    }
    fs::permissions(dir_, fs::perms(0700));
}

// A umask of 002 (the rule for user private groups) leaves the folders above the
// profile writable by the user's own group, which lets no one else in.
TEST_F(ProfileStoreTest, TheUsersPrivateGroupMayWrite) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, whose group is private to it, to choose the groups";
    }
    writeFile("[QRY14]\nV=hex:41\n");
    // dir_ and the folder are group-writable, and the file is 0660 and owned by root's own group,
    // which is not counted as shared, so the store neither refuses nor fails to read.
    fs::permissions(dir_, fs::perms(0770));
    fs::permissions(profilePath().parent_path(), fs::perms(0770));
    fs::permissions(profilePath(), fs::perms(0660));
    ASSERT_EQ(::chown(profilePath().c_str(), 0, 0), 0);
    ProfileStore store(profilePath());
    EXPECT_EQ(store.refusal(), std::nullopt);
    EXPECT_EQ(store.read("QRY14", "V"), "A");
    fs::permissions(dir_, fs::perms(0700));
}

TEST_F(ProfileStoreTest, AFolderMadeForTheProfileIsPrivateAndASharedOneIsNotUsed) {
    // The profile's folder is made private even where the folder above is shared.
    fs::permissions(dir_, fs::perms(01777));
    // While dir_ is shared with the sticky bit, the profile folder does not exist yet; the write
    // creates it as 0700 with the file as 0600.
    ProfileStore store(profilePath());
    EXPECT_EQ(store.refusal(), std::nullopt);
    ASSERT_EQ(store.write("QRY14", "V", "x"), 0);
    EXPECT_EQ(fs::status(profilePath().parent_path()).permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(profilePath()).permissions(), fs::perms(0600));
    // Someone else made the folder first, open to all: the profile is not written.
    fs::remove_all(dir_ / "quarry");
    fs::create_directory(dir_ / "quarry");
    fs::permissions(dir_ / "quarry", fs::perms(0777));
    ProfileStore late(profilePath());
    // A folder made by someone else and open to all makes the write return Refused, and no profile
    // appears.
    EXPECT_EQ(late.write("QRY14", "V", "x"), ProfileStore::Refused);
    EXPECT_FALSE(fs::exists(profilePath()));
}

TEST(ProfileStoreNoHome, WithoutAHomeFolderNothingIsReadOrWritten) {
    // An empty path stands for no home folder: the refusal text says so, reads give nullopt and
    // writes give Refused.
    ProfileStore store{fs::path()};
    ASSERT_TRUE(store.refusal().has_value());
    EXPECT_NE(store.refusal()->find("no home folder"), std::string::npos);
    EXPECT_EQ(store.read("QRY14", "V"), std::nullopt);
    EXPECT_EQ(store.write("QRY14", "V", "x"), ProfileStore::Refused);
}

} // namespace
} // namespace quarry
