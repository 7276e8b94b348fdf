/*
 * Searches document samples, damaged copies and expanding compressed streams with a real
 * ReadAheadWalk and compares the Text column recorded for each file name. Each walk test runs
 * twice, with GetParam() as 1 and as 3. DocumentReader is also driven directly on a descriptor and
 * its first bytes, checking what it returns, how long the extracted text is, and how soon a stop
 * request ends the reading. RtfTextReader is fed RTF strings and must give their visible text as
 * UTF-8.
 */
#include "RecordingObserver.h"
#include "engine/ReadAheadWalk.h"
#include "engine/documents/DocumentReader.h"
#include "engine/documents/PdfTextReader.h"
#include "engine/documents/RtfTextReader.h"
#include "tests/support/DocumentSamples.h"
#include "tests/support/TempTree.h"

#include <chrono>
#include <fcntl.h>
#include <map>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quarry {
namespace {

using testing::RecordingObserver;
using testing::TempTree;
using Excerpts = std::map<std::string, std::string>; ///< name -> Text column

// The samples and damaged copies in one folder, searched by the walk alone (1)
// and with helpers reading ahead (3): the answers must not differ.
class DocumentSearchTest : public ::testing::TestWithParam<unsigned> {
protected:
    // Writes each sample at the top of the tree under its own name.
    void write(const std::vector<testing::Sample>& samples) {
        for (const auto& sample : samples)
            tree.file(sample.name, sample.bytes);
    }

    // Runs one whole walk from the tree's top with the text test on and plain syntax, and asserts
    // that it finished rather than stopped. It then maps each recorded file name to its Text
    // column; a name recorded twice keeps its last excerpt.
    Excerpts search(std::string_view text, TextSource source, bool caseSensitive = true) {
        SearchCriteria criteria;
        criteria.text = {true, std::string(text), caseSensitive, source, TextSyntax::Plain};
        RecordingObserver observer;
        RunState state;
        const std::string root = tree.path("");
        ReadAheadWalk walk(criteria, observer, state, RecordContent::AllColumns,
                           PriorityClass::NoChange, GetParam() - 1);
        EXPECT_EQ(walk.search(root, "*.*", true), SearchOutcome::Finished);
        Excerpts found;
        for (const ResultRecord& record : observer.records)
            found[std::string(record.name())] = textColumnText(record);
        return found;
    }

    static std::vector<std::string> namesOf(const std::vector<testing::Sample>& samples) {
        std::vector<std::string> names;
        for (const auto& sample : samples)
            names.push_back(sample.name);
        return names;
    }

