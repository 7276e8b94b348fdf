/*
 * Checks DosAttrib::parse and DosAttrib::update against attribute values in plain hex text and in
 * the binary layout built by samba. The cases cover versions 1 to 5, values captured from Samba,
 * and malformed input that parse must reject with nullopt. Update must rewrite only the attribute
 * field of a binary value, keep a leading text copy in step where its digit count allows, and fall
 * back to the text form for anything else.
 */
#include "platform/posix/DosAttrib.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quarry::posix {
namespace {

// Turns a list of byte values into a string, keeping zero bytes.
std::string bytes(std::initializer_list<unsigned> list) {
    std::string out;
    for (const unsigned b : list) {
        out.push_back(static_cast<char>(b));
    }
    return out;
}

// Appends value in little-endian order using size bytes, so putLe(out, 0x22, 4) adds 22 00 00 00.
void putLe(std::string& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
    }
}

void padTo(std::string& out, std::size_t alignment) {
    while (out.size() % alignment != 0) {
        out.push_back('\0');
    }
}

// Builds a value the way Samba's NDR encoder lays it out. The fields after the
// attribute are filled with 0xA5 bytes so a test can see they are left alone.
std::string samba(const std::string& text, unsigned version, std::uint32_t attrib) {
    std::string out = text;
    out.push_back('\0');
    // Layout of samba("", 3, 0x22): the NUL is byte 0, padding is byte 1, version is at 2-3, level
    // is at 4-5, padding runs to 8, flags are at 8-11 and the attribute at 12-15, followed by 36
    // filler bytes.
    padTo(out, 2);
    putLe(out, version, 2);
    padTo(out, 4);
    putLe(out, version, 2); // union level
    padTo(out, 4);
    if (version != 1) {
        putLe(out, 0x11, 4); // flags / valid_flags
    }
    putLe(out, attrib, 4);
    // Every filler length is at least 8, which the update test relies on when it compares the last
    // 8 bytes.
    const std::size_t rest = version == 1   ? 36
                             : version == 2 ? 44
                             : version == 3 ? 36
                             : version == 4 ? 16
                                            : 8;
    out.append(rest, static_cast<char>(0xA5));
    return out;
}

TEST(DosAttribTest, ParsesTextAndEveryBinaryVersion) {
    struct Case {
        const char* what;
        std::string value;
        std::optional<std::uint32_t> expected;
    };
    // In the "cut short" case, substr(0, 13) keeps only the first byte of the attribute, which
    // starts at offset 12 in the v3 layout without text.
    const std::vector<Case> cases = {
        {"text", "0x22", 0x22},
        {"text, one digit", "0x2", 0x2},
        {"text, capitals", "0X2A", 0x2A},
        {"text with NUL", std::string("0x20\0", 5), 0x20},
        {"v1", samba("0x21", 1, 0x21), 0x21},
        {"v2", samba("0x4", 2, 0x4), 0x4},
        {"v3", samba("0x26", 3, 0x26), 0x26},
        {"v4 without text", samba("", 4, 0x22), 0x22},
        {"v5 without text", samba("", 5, 0x06), 0x06},
        {"v3 written by Samba",
         bytes({0x30, 0x78, 0x32, 0x32, 0x00, 0x00, 0x03, 0x00, 0x03, 0x00, 0x00, 0x00, 0x11,
                0x00, 0x00, 0x00, 0x22, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x34, 0x77, 0xbd,
                0x39, 0x2d, 0x44, 0xd6, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
         0x22},
        {"v5 written by Samba",
         bytes({0x00, 0x00, 0x05, 0x00, 0x05, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00,
                0x10, 0x00, 0x00, 0x00, 0xda, 0xa0, 0xfc, 0x93, 0xfc, 0xce, 0xdb, 0x01}),
         0x10},
        {"empty", "", std::nullopt},
        {"not hex", "0xZZ", std::nullopt},
        {"no digits", "0x", std::nullopt},
        {"unknown version", samba("", 6, 0x22), std::nullopt},
        {"level differs from version",
         [] {
             std::string v = samba("", 3, 0x22);
             // Byte 4 is the low byte of the level field, so this makes the level 4 while the
             // version stays 3.
             v[4] = 4;
             return v;
         }(),
         std::nullopt},
        {"cut short before the attribute", samba("", 3, 0x22).substr(0, 13), std::nullopt},
        {"binary behind a non-hex text", samba("junk", 3, 0x22), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DosAttrib::parse(c.value), c.expected) << c.what;
    }
}

TEST(DosAttribTest, UpdatePatchesOnlyTheAttributeOfABinaryValue) {
    for (const unsigned version : {1U, 2U, 3U, 4U, 5U}) {
        // Versions 4 and 5 get no leading text, while earlier versions carry "0x20".
        const std::string old = samba(version >= 4 ? "" : "0x20", version, 0x20);
        const std::string updated = DosAttrib::update(old, 0x26);
        ASSERT_EQ(updated.size(), old.size()) << version;
        EXPECT_EQ(DosAttrib::parse(updated), 0x26U) << version;
        // Everything after the attribute field is as it was.
        EXPECT_EQ(updated.substr(updated.size() - 8), old.substr(old.size() - 8)) << version;
    }
}

TEST(DosAttribTest, UpdateKeepsTheLeadingTextInStepWhereItFits) {
    // "0x20" has room for two digits: 0x6 is written as "0x06".
    EXPECT_EQ(DosAttrib::update(samba("0x20", 3, 0x20), 0x6).substr(0, 5),
              std::string("0x06\0", 5));
    // "0x2" has room for one: 0x22 goes only into the binary field.
    const std::string updated = DosAttrib::update(samba("0x2", 3, 0x2), 0x22);
    // The text stays "0x2" with its NUL while parse reads 0x22, so parse takes the binary field
    // over the text.
    EXPECT_EQ(updated.substr(0, 4), std::string("0x2\0", 4));
    EXPECT_EQ(DosAttrib::parse(updated), 0x22U);
}

TEST(DosAttribTest, UpdateOfTextOrUnknownValueWritesTheTextForm) {
    // A text or unrecognised value is replaced whole by the text form with no zero padding, so 0x4
    // becomes "0x4".
    EXPECT_EQ(DosAttrib::update("0x20", 0x22), "0x22");
    EXPECT_EQ(DosAttrib::update("", 0x4), "0x4");
    EXPECT_EQ(DosAttrib::update("garbage", 0x0), "0x0");
}

} // namespace
} // namespace quarry::posix
