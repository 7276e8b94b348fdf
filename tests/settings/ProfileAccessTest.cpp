/*
 * Checks the raw profile helpers: fixed-size byte entries, lists of NUL-ended strings, the -1
 * returned on failure, and that the section and key names match the resource string table. Entries
 * are written straight through the store where a case needs bytes the helpers would not produce.
 */
#include "settings/ProfileAccess.h"

#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "tests/settings/TempProfile.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace quarry {
namespace {

using namespace std::string_literals;

TEST(ProfileAccess, ReadFixedTakesOnlyAnEntryOfTheExactSize) {
    test::TempProfile profile;
    // The two bytes are stored as given, so the raw read at the end returns them unchanged.
    const std::array<std::byte, 2> stored{std::byte{0x34}, std::byte{0x12}};
    ASSERT_EQ(WriteFixed(profile.store(), "Two", stored), 0);
    ASSERT_EQ(profile.store().write(ProfileApplication, "Four", "\1\0\0\0"s), 0);

    std::array<std::byte, 2> value{std::byte{0xaa}, std::byte{0xbb}};
    const auto untouched = value;
    // A four-byte entry read into two bytes is refused with -1 and the target keeps its old bytes;
    // a missing key does the same.
    EXPECT_EQ(ReadFixed(profile.store(), "Four", value), -1);
    EXPECT_EQ(value, untouched);
    EXPECT_EQ(ReadFixed(profile.store(), "Missing", value), -1);
    EXPECT_EQ(value, untouched);
    EXPECT_EQ(ReadFixed(profile.store(), "Two", value), 0);
    EXPECT_EQ(value, stored);
    EXPECT_EQ(profile.store().read("QRY14", "Two"), "\x34\x12");
}

TEST(ProfileAccess, ReadStringsSplitsAtNulAndKeepsWhatIsMissing) {
    struct Case {
        std::string stored;
        std::vector<std::string> expected; // starting from {"old1", "old2"}
    };
    // Pieces fill the slots in order and stop at an empty piece or once the slots are full; a last
    // piece without its NUL still counts. For example "a\0\0b\0" fills "a", then meets the empty
    // piece and keeps "old2".
    const Case cases[] = {
        {"a\0b\0"s, {"a", "b"}},      {"a\0"s, {"a", "old2"}},      {"a"s, {"a", "old2"}},
        {"a\0\0b\0"s, {"a", "old2"}}, {"\0b\0"s, {"old1", "old2"}}, {""s, {"old1", "old2"}},
        {"a\0b\0c\0"s, {"a", "b"}},
    };
    test::TempProfile profile;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stored));
        ASSERT_EQ(profile.store().write(ProfileApplication, "S", c.stored), 0);
        std::vector<std::string> value{"old1", "old2"};
        EXPECT_EQ(ReadStrings(profile.store(), "S", value), 0);
        EXPECT_EQ(value, c.expected);
    }
    std::vector<std::string> value{"old"};
    // A missing key returns -1 and leaves the vector as it was.
    EXPECT_EQ(ReadStrings(profile.store(), "Missing", value), -1);
    EXPECT_EQ(value, std::vector<std::string>{"old"});
}

TEST(ProfileAccess, WriteStringsEndsEveryStringWithNul) {
    test::TempProfile profile;
    // Each string is written up to its first NUL and then ended by one, so the empty string
    // becomes a lone NUL and "cut\0off" is cut to "cut".
    const std::vector<std::string> source{"E.EXE", "", "cut\0off"s};
    ASSERT_EQ(WriteStrings(profile.store(), "S", source), 0);
    EXPECT_EQ(profile.store().read("QRY14", "S"), "E.EXE\0\0cut\0"s);
}

TEST(ProfileAccess, FailedWritesReturnMinusOne) {
    test::TempProfile profile;
    // A folder at the profile's path makes every write fail.
    std::filesystem::create_directories(profile.store().path());
    const std::vector<std::string> text{"x"};
    EXPECT_EQ(WriteStrings(profile.store(), "S", text), -1);
    EXPECT_EQ(WriteFixed(profile.store(), "F", std::array<std::byte, 1>{}), -1);
}

// The string table names the section and the keys too; both must keep agreeing with
// what stored profiles hold.
TEST(ProfileAccess, NamesAgreeWithTheStringTable) {
    // Each pair joins a string table id with the name the code uses, so a change to either side
    // shows up here.
    const std::pair<int, std::string_view> names[] = {
        {string_id::ProfileApplication, ProfileApplication},
        {string_id::WndResultsKey, profile_key::WNDResults},
        {string_id::DlgMainKey, profile_key::DLGMain},
        {string_id::EditorKey, profile_key::Editor},
        {string_id::EditorSuffixKey, profile_key::EditorSuffix},
        {string_id::EditorMultiFileKey, profile_key::EditorMultiFile},
        {string_id::ThreadPriorityKey, profile_key::ThreadPriority},
        {string_id::DateStyleKey, profile_key::DateStyle},
        {string_id::AllDrvsOnInitKey, profile_key::AllDrvsOnInit},
        {string_id::SkipCDDrvsKey, profile_key::SkipCDDrvs},
        {string_id::SkipNetDrvsKey, profile_key::SkipNetDrvs},
        {string_id::EditorPrefixKey, profile_key::EditorPrefix},
        {string_id::EditorPrefixPerFileKey, profile_key::EditorPrefixPerFile},
        {string_id::EditorSuffixPerFileKey, profile_key::EditorSuffixPerFile},
        {string_id::WndSearchKey, profile_key::WNDSearch},
        {string_id::WndSettingsKey, profile_key::WNDSettings},
        {string_id::DontAskMeKey, profile_key::DontAskMe},
    };
    for (const auto& [id, name] : names) {
        EXPECT_EQ(resources::stringText(id), name) << id;
    }
}

} // namespace
} // namespace quarry
