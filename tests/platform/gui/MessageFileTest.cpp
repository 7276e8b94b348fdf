#include "platform/gui/MessageFile.h"

#include <ostream>

#include <gtest/gtest.h>

namespace quarry::gui {
namespace {

struct MessageCase {
    const char* name;
    std::string content;
    int number;
    std::string expected;
};

// Test listings then name a case by its name, not by a dump of its bytes.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class MessageFileCases : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageFileCases, FindsTheText) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(MessageFile::parse(c.content).message(c.number), c.expected);
}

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
    const std::string kept = MessageFile::parse("[11]\n" + text).message(11);
    EXPECT_EQ(kept, std::string(1022, 'a'));

    const std::string exact(1023, 'b');
    EXPECT_EQ(MessageFile::parse("[11]\n" + exact + "bbb").message(11), exact);
}

TEST(MessageFile, MissingFileGivesNoMessages) {
    const MessageFile file = MessageFile::load("/nonexistent/QRY14.msg");
    EXPECT_TRUE(file.empty());
    EXPECT_EQ(file.message(3), "");
}

} // namespace
} // namespace quarry::gui
