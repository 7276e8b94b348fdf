#include "platform/profile/ProfileStore.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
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
        std::string pattern = (fs::temp_directory_path() / "quarry-profile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path profilePath() const { return dir_ / "quarry" / "profile.ini"; }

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
    EXPECT_EQ(fileText(), "[QRY14]\nEditor=hex:452e45584500\nDateStyle=hex:0100\n\n"
                          "[Other]\nDateStyle=hex:78\n");
    EXPECT_EQ(store.read("Other", "DateStyle"), "x");
    EXPECT_EQ(store.read("QRY14", "datestyle"), std::nullopt) << "keys are case-sensitive";
}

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
    ProfileStore store(profilePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        writeFile("[QRY14]\nBefore=hex:01\n"s + c.line + "\r\nAfter=hex:02\n");
        EXPECT_EQ(store.read("QRY14", "V"), c.bytes);
        EXPECT_EQ(store.read("QRY14", "After"), "\x02");
    }
}

TEST_F(ProfileStoreTest, CorruptValueIsReplacedByTheNextWrite) {
    writeFile("[QRY14]\nV=hex:zz\nV=hex:41\n");
    ProfileStore store(profilePath());
    EXPECT_EQ(store.read("QRY14", "V"), "A") << "a later good line of the key still counts";
    ASSERT_EQ(store.write("QRY14", "V", "B"), 0);
    EXPECT_EQ(fileText(), "[QRY14]\nV=hex:42\n");
}

TEST_F(ProfileStoreTest, GarbageFileReadsEmptyAndSurvivesAWrite) {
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
    EXPECT_EQ(fileText(), "[QRY14]\nB=hex:32\nA=hex:31\nC=hex:33\n");
    const ProfileEntry withBadKey[] = {{"A", "x"}, {"K=1", "y"}};
    EXPECT_EQ(store.writeEntries("QRY14", withBadKey), EINVAL);
    EXPECT_EQ(store.read("QRY14", "A"), "1");
}

// Two stores on one file stand for two windows. "Mine" writes only its own changes:
// what it never read, what it changed since it read or wrote it, and a missing or
// unusable entry it holds a default for, unless another store wrote that meanwhile.
TEST_F(ProfileStoreTest, OwnChangesLeaveAnotherWindowsEntriesAlone) {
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
        fs::remove_all(dir_ / "quarry");
        if (c.onDisk) {
            ASSERT_EQ(ProfileStore(profilePath()).write("QRY14", "K", *c.onDisk), 0);
        }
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
    EXPECT_EQ(after.st_ino, before.st_ino); // not replaced
    EXPECT_EQ(fileText(), "[QRY14]\nK=hex:61\n; a comment\n");
}

TEST_F(ProfileStoreTest, ReplacingKeepsTheFilesModeAndANewFileIsPrivate) {
    ProfileStore store(profilePath());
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
    ProfileStore store(profile);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(store.write("QRY14", prefix + std::to_string(i), "x"), 0);
    }
}

TEST_F(ProfileStoreTest, TwoProcessesWritingAtOnceKeepEachOthersEntries) {
    constexpr int Count = 150;
    writeFile("[QRY14]\n");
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
        EXPECT_EQ(store.write("QRY14", "V", "x"), EISDIR);
        fs::remove(profilePath());
    }
    {
        SCOPED_TRACE("its folder is a file");
        fs::remove_all(profilePath().parent_path());
        std::ofstream(profilePath().parent_path()) << "not a folder";
        EXPECT_EQ(ProfileStore(profilePath()).write("QRY14", "V", "x"), ENOTDIR);
    }
    {
        SCOPED_TRACE("names that cannot be stored");
        ProfileStore store(dir_ / "profile.ini");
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

/// Runs `body` in a child process that dropped to nobody; returns its exit code.
template <typename Body> int runAsNobody(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped ? body() : 99);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST_F(ProfileStoreTest, UnreadableProfileIsNeverReplaced) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    writeFile("[QRY14]\nV=hex:41\n");
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(profilePath().parent_path(), fs::perms::all);
    fs::permissions(profilePath(), fs::perms::none);
    const int code = runAsNobody([path = profilePath()] {
        ProfileStore store(path);
        if (store.read("QRY14", "V").has_value()) {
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
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(profilePath(), fs::perms::all);
    fs::permissions(profilePath().parent_path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    const int code = runAsNobody([path = profilePath()] {
        ProfileStore store(path);
        return store.write("QRY14", "V", "B") == EACCES && store.read("QRY14", "V") == "A" ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(ProfileStoreTest, WritingThroughALinkKeepsTheLink) {
    fs::create_directories(profilePath().parent_path());
    std::ofstream(dir_ / "real.ini") << "[QRY14]\n";
    fs::create_symlink(dir_ / "real.ini", profilePath());
    ASSERT_EQ(ProfileStore(profilePath()).write("QRY14", "V", "x"), 0);
    EXPECT_TRUE(fs::is_symlink(profilePath()));
    EXPECT_EQ(ProfileStore(dir_ / "real.ini").read("QRY14", "V"), "x");
}

TEST(ProfileStorePath, FollowsXdgConfigHomeElseHome) {
    const auto restore = [](const char* name, const char* old) {
        old ? ::setenv(name, old, 1) : ::unsetenv(name);
    };
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/u", 1);
    struct Case {
        const char* config;
        const char* expected;
    };
    for (const auto& c :
         {Case{"/cfg", "/cfg/quarry/profile.ini"}, Case{"", "/home/u/.config/quarry/profile.ini"},
          Case{"relative", "/home/u/.config/quarry/profile.ini"},
          Case{nullptr, "/home/u/.config/quarry/profile.ini"}}) {
        restore("XDG_CONFIG_HOME", c.config);
        EXPECT_EQ(ProfileStore::userProfilePath(), fs::path(c.expected))
            << (c.config ? c.config : "(unset)");
    }
    restore("XDG_CONFIG_HOME", oldConfig ? savedConfig.c_str() : nullptr);
    restore("HOME", oldHome ? savedHome.c_str() : nullptr);
}

} // namespace
} // namespace quarry
