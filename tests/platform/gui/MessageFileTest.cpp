/*
 * Checks MessageFile. parse reads a text of "[n]" header lines, each followed by its message, and
 * message(n) returns that text or an empty string. load reads a file by path, fills any message
 * the file lacks from the copy built into the program's Qt resources, and reports trouble through
 * problem(). Table-driven cases cover the text format, and separate tests cover the 1023-byte cap
 * and the fallback to the built-in copy.
 */
#include "platform/gui/MessageFile.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

// One format case: name labels the test, content is the whole file text, number is the message
// asked for and expected is its text.
struct MessageCase {
    const char* name;
    std::string content;
    int number;
    std::string expected;
};

// Test listings then name a case by its name, not by a dump of its bytes.
void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.name;
}

class MessageFileCases : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageFileCases, FindsTheText) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(MessageFile::parse(c.content).message(c.number), c.expected);
}

// Each instantiation is named after its case, so names must be unique identifiers. In
// TrailingBlankLinesDropped, message 8 has the lines "text", "", "  " and "". The trailing blank
// ones, including the one holding only spaces, are dropped, leaving "text". In
// HeaderWithTextIsNotAHeader, "[4] b" carries text after the bracket, so it stays part of message
// 3.
INSTANTIATE_TEST_SUITE_P(
    Formats, MessageFileCases,
    testing::Values(
        MessageCase{"OneLine", "[14]\nMove to the trash?\n", 14, "Move to the trash?"},
        MessageCase{"LinesJoined", "[4]\nfirst\nsecond\n[5]\nother\n", 4, "first\nsecond"},
        MessageCase{"LastMessageRunsToTheEnd", "[4]\na\n[5]\nb", 5, "b"},
        MessageCase{"CrLfLineEnds", "[3]\r\nline one\r\nline two\r\n\r\n", 3, "line one\nline two"},
        MessageCase{"TrailingBlankLinesDropped", "[8]\ntext\n\n  \n\n[9]\nx\n", 8, "text"},
        MessageCase{"InnerBlankLineKept", "[8]\nfirst\n\nsecond\n", 8, "first\n\nsecond"},
        MessageCase{"CommentsBeforeFirstHeader", "# [3]\n# not a message\n[3]\nreal\n", 3, "real"},
        MessageCase{"HashInsideMessageIsText", "[5]\n# kept\n", 5, "# kept"},
        MessageCase{"MissingMessageIsEmpty", "[3]\nthree\n", 4, ""},
        MessageCase{"HeaderWithTextIsNotAHeader", "[3]\na\n[4] b\n", 3, "a\n[4] b"},
        MessageCase{"FirstOfTwoHeadersWins", "[3]\nfirst\n[3]\nsecond\n", 3, "first"},
        MessageCase{"EmptyMessage", "[3]\n[4]\nx\n", 3, ""}),
    [](const testing::TestParamInfo<MessageCase>& param) { return param.param.name; });

TEST(MessageFile, KeepsAtMost1023BytesAndNeverSplitsACharacter) {
    // 1022 ASCII bytes and then "é" (2 bytes): the cut at 1023 would halve it.
    const std::string text = std::string(1022, 'a') + "\xC3\xA9" + "tail";
    // The text is 1022 'a' bytes, then the two bytes of "é", then "tail". A cut at 1023 bytes
    // would keep only the first byte of "é", so the whole character goes and exactly 1022 bytes
    // are kept.
    const std::string kept = MessageFile::parse("[11]\n" + text).message(11);
    EXPECT_EQ(kept, std::string(1022, 'a'));

    const std::string exact(1023, 'b');
    // 1023 one-byte characters followed by three more keep exactly 1023, so the cap includes byte
    // 1023.
    EXPECT_EQ(MessageFile::parse("[11]\n" + exact + "bbb").message(11), exact);
}

