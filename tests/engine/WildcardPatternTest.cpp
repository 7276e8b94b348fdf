#include "engine/CaseFolding.h"
#include "engine/WildcardPattern.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

struct Case {
    const char* pattern;
    const char* name;
    bool matches;
};

void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardPattern(c.pattern).matches(c.name), c.matches)
            << "pattern '" << c.pattern << "' name '" << c.name << "'";
    }
}

TEST(WildcardPatternTest, MatchesLikeTheDirectoryListing) {
    expectAll({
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
        {"?.c", ".c", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXcYYb", false},
        {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"*.tar.*", "x.tar.gz", true},
        {"*.*", "", true},
        {"a?c", "a\nc", true}, // any character, a newline included
    });
}

// Names are UTF-8 text: '?' takes one character of any length, and letters of
// every script compare by their case folding.
TEST(WildcardPatternTest, NamesAreUtf8Characters) {
    expectAll({
        // '?' on characters of two, three and four bytes
        {"?.c", "\xC3\xA4.c", true},             // ä
        {"??.c", "\xC3\xA4.c", false},           // one character, not two bytes
        {"a?c", "a\xE2\x82\xAC" "c", true},      // €
        {"a?c", "a\xF0\x9F\x98\x80" "c", true},  // an emoji
        {"a??c", "a\xF0\x9F\x98\x80" "c", false},
        {"*?", "\xE2\x82\xAC", true},
        {"?*?", "\xE2\x82\xAC", false},
        // Latin, Greek and Cyrillic letters in either case
        {"\xC3\xA4rger*", "\xC3\x84RGER.txt", true},               // ärger / ÄRGER
        {"*\xC3\x84rger", "\xC3\xA4rger", true},
        {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", true},            // ß has no one-letter upper case
        {"\xCE\xB1\xCE\xB2\xCE\xB3*", "\xCE\x91\xCE\x92\xCE\x93.doc", true}, // αβγ / ΑΒΓ
        {"*\xCF\x83", "\xCE\xA3", true},                             // σ / Σ
        {"*\xCF\x83", "\xCF\x82", true},                             // σ / final ς
        {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82?\xD1\x82\xD1\x85\xD1\x82",
         "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2.\xD0\xA2\xD0\xA5\xD0\xA2", true}, // привет
        {"\xD1\x91*", "\xD0\x81lka", true},                          // ё / Ё
        {"\xC3\xA4*", "a\xCC\x88rger", false}, // ä against a + combining diaeresis
        {"*.k", "x.\xE2\x84\xAA", true},        // the Kelvin sign folds to k
        {"\xE2\x84\xAA*", "kilo", true},
        {"\xC3\xA4*", "ae", false},             // a non-ASCII letter never meets an ASCII name
        {"*\xC3\xA9", "caf\xC3\xA9", true},
        {"*\xC3\xA9", "cafe", false},
    });
}

// A byte that is not part of valid UTF-8 (a Latin-1 name, say) is one
// character that equals only the same byte.
TEST(WildcardPatternTest, BytesOutsideUtf8AreOneCharacterEach) {
    expectAll({
        {"caf?.txt", "caf\xE9.txt", true},
        {"caf??.txt", "caf\xE9.txt", false},
        {"caf\xE9*", "caf\xE9.txt", true},
        {"caf\xE9*", "caf\xC9.txt", false},       // no case folding outside UTF-8
        {"CAF*", "caf\xE9.txt", true},            // but ASCII letters still fold
        {"*\xC3\xA9", "caf\xC3", false},          // a cut sequence is a byte
        {"???", "\xC3\xC3\xC3", true},
        {"?", "\xF0\x9F\x98", false},             // three bytes of a cut emoji
        {"???", "\xF0\x9F\x98", true},
        {"?", "\xC0\xAF", false},                 // an overlong '/': two bytes
        {"??", "\xED\xA0\x80", false},            // an encoded surrogate: three bytes
        {"???", "\xED\xA0\x80", true},
        {"?.c", "\xFF.c", true},
        {"*\xFF*", "a\xFF" "b", true},
        {"*\xFE*", "a\xFF" "b", false},
    });
}

TEST(WildcardPatternTest, CaseFoldingFollowsTheUnicodeTable) {
    // Folding twice changes nothing, and nothing folds to a character that
    // the table would fold further: a row of the generated table that is off
    // by one shows here.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const char32_t once = foldCase(c);
        ASSERT_EQ(foldCase(once), once) << std::hex << static_cast<unsigned>(c);
    }
    struct Fold {
        char32_t from, to;
    } const folds[] = {
        {U'A', U'a'},  {U'z', U'z'},       {U'\u00C9', U'\u00E9'}, {U'\u0178', U'\u00FF'},
        {U'\u0100', U'\u0101'},            {U'\u0101', U'\u0101'}, {U'\u03A3', U'\u03C3'},
        {U'\u03C2', U'\u03C3'},            {U'\u0401', U'\u0451'}, {U'\u042F', U'\u044F'},
        {U'\u1E9E', U'\u00DF'},            {U'\u212A', U'k'},      {U'\u017F', U's'},
        {U'\U00010400', U'\U00010428'},    {U'\u00DF', U'\u00DF'}, {0xDCE9, 0xDCE9},
    };
    for (const Fold f : folds)
        EXPECT_EQ(foldCase(f.from), f.to) << std::hex << static_cast<unsigned>(f.from);
}

} // namespace
} // namespace quarry
