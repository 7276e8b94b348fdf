#include "engine/ResultRecord.h"

#include "engine/FileFacts.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

TEST(ResultRecordTest, AttributeTextShowsSetAttributesInFixedOrder) {
    EXPECT_EQ(attributeText(false, false, false, false), "____");
    EXPECT_EQ(attributeText(true, false, false, true), "R__A");
    EXPECT_EQ(attributeText(true, true, true, true), "RSHA");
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
    facts.size = std::int64_t{5} << 30;
    facts.hidden = true;
    facts.eaSize = 0;
    facts.textExcerpt = "excerpt";

    const ResultRecord record = makeResultRecord(facts);
    EXPECT_EQ(record.name, "big.iso");
    EXPECT_EQ(record.date, (RecordDate{2024, 2, 29}));
    EXPECT_EQ(record.time, (RecordTime{23, 59, 1}));
    EXPECT_EQ(record.attributes, "__H_");
    EXPECT_EQ(record.size, std::uint64_t{5} << 30);
    EXPECT_EQ(record.eaSize, "0");
    EXPECT_EQ(record.eaNames, "");
    EXPECT_EQ(record.fullPath, "/data/big.iso");
    EXPECT_EQ(record.text, "excerpt");

    facts.eaSize = -1;
    facts.eaNames = "N/A";
    EXPECT_EQ(makeResultRecord(facts).eaSize, "N/A");
    facts.eaSize = 23;
    facts.eaNames = ".SUBJECT\r\n.TYPE\r\n";
    EXPECT_EQ(makeResultRecord(facts).eaSize, "23");
    EXPECT_EQ(makeResultRecord(facts).eaNames, ".SUBJECT\r\n.TYPE\r\n");
}

} // namespace
} // namespace quarry
