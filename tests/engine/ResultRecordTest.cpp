/*
 * Checks how a ResultRecord gets its columns: the four-letter attribute text, a record built from
 * FileFacts with its EA and text states, and how renames and copies treat the path.
 */
#include "engine/ResultRecord.h"

#include "engine/FileFacts.h"
#include "platform/posix/DosAttrib.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

TEST(ResultRecordTest, AttributeTextShowsSetAttributesInFixedOrder) {
    // Positions R, S, H and A keep a fixed order, and '_' marks an attribute that is not set.
    EXPECT_EQ(attributeText(0), "____");
    EXPECT_EQ(attributeText(posix::AttrReadOnly | posix::AttrArchive), "R__A");
    EXPECT_EQ(attributeText(posix::AttrChangeable), "RSHA");
}

TEST(ResultRecordTest, ColumnsComeFromTheFacts) {
    FileFacts facts;
    facts.name = "big.iso";
    facts.directory = "/data/";
    facts.year = 2024;
    facts.month = 2;
    facts.day = 29;
    facts.hour = 23;
    facts.minute = 59;
    facts.second = 1;
    // 5 << 30 is 5368709120, so the value must survive from the signed facts field to the unsigned
    // record size.
    facts.size = std::int64_t{5} << 30;
    facts.hidden = true;
    facts.eaSize = 0;
    facts.textExcerpt = "excerpt";

    ResultRecord record = makeResultRecord(facts);
    EXPECT_EQ(record.name(), "big.iso");
    EXPECT_EQ(record.directory(), "/data/");
    EXPECT_EQ(record.fullPath(), "/data/big.iso");
    EXPECT_EQ(record.date, (RecordDate{2024, 2, 29}));
    EXPECT_EQ(record.time, (RecordTime{23, 59, 1}));
    EXPECT_EQ(attributeText(record.attributes), "__H_");
    EXPECT_EQ(record.size, std::uint64_t{5} << 30);
    EXPECT_EQ(eaSizeText(record), "0");
    EXPECT_EQ(record.eaNamesState(), EaNames::NotListed);
    EXPECT_EQ(textColumnText(record), "excerpt");

    // An eaSize of -1 becomes N/A, while 0 printed as "0" above, so an unknown size and an empty
    // size stay distinct.
    facts.eaSize = -1;
    facts.eaListing = EaNames::Unavailable;
    record = makeResultRecord(facts);
    EXPECT_EQ(eaSizeText(record), "N/A");
    EXPECT_EQ(record.eaNamesState(), EaNames::Unavailable);

    facts.eaSize = 23;
    facts.eaListing = EaNames::Listed;
    facts.eaNames = {".SUBJECT", ".TYPE"};
    facts.textExcerpt.clear();
    // With the excerpt cleared and error 13 set, the Text column becomes the error line, which
    // names only the file and not its directory.
    facts.textError = 13;
    record = makeResultRecord(facts);
    EXPECT_EQ(eaSizeText(record), "23");
    ASSERT_EQ(record.eaNames().size(), 2U);
    EXPECT_EQ(record.eaNames()[1], ".TYPE");
    EXPECT_EQ(textColumnText(record),
              "Error accessing file:   big.iso ...RC = 13 (Permission denied)");
}

TEST(ResultRecordTest, RenamingKeepsTheDirectoryAndCopiesAreDeep) {
    ResultRecord record("/home/ann/old name.txt");
    record.setTextExcerpt("hit");
    const ResultRecord copy = record;
    // setName replaces only the last path component. The copy taken before it still holds the old
    // path and excerpt.
    record.setName("new");
    EXPECT_EQ(record.fullPath(), "/home/ann/new");
    EXPECT_EQ(record.name(), "new");
    EXPECT_EQ(copy.fullPath(), "/home/ann/old name.txt");
    EXPECT_EQ(copy.textExcerpt(), "hit");

    record.setFullPath("/elsewhere/file");
    EXPECT_EQ(record.directory(), "/elsewhere/");
    // The path is split at its last '/', so "/top" has directory "/" and name "top".
    EXPECT_EQ(ResultRecord("/top").name(), "top");
    EXPECT_EQ(ResultRecord("/top").directory(), "/");
}

} // namespace
} // namespace quarry
