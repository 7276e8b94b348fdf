#include "engine/WildcardPattern.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

struct Case {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(WildcardPatternTest, MatchesLikeTheDirectoryListing) {
    const Case cases[] = {
        {"*.*", "README", true}, // every name, dot-less ones included
        {"*.*", ".hidden", true},
        {"*", "a.b.c", true},
        {"", "a", false},             // an empty piece lists nothing
        {"*.txt", "NOTES.TXT", true}, // case ignored
        {"*.txt", "notes.txt.bak", false},
        {"*.txt", ".txt", true},
        {"notes*", "Notes.md", true},
        {"notes*", "note", false},
        {"Makefile", "MAKEFILE", true},
        {"Makefile", "Makefile.in", false},
        {"?.c", "a.c", true},
        {"?.c", "ab.c", false},
        {"?.c", ".c", false}, // '?' takes exactly one byte
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXcYYb", false},
        {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"*.tar.*", "x.tar.gz", true},
        {"*.*", "", true},
        {"\xC3\xA4*", "\xC3\xA4rger", true}, // bytes above 127 compare exactly
        {"\xC3\xA4*", "\xC3\x84rger", false},
        {"a?c", "a\nc", true}, // any byte, a newline included
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardPattern(c.pattern).matches(c.name), c.matches)
            << "pattern '" << c.pattern << "' name '" << c.name << "'";
    }
}

} // namespace
} // namespace quarry
