/*
 * Checks readProgramArguments and programUsageText. readProgramArguments turns command-line words
 * into a request (open a window, show help, show version or refuse) plus the start folders.
 * Folders are made absolute against a given working folder. Help outranks version, and version
 * outranks unknown options. Only a window request keeps folders.
 */
#include "app/ProgramArguments.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace quarry {
namespace {

using Folders = std::vector<std::string>;

// Every case resolves relative folders against the same working folder, so each expected path can
// be written out in full.
ProgramArguments read(std::vector<std::string_view> args) {
    return readProgramArguments(args, "/home/ann/work");
}

TEST(ProgramArguments, FoldersBecomeAbsoluteInTheOrderGiven) {
    struct Case {
        std::vector<std::string_view> args;
        Folders folders;
    };
    // The cases show that paths are normalised by their text alone (.. and doubled or trailing
    // slashes), that a lone '-' is a folder, that words after '--' are folders even when they look
    // like options, and that an empty word stays empty.
    const Case cases[] = {
        {{}, {}},
        {{"src", "/tmp", "."}, {"/home/ann/work/src", "/tmp", "/home/ann/work"}},
        {{"../notes/", "/srv//data/", "/"}, {"/home/ann/notes", "/srv/data", "/"}},
        {{"a b", "-"}, {"/home/ann/work/a b", "/home/ann/work/-"}},
        {{"--", "-v", "--help"}, {"/home/ann/work/-v", "/home/ann/work/--help"}},
        {{""}, {""}}, // names nothing: the page reports it as missing
    };
    for (const Case& c : cases) {
        const ProgramArguments parsed = read(c.args);
        EXPECT_EQ(parsed.request, ProgramRequest::OpenWindow) << testing::PrintToString(c.args);
        EXPECT_EQ(parsed.startFolders, c.folders) << testing::PrintToString(c.args);
        EXPECT_EQ(parsed.error, "");
    }
}

TEST(ProgramArguments, HelpWinsOverVersionAndErrorsAndVersionOverErrors) {
    struct Case {
        std::vector<std::string_view> args;
        ProgramRequest request;
        std::string error;
    };
    // An unknown option is reported only when neither help nor version appears. The first unknown
    // word is the one named, and near-misses such as '--hel' or '-help' are refused.
    const Case cases[] = {
        {{"--help"}, ProgramRequest::ShowHelp, ""},
        {{"src", "-h"}, ProgramRequest::ShowHelp, ""},
        {{"--version", "--bogus", "--help"}, ProgramRequest::ShowHelp, ""},
        {{"--version"}, ProgramRequest::ShowVersion, ""},
        {{"--bogus", "src", "--version"}, ProgramRequest::ShowVersion, ""},
        {{"--bogus", "-x"}, ProgramRequest::Refuse, "unknown option '--bogus' (try --help)"},
        {{"-help"}, ProgramRequest::Refuse, "unknown option '-help' (try --help)"},
        {{"--hel"}, ProgramRequest::Refuse, "unknown option '--hel' (try --help)"},
    };
    for (const Case& c : cases) {
        const ProgramArguments parsed = read(c.args);
        EXPECT_EQ(parsed.request, c.request) << testing::PrintToString(c.args);
        EXPECT_EQ(parsed.error, c.error) << testing::PrintToString(c.args);
        EXPECT_EQ(parsed.startFolders, Folders{}) << "only a window takes folders";
    }
}

TEST(ProgramArguments, UsageNamesEveryOptionTheProgramTakes) {
    const std::string usage = programUsageText();
    EXPECT_EQ(usage.rfind("Usage: quarry [OPTION]... [FOLDER]...\n", 0), 0u);
    for (const std::string_view option : {"-h", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
        // Each option the usage text names must also be accepted by the parser.
        EXPECT_NE(read({option}).request, ProgramRequest::Refuse) << option;
    }
}

} // namespace
} // namespace quarry
