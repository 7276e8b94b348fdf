/*
 * Checks the settings a new user starts with, and how a stored priority choice maps to a priority
 * class: 0, 1 and 2 each get their own class, and any other number, negative or too large, gets
 * Regular.
 */
#include "settings/AppSettings.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

TEST(AppSettings, DefaultsOfANewUser) {
    const AppSettings s = DefaultSettings("gedit");
    EXPECT_EQ(s.Editor, "gedit");
    EXPECT_EQ(s.EditorPrefix, "");
    EXPECT_EQ(s.EditorSuffix, "");
    EXPECT_EQ(
        (std::array{s.EditorMultiFile, s.EditorPrefixPerFile, s.EditorSuffixPerFile, s.DontAskMe,
                    s.AllDrvsOnInit, s.SkipCDDrvs, s.SkipNetDrvs, s.DateStyle, s.ThreadPriority}),
        (std::array<std::int16_t, 9>{0, 0, 0, 0, 1, 0, 1, 0, 1}));
    // A new user's class is NoChange even though ThreadPriority is 1, which PriorityClassFor would
    // map to Regular.
    EXPECT_EQ(s.priorityClass, PriorityClass::NoChange);
}

TEST(AppSettings, PriorityClassForEveryChoice) {
    const std::pair<std::int16_t, PriorityClass> cases[] = {
        {0, PriorityClass::IdleTime}, {1, PriorityClass::Regular}, {2, PriorityClass::TimeCritical},
        {-1, PriorityClass::Regular}, {3, PriorityClass::Regular}, {7, PriorityClass::Regular},
    };
    for (const auto& [choice, expected] : cases) {
        EXPECT_EQ(PriorityClassFor(choice), expected) << choice;
    }
}

} // namespace
} // namespace quarry
