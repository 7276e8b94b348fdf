/*
 * Feeds argument lists to parseCommandLine, always with "/home/user" as the current directory. The
 * tests cover the defaults, both ways of giving a value, every criterion, the edges of each range,
 * the leading text of each error, help and version without a path, and relative paths with no
 * current directory.
 */
#include "cli/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quarry::cli {
namespace {

// Fixes the current directory so that relative start paths resolve against it; for example, "dir"
// becomes "/home/user/dir".
ParsedCommandLine parse(std::vector<std::string_view> args) {
    return parseCommandLine(args, "/home/user");
}

TEST(CommandLineTest, DefaultsSearchEverythingBelowEachPath) {
    const auto parsed = parse({"/usr"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const FindOptions& o = parsed.options;
    // A bare start path pairs with true, while a path given through --only pairs with false, as
    // the next test shows.
    EXPECT_EQ(o.startPaths, (std::vector<StartPath>{{true, "/usr"}}));
    EXPECT_EQ(o.criteria.name.patterns, "*.*");
    EXPECT_FALSE(o.criteria.date.enabled || o.criteria.time.enabled || o.criteria.size.enabled ||
                 o.criteria.attributes.enabled || o.criteria.ea.enabled || o.criteria.text.enabled);
    EXPECT_EQ(o.priority, PriorityClass::NoChange);
    EXPECT_EQ(o.format, OutputFormat::Paths);
    EXPECT_FALSE(o.nulTerminated || o.progress);
}

TEST(CommandLineTest, ValuesComeAfterEqualsOrAsTheNextArgument) {
    // Both spellings must parse the same. "--text=a=b" shows that only the first '=' splits the
    // option from its value, and ">100" is taken as a value even though it starts with an
    // operator.
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {"--size=>100", "--text=a=b", "--only=/tmp", "/x"},
             {"--size", ">100", "--text", "a=b", "--only", "/tmp", "/x"}}) {
        const auto parsed = parse(args);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.options.criteria.size.op, '>');
        EXPECT_EQ(parsed.options.criteria.size.bytes, 100);
        EXPECT_EQ(parsed.options.criteria.text.text, "a=b");
        EXPECT_EQ(parsed.options.startPaths,
                  (std::vector<StartPath>{{false, "/tmp"}, {true, "/x"}}));
    }
}

TEST(CommandLineTest, ReadsEveryCriterion) {
    // "5000000000" exceeds 32 bits, so size must be held in 64 bits, and a size without an
    // operator takes '='. --ignore-case and --progress take no value, and "dir" is relative.
    const auto parsed = parse({"--name",   "*.c|*.h",   "--date",        "<1752-09-02", "--time",
                               ">23:59",   "--size",    "5000000000",    "--readonly",  "yes",
                               "--system", "no",        "--hidden",      "yes",         "--archive",
                               "no",       "--has-eas", "yes",           "--ea",        ".SUBJECT ",
                               "--text",   "needle",    "--ignore-case", "--priority",  "idle",
                               "--format", "json",      "--progress",    "dir"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const SearchCriteria& c = parsed.options.criteria;
    EXPECT_EQ(c.name.patterns, "*.c|*.h");
    EXPECT_TRUE(c.date.enabled);
    EXPECT_EQ((std::tuple{c.date.op, c.date.year, c.date.month, c.date.day}),
              (std::tuple{'<', 1752, 9, 2}));
    EXPECT_EQ((std::tuple{c.time.enabled, c.time.op, c.time.hour, c.time.minute}),
              (std::tuple{true, '>', 23, 59}));
    EXPECT_EQ((std::tuple{c.size.enabled, c.size.op, c.size.bytes}),
              (std::tuple{true, '=', std::int64_t{5000000000}}));
    EXPECT_TRUE(c.attributes.enabled);
    EXPECT_EQ(c.attributes.readOnly, TriState::Present);
    EXPECT_EQ(c.attributes.system, TriState::Absent);
    EXPECT_EQ(c.attributes.hidden, TriState::Present);
    EXPECT_EQ(c.attributes.archive, TriState::Absent);
    EXPECT_EQ(c.attributes.hasEas, TriState::Present);
    EXPECT_TRUE(c.ea.enabled);
    EXPECT_EQ(c.ea.name, ".SUBJECT "); // as typed, not trimmed
    EXPECT_TRUE(c.text.enabled);
    EXPECT_EQ(c.text.text, "needle");
    EXPECT_FALSE(c.text.caseSensitive);
    EXPECT_EQ(parsed.options.priority, PriorityClass::IdleTime);
    EXPECT_EQ(parsed.options.format, OutputFormat::Json);
    EXPECT_TRUE(parsed.options.progress);
    EXPECT_EQ(parsed.options.startPaths, (std::vector<StartPath>{{true, "/home/user/dir"}}));
}

TEST(CommandLineTest, DocumentsTurnTheTextTestToTheTextInsideDocuments) {
    // The same --text value is used twice; only --documents, given before --text, switches the
    // source from the file's bytes to the text inside documents.
    const auto bytes = parse({"--text", "needle", "dir"});
    const auto documents = parse({"--documents", "--text", "needle", "dir"});
    ASSERT_TRUE(bytes.ok() && documents.ok());
    EXPECT_EQ(bytes.options.criteria.text.source, TextSource::Bytes);
    EXPECT_EQ(documents.options.criteria.text.source, TextSource::Documents);
}

TEST(CommandLineTest, AcceptsTheEdgesOfEachRange) {
    // The edges tested are year 0000 and 9999, an explicit '=' on a date, 00:00, a size of 0, the
    // largest signed 64-bit size with '<', an empty --name, "--" ending options so that
    // "-dir-with-dash" counts as a path, and a lone "-".
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {"--date", "0000-01-01"},
             {"--date", "=9999-12-31"},
             {"--date", "1996-02-31"}, // rolls over into March, as the date fields allow
             {"--time", "00:00"},
             {"--time", "<23:59"},
             {"--size", "0"},
             {"--size", "<9223372036854775807"},
             {"--priority", "critical"},
             {"--format", "tsv"},
             {"-0"},
             {"--name", ""},
             {"--", "-dir-with-dash"},
             {"-"}}) {
        // The list is copied because args is const, and "/p" is added so that only the option
        // decides the outcome.
        std::vector<std::string_view> withPath = args;
        withPath.emplace_back("/p");
        const auto parsed = parse(withPath);
        EXPECT_TRUE(parsed.ok()) << args[0] << ": " << parsed.error;
    }
}

