/*
 * Tests uiLanguages, which builds the list of interface languages from LC_ALL, LC_MESSAGES, LANG
 * and LANGUAGE, read through a function passed in place of getenv.
 */
#include "platform/base/UiLanguages.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quarry {
namespace {

// One environment, as name to value, and the language list expected from it.
struct Case {
    std::map<std::string, std::string> environment;
    std::vector<std::string> languages;
};

TEST(UiLanguagesTest, FollowsTheLocaleOfMessagesAsGettextDoes) {
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. Codeset and @modifier are dropped,
    // giving "fr_CA" then "fr". LANGUAGE is ignored under "C" or "POSIX" but used under "C.UTF-8".
    // Its entries come first, followed by the locale's own forms not yet listed, so "fr:de" with
    // de_DE gives fr, de, de_DE.
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "C"}}, {}},
        {{{"LANG", "POSIX"}, {"LANGUAGE", "de"}}, {}}, // LANGUAGE counts only past "C"
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
        {{{"LANG", "fr_CA.UTF-8@euro"}}, {"fr_CA", "fr"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR", "fr"}},
        {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "C"}}, {}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, {"fr_FR", "fr"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:de"}}, {"fr", "de", "de_DE"}},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {"de"}},
        {{{"LANG", "C.UTF-8"}}, {}},
        // English ends the list: what follows it is never reached.
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_GB:de"}}, {}},
        {{{"LANG", "en_US.UTF-8"}}, {}},
    };
    for (const Case& each : cases) {
        // Returns nullptr for an unset name. Otherwise it returns a pointer into the map held by
        // each, valid for the whole iteration.
        const auto get = [&each](const char* name) -> const char* {
            const auto found = each.environment.find(name);
            return found != each.environment.end() ? found->second.c_str() : nullptr;
        };
        // Lists the variables of the case, so a failure shows which environment produced it.
        std::string described;
        for (const auto& [name, value] : each.environment) {
            described += name + "=" + value + " ";
        }
        EXPECT_EQ(uiLanguages(get), each.languages) << described;
    }
}

} // namespace
} // namespace quarry