/// The program's own messages, as built into it.
MessageFile builtInMessages() {
    // Reads the program's message file from the Qt resource system. EXPECT is used because ASSERT
    // cannot appear in a function that returns a value.
    QFile copy(":/texts/QRY14.msg");
    EXPECT_TRUE(copy.open(QIODevice::ReadOnly));
    return MessageFile::parse(copy.readAll().toStdString());
}

TEST(MessageFile, EveryQuestionOfTheProgramIsBuiltIn) {
    const MessageFile builtIn = builtInMessages();
    // The message numbers the program asks for; each must have text in the built-in copy.
    for (const int number : {3, 4, 5, 8, 11, 14}) {
        EXPECT_FALSE(builtIn.message(number).empty()) << number;
    }
}

// A missing, unreadable or damaged message file never leaves a question without its
// text: what the file lacks comes from the built-in copy, and problem() names the file.
TEST(MessageFile, WhatTheFileLacksComesFromTheBuiltInCopy) {
    const MessageFile builtIn = builtInMessages();
    QTemporaryDir folder;
    const std::filesystem::path dir = folder.path().toStdString();
    // Each case names a file state and the problem text after the path. In "truncated", messages 3
    // to 5 have text and 8 is present but empty, so 8, 11 and 14 are reported as lacking, which
    // shows an empty message counts as absent. In the next case only message 3 keeps the file's
    // own text.
    const struct Case {
        const char* name;
        const char* fileName;
        std::optional<std::string> content; ///< nothing: no such file; "/": a folder
        std::string problem;                ///< after the path
        int number;
        std::string expected;
    } cases[] = {
        {"missing", "QRY14.msg", std::nullopt, " is missing", 14, builtIn.message(14)},
        {"a folder", "QRY14.msg", "/", " could not be read (Is a directory)", 4,
         builtIn.message(4)},
        {"truncated", "QRY14.msg", "[3]\nown three\n[4]\nown four\n[5]\nown five\n[8]\n",
         " is damaged (it lacks messages 8, 11, 14)", 14, builtIn.message(14)},
        {"truncated, own text kept", "QRY14.msg", "[3]\nown three\n[4]\n[5]\n[8]\n[11]\nx\n",
         " is damaged (it lacks messages 4, 5, 8, 14)", 3, "own three"},
        {"garbage", "QRY14.msg",
         "\x7f"
         "ELF\x02\x01\x01\0\0\0",
         " is damaged (it lacks messages 3, 4, 5, 8, 11, 14)", 11, builtIn.message(11)},
        {"no built-in copy", "OTHER.msg", std::nullopt, " is missing", 14, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir / c.fileName;
        // All cases share one path, so whatever the previous case left there, file or folder, is
        // removed first.
        std::filesystem::remove_all(file);
        // A "/" content makes a folder at the file's path; reading it then fails, and the system's
        // error text appears in the problem.
        if (c.content == "/") {
            std::filesystem::create_directory(file);
        } else if (c.content) {
            std::ofstream(file, std::ios::binary) << *c.content;
        }
        const MessageFile messages = MessageFile::load(file);
        // The problem always starts with "the message file" and the full path. "no built-in copy"
        // shows the fallback depends on the file name: OTHER.msg gets no built-in text, so message
        // 14 stays empty.
        EXPECT_EQ(messages.problem(), "the message file " + file.string() + c.problem);
        EXPECT_EQ(messages.message(c.number), c.expected);
    }
}

TEST(MessageFile, ACompleteFileHasNoProblem) {
    QTemporaryDir folder;
    const std::filesystem::path file = folder.path().toStdString() + "/QRY14.msg";
    // Copies the built-in file out to disk, so the file holds every message and load reports no
    // problem.
    QFile::copy(":/texts/QRY14.msg", QString::fromStdString(file.string()));
    const MessageFile messages = MessageFile::load(file);
    EXPECT_EQ(messages.problem(), "");
    EXPECT_EQ(messages.message(14), builtInMessages().message(14));
}

} // namespace
} // namespace quarry::gui
