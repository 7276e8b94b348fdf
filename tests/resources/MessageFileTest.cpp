/*
 * Reads the message file as numbered sections and checks the messages the program shows. Each must
 * be present with a bare [N] header and non-empty text of at most 1023 characters. Questions must
 * contain a question mark, and message 14 must mention the trash.
 */
#include "tests/resources/SectionFile.h"

#include <gtest/gtest.h>

namespace quarry::resources {
namespace {

using textfile::readSections;
using textfile::Section;
using textfile::trimmedEnd;

const std::string kMessageFile = std::string(QUARRY_DATA_DIR) + "/QRY14.msg";

TEST(MessageFileTest, EveryMessageTheProgramShowsIsThereAndFitsTheBox) {
    const std::map<int, Section> messages = readSections(kMessageFile);
    ASSERT_FALSE(messages.empty()) << "cannot read " << kMessageFile;
    for (int number : {3, 4, 5, 8, 11, 14}) {
        const auto message = messages.find(number);
        ASSERT_NE(message, messages.end()) << "no message " << number;
        EXPECT_TRUE(message->second.title.empty()) << "a message header is only [N]";
        // Measured after trailing blanks and line ends are removed.
        const std::string text = trimmedEnd(message->second.body);
        EXPECT_FALSE(text.empty()) << number;
        EXPECT_LE(text.size(), 1023U) << "message " << number << " would be cut";
    }
}

TEST(MessageFileTest, QuestionsAskAndDeleteSaysWhereTheFilesGo) {
    const std::map<int, Section> messages = readSections(kMessageFile);
    for (int question : {4, 5, 11, 14}) {
        // at throws when a message is missing, which gtest reports as a failure of this test.
        EXPECT_NE(messages.at(question).body.find('?'), std::string::npos) << question;
    }
    EXPECT_NE(messages.at(14).body.find("trash"), std::string::npos);
}

} // namespace
} // namespace quarry::resources