TEST(CommandLineTest, BadUsageNamesTheBadValue) {
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    };
    // Most lists start with "/p" so that the error comes from the option, not from a missing path.
    // The bad values include month 13, month 00, day 32, a two-digit year, slashes, '!' as an
    // operator, trailing characters, '+' as a sign, and 9223372036854775808, which is one past the
    // largest signed 64-bit value.
    const std::vector<Case> cases = {
        {{"/p", "--nmae", "x"}, "unknown option '--nmae'"},
        {{"/p", "--na=x"}, "unknown option '--na'"}, // no abbreviations
        {{"/p", "-x"}, "unknown option '-x'"},
        {{"/p", "--date"}, "option --date needs a value"},
        {{"/p", "--progress=yes"}, "option --progress takes no value"},
        {{"/p", "--date", "2024-13-01"}, "bad --date value '2024-13-01'"},
        {{"/p", "--date", "2024-00-10"}, "bad --date value '2024-00-10'"},
        {{"/p", "--date", "2024-02-32"}, "bad --date value '2024-02-32'"},
        {{"/p", "--date", "24-02-03"}, "bad --date value '24-02-03'"},
        {{"/p", "--date", "2024/02/03"}, "bad --date value '2024/02/03'"},
        {{"/p", "--date", "!2024-02-03"}, "bad --date value '!2024-02-03'"},
        {{"/p", "--date", "2024-02-03x"}, "bad --date value '2024-02-03x'"},
        {{"/p", "--time", "24:00"}, "bad --time value '24:00'"},
        {{"/p", "--time", "12:60"}, "bad --time value '12:60'"},
        {{"/p", "--time", "9:30"}, "bad --time value '9:30'"},
        {{"/p", "--size", "12k"}, "bad --size value '12k'"},
        {{"/p", "--size", "-1"}, "bad --size value '-1'"},
        {{"/p", "--size", "<"}, "bad --size value '<'"},
        {{"/p", "--size", "+5"}, "bad --size value '+5'"},
        {{"/p", "--size", "9223372036854775808"}, "bad --size value '9223372036854775808'"},
        {{"/p", "--readonly", "true"}, "bad --readonly value 'true'"},
        {{"/p", "--has-eas", ""}, "bad --has-eas value ''"},
        {{"/p", "--priority", "high"}, "bad --priority value 'high'"},
        {{"/p", "--format", "csv"}, "bad --format value 'csv'"},
        {{"/p", "--only", ""}, "bad --only value ''"},
        {{"/p", "-0", "--format", "json"}, "-0 applies to --format paths only"},
        {{"--text", "x"}, "no start path given"},
        {{""}, "empty start path"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.args);
        EXPECT_FALSE(parsed.ok()) << c.message;
        // Only the start of each message is fixed; the rest may vary, but the whole message must
        // stay on one line.
        EXPECT_TRUE(parsed.error.starts_with(c.message)) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

TEST(CommandLineTest, HelpAndVersionNeedNoPath) {
    // None of these lists has a start path, yet each still sets its flag.
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"-h"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    EXPECT_TRUE(parse({"--version"}).ok());
}

TEST(CommandLineTest, RelativePathsNeedACurrentDirectory) {
    const std::vector<std::string_view> args = {"here"};
    // An empty current directory leaves a relative path with nothing to resolve against, while an
    // absolute path still parses.
    EXPECT_FALSE(parseCommandLine(args, "").ok());
    const std::vector<std::string_view> absolute = {"/here"};
    EXPECT_TRUE(parseCommandLine(absolute, "").ok());
}

} // namespace
} // namespace quarry::cli