    TempTree tree;
};

TEST_P(DocumentSearchTest, WordSplitOverRunsIsFoundInEveryKindWithTheRulesOfTheTextTest) {
    const auto samples = testing::documentSamples();
    write(samples);
    tree.file("plain.txt", "The Quarry lies here\n");
    struct Case {
        std::string_view text;
        bool caseSensitive;
        std::string_view excerpt; ///< in every sample; empty: found in none
    };
    // The excerpt is the file's own text from the match to the line end, so "quarry LIES" found
    // without case still shows "Quarry lies here". "?" in the search text stands for one
    // character. "quarry" with case on must match nowhere, not even plain.txt.
    const Case cases[] = {
        {"Quarry", true, "Quarry lies here"},
        {"quarry LIES", false, "Quarry lies here"},
        {"quarry", true, ""},
        {"Qu?rry l", true, "Quarry lies here"},
        {"Quarry lies here", true, "Quarry lies here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Excerpts found = search(c.text, TextSource::Documents, c.caseSensitive);
        for (const std::string& name : namesOf(samples)) {
            SCOPED_TRACE(name);
            if (c.excerpt.empty()) {
                EXPECT_EQ(found.count(name), 0U);
            } else {
                // ASSERT rather than EXPECT, so found.at never throws on a missing name.
                ASSERT_EQ(found.count(name), 1U);
                EXPECT_EQ(found.at(name), c.excerpt);
            }
        }
        // plain.txt is the control: it must be found exactly when the document samples are.
        EXPECT_EQ(found.count("plain.txt"), c.excerpt.empty() ? 0U : 1U);
    }
}

TEST_P(DocumentSearchTest, BytesOnlySearchDoesNotLookInsideDocuments) {
    const auto samples = testing::documentSamples();
    write(samples);
    tree.file("plain.txt", "The Quarry lies here\n");
    const Excerpts found = search("Quarry", TextSource::Bytes);
    EXPECT_EQ(found.at("plain.txt"), "Quarry lies here");
    // Every sample but the compressed ones keeps the word in two pieces; a
    // stream may hold a short text as it is.
    for (const std::string& name : namesOf(samples)) {
        // rfind with position 0 is a prefix test, so only names starting "log-" are skipped.
        if (name.rfind("log-", 0) != 0) {
            EXPECT_EQ(found.count(name), 0U) << name;
        }
    }
}

// Damaged documents and a zip holding no document must still be found by their raw bytes.
TEST_P(DocumentSearchTest, DamagedDocumentsAndOtherZipsAreSearchedAsBytes) {
    write(testing::damagedSamples());
    tree.file("notes.zip", testing::zipOf({{"notes.txt", "Quarry lies here"}}, false));
    const Excerpts found = search("Quarry lies here", TextSource::Documents);
    for (const std::string& name : namesOf(testing::damagedSamples()))
        EXPECT_EQ(found.count(name), 1U) << name;
    EXPECT_EQ(found.count("notes.zip"), 1U);
    // Every excerpt must begin with the phrase, whichever way the file was read.
    for (const auto& [name, excerpt] : found)
        EXPECT_EQ(excerpt.rfind("Quarry lies here", 0), 0U) << name << ": " << excerpt;
}

// Every sample cut at a third and at two thirds, and with a stretch of its
// middle garbled: whatever the readers make of them, the run goes on to the
// file after them.
TEST_P(DocumentSearchTest, CutAndGarbledCopiesNeverStopTheRun) {
    for (const auto& sample : testing::documentSamples()) {
        const std::string& bytes = sample.bytes;
        tree.file("third-" + sample.name, bytes.substr(0, bytes.size() / 3));
        tree.file("two-thirds-" + sample.name, bytes.substr(0, bytes.size() * 2 / 3));
        std::string garbled = bytes;
        // replace clamps the count at the string's end, so a sample shorter than 32 bytes is
        // simply garbled to its end.
        garbled.replace(bytes.size() / 2, 16, std::string(16, '\xff'));
        tree.file("garbled-" + sample.name, garbled);
    }
    tree.file("z-plain.txt", "The Quarry lies here\n");
    // search already asserts that the walk finished. Finding the plain file as well shows that the
    // broken copies did not end the run.
    EXPECT_EQ(search("Quarry", TextSource::Documents).count("z-plain.txt"), 1U);
}

TEST_P(DocumentSearchTest, TextBeyondTheLimitOfAnExpandingStreamIsNotSearched) {
    // MaxLength shifted right by 20 is the limit in whole mebibytes; the bomb is built 8 MiB
    // beyond that. "early" is built for only 1 MiB, so its text lies within the limit.
    constexpr std::size_t Mebibytes = (DocumentText::MaxLength >> 20) + 8;
    tree.file("bomb", testing::gzipBomb(Mebibytes, "Quarry lies here"));
    tree.file("early", testing::gzipBomb(1, "Quarry lies here"));
    const Excerpts found = search("Quarry", TextSource::Documents);
    EXPECT_EQ(found.count("bomb"), 0U);
    EXPECT_EQ(found.count("early"), 1U);
}

// 1 and 3 are the values GetParam() gives the walk tests above.
INSTANTIATE_TEST_SUITE_P(Threads, DocumentSearchTest, ::testing::Values(1U, 3U));

class DocumentReaderTest : public ::testing::Test {
protected:
    /// Reads the file as a document through reader.
    DocumentOutcome readFile(const std::string& path, DocumentReader& reader) {
        // Up to 8 bytes are read as the head. A failed read passes an empty head, and the
        // descriptor's offset is already past the head when read is called.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char head[8] = {};
        const ssize_t got = ::read(fd, head, sizeof head);
        const DocumentOutcome outcome =
            reader.read(fd, {head, got > 0 ? static_cast<std::size_t>(got) : 0});
        ::close(fd);
        return outcome;
    }

    TempTree tree;
    RunState run;
};

TEST_F(DocumentReaderTest, AnExpandingStreamIsCutAtTheLimit) {
    const std::string bomb =
        tree.file("bomb", testing::gzipBomb((DocumentText::MaxLength >> 20) + 8, "end"));
    DocumentReader reader(run);
    // Cutting an oversized stream is not an error: the outcome stays Extracted, and the text is
    // exactly MaxLength bytes long.
    EXPECT_EQ(readFile(bomb, reader), DocumentOutcome::Extracted);
    EXPECT_EQ(reader.text().size(), DocumentText::MaxLength);
}

TEST_F(DocumentReaderTest, AnEnormousPdfPageIsCutAtItsLimits) {
    const testing::Sample pages[] = {
        // Some four million operations, four times the limit.
        {"operations.pdf", testing::enormousPdfPage(20, 100)},
        {"parts.pdf", testing::enormousPdfPage(1, PdfTextReader::MaxContentParts)},
    };
    // Both pages still count as Extracted, but the cut leaves "Quarry" out of the text.
    for (const auto& [name, bytes] : pages) {
        DocumentReader reader(run);
        EXPECT_EQ(readFile(tree.file(name, bytes), reader), DocumentOutcome::Extracted) << name;
        EXPECT_EQ(reader.text().find("Quarry"), std::string::npos) << name;
    }
    // Within both limits, the last words are read.
    DocumentReader reader(run);
    // Control: a small page within both limits, whose "Quarry" must be present.
    readFile(tree.file("small.pdf", testing::enormousPdfPage(1, 10)), reader);
    EXPECT_NE(reader.text().find("Quarry"), std::string::npos);
}

// The stop request is asked between pieces of 64 KiB and every few drawing
// operations of a PDF page: a stop ends the reading of a document at once,
// long before it would end by itself.
TEST_F(DocumentReaderTest, StopEndsTheReadingOfADocumentSoon) {
    const testing::Sample samples[] = {
        {"bomb", testing::gzipBomb((DocumentText::MaxLength >> 20) + 8, "end")},
        {"page.pdf", testing::enormousPdfPage(20, 100)},
    };
    for (const auto& [name, bytes] : samples) {
        SCOPED_TRACE(name);
        const std::string path = tree.file(name, bytes);
        // A fresh RunState for each sample, so the first sample's stop does not carry into the
        // second read.
        RunState state;
        DocumentReader reader(state);
        using Clock = std::chrono::steady_clock;
        Clock::time_point asked;
        // The flag is set about 20 ms into the read. The time is taken just before it is set, so
        // took measures only the time from the stop to the return.
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            asked = Clock::now();
            state.stopRequested = true;
        });
        const DocumentOutcome outcome = readFile(path, reader);
        const auto took = Clock::now() - asked;
        stopper.join();
        EXPECT_EQ(outcome, DocumentOutcome::Stopped);
        // 100 ms is the aim; the margin is for a loaded machine and sanitizers.
        EXPECT_LT(took, std::chrono::milliseconds(500));
    }
}

TEST(RtfTextReaderTest, GivesTheTextLessHiddenGroupsAsUtf8) {
    struct Case {
        std::string_view rtf;
        std::string_view text;
    };
    const Case cases[] = {
        {R"({\rtf1 Quar{\b ry}\par next})", "Quarry\nnext"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\*\unknown x}{\info{\title T}}body})", "body"},
        {R"({\rtf1 caf\'e9 \'93q\'94})", "caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d"},
        {R"({\rtf1\uc1 \u8364?5 {\uc2\u-3913??x}})", "\xe2\x82\xac"
                                                     "5 \xef\x82\xb7x"},
        {R"({\rtf1 a\bin4 {}\\b\tab c\~d\_e\{\}})", "ab\tc\xc2\xa0"
                                                    "d-e{}"},
        {"{\\rtf1 line\\\nend}", "line\nend"},
    };
    for (const Case& c : cases) {
        RunState run;
        DocumentText text(run);
        RtfTextReader reader(text);
        reader.feed(c.rtf);
        EXPECT_EQ(text.text(), c.text) << c.rtf;
    }
}

} // namespace
} // namespace quarry
