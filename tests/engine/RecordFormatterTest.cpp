/*
 * Checks how RecordFormatter turns a ResultRecord into text in each RecordFormat, and how
 * appendJsonString escapes raw bytes. Each test builds records with awkward bytes, missing values
 * or error text, then compares the exact output, headers and line ends. Every format call uses a
 * new formatter writing into an empty string, so each expected value is one whole record.
 */
#include "engine/RecordFormatter.h"

#include "platform/posix/DosAttrib.h"

#include <gtest/gtest.h>

namespace quarry {
namespace {

// Tab and backslash sit in both the directory and the name, so each format's escaping shows in two
// columns. The size 5000000000 is above 2^32 (4294967296), so a 32-bit size column would print a
// different number.
ResultRecord sampleRecord() {
    ResultRecord r("/d\\ir/a\tb.txt");
    r.date = {2024, 3, 9};
    r.time = {7, 5, 3};
    r.attributes = posix::AttrReadOnly | posix::AttrArchive;
    r.size = 5000000000;
    r.eaSize = 42;
    r.setEaNames({".SUBJECT", ".TYPE"});
    r.setTextExcerpt("line\\1");
    return r;
}

// The nul flag only chooses the terminator that Paths output puts after each record.
std::string format(RecordFormat format, const ResultRecord& record, bool nul = false) {
    std::string out;
    RecordFormatter(format, nul).append(record, out);
    return out;
}

// Paths output writes the path bytes untouched, including an embedded newline and a byte above
// 0x7f, so only the terminator separates records.
TEST(RecordFormatterTest, PathsAreRawBytesEndedByNewlineOrNul) {
    const ResultRecord r("/t/new\nline\xff");
    EXPECT_EQ(format(RecordFormat::Paths, r), "/t/new\nline\xff\n");
    EXPECT_EQ(format(RecordFormat::Paths, r, true), std::string("/t/new\nline\xff") + '\0');
    EXPECT_EQ(RecordFormatter(RecordFormat::Paths, false).header(), "");
}

TEST(RecordFormatterTest, TsvHasNineEscapedColumns) {
    EXPECT_EQ(RecordFormatter(RecordFormat::Tsv, false).header(),
              "Name\tDate\tTime\tAttributes\tSize\tEA Size\tEAs\tFull Path\tText\n");
    EXPECT_EQ(format(RecordFormat::Tsv, sampleRecord()),
              "a\\tb.txt\t2024-03-09\t07:05:03\tR__A\t5000000000\t42\t.SUBJECT;.TYPE\t"
              "/d\\\\ir/a\\tb.txt\tline\\\\1\n");

    // With no date, time or attributes set, the columns show zeros and underscores. A reset eaSize
    // and unavailable names both print N/A, and text error 2 replaces the Text column with an
    // error line that quotes the escaped name.
    ResultRecord plain("/n\r\nx");
    plain.eaSize.reset();
    plain.setEaNamesUnavailable();
    plain.setTextError(2);
    EXPECT_EQ(format(RecordFormat::Tsv, plain),
              "n\\r\\nx\t0000-00-00\t00:00:00\t____\t0\tN/A\tN/A\t/n\\r\\nx\t"
              "Error accessing file:   n\\r\\nx ...RC = 2 (No such file or directory)\n");
}

TEST(RecordFormatterTest, JsonIsOneObjectPerLine) {
    EXPECT_EQ(format(RecordFormat::Json, sampleRecord()),
              R"({"name":"a\tb.txt","date":"2024-03-09","time":"07:05:03","attributes":"R__A",)"
              R"("size":5000000000,"eaSize":42,"eas":[".SUBJECT",".TYPE"],)"
              R"("fullPath":"/d\\ir/a\tb.txt","text":"line\\1"})"
              "\n");

    ResultRecord unknown = sampleRecord();
    unknown.eaSize.reset();
    unknown.setEaNamesUnavailable();
    const std::string json = format(RecordFormat::Json, unknown);
    EXPECT_NE(json.find(R"("eaSize":null,"eas":null,)"), std::string::npos) << json;

    // Zero is a known size and an empty list a known listing, so JSON keeps them apart from the
    // null of the unknown case above.
    ResultRecord none = sampleRecord();
    none.eaSize = 0;
    none.setEaNames({});
    EXPECT_NE(format(RecordFormat::Json, none).find(R"("eaSize":0,"eas":[],)"), std::string::npos);
}

TEST(RecordFormatterTest, CsvQuotesOnlyTheFieldsThatNeedIt) {
    EXPECT_EQ(RecordFormatter(RecordFormat::Csv, false).header(),
              "Name,Date,Time,Attributes,Size,EA Size,EAs,Full Path,Text\r\n");
    // Tabs and backslashes need no quoting in csv; bytes are never escaped.
    EXPECT_EQ(format(RecordFormat::Csv, sampleRecord()),
              "a\tb.txt,2024-03-09,07:05:03,R__A,5000000000,42,.SUBJECT;.TYPE,"
              "/d\\ir/a\tb.txt,line\\1\r\n");

    // A CSV field is quoted when it holds a quote, comma, CR or LF, and its quotes are doubled.
    // The EA names are joined with ';' and then quoted as one field because "x,y" holds a comma.
    // No text was set, so the line ends with an empty field.
    ResultRecord odd("/t/\"a,b\"\r\nc\xff");
    odd.eaSize.reset();
    odd.setEaNames({"x,y", "z"});
    EXPECT_EQ(format(RecordFormat::Csv, odd),
              "\"\"\"a,b\"\"\r\nc\xff\",0000-00-00,00:00:00,____,0,N/A,\"x,y;z\","
              "\"/t/\"\"a,b\"\"\r\nc\xff\",\r\n");
}

TEST(RecordFormatterTest, JsonStringsStayValidForAnyBytes) {
    struct Case {
        std::string_view bytes, json;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"plain", R"("plain")"},
             {"q\"b\\", R"("q\"b\\")"},
             {std::string_view("\x01\x1f\x7f\0", 4), R"("\u0001\u001f)"
                                                     "\x7f"
                                                     R"(\u0000")"},
             {"Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80",
              "\"Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80\""},
             {"Latin-1 \xfc", R"("Latin-1 \udcfc")"},
             {"\xc3", R"("\udcc3")"},                               // cut short at the end
             {"\xc3(", R"("\udcc3(")"},                             // bad continuation
             {"\xc0\xaf", R"("\udcc0\udcaf")"},                     // overlong '/'
             {"\xed\xa0\x80", R"("\udced\udca0\udc80")"},           // UTF-16 surrogate
             {"\xf4\x90\x80\x80", R"("\udcf4\udc90\udc80\udc80")"}, // past U+10FFFF
             {"\x80x", R"("\udc80x")"},                             // stray continuation
         }) {
        std::string out;
        appendJsonString(c.bytes, out);
        EXPECT_EQ(out, c.json);
    }
}

} // namespace
} // namespace quarry
