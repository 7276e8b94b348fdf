#include "RecordingObserver.h"
#include "engine/ReadAheadWalk.h"
#include "tests/support/AsNobody.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quarry {
namespace {

using testing::RecordingObserver;
using testing::TempTree;
using Paths = std::vector<std::string>;

// Every case runs with the walk alone on its thread (1) and with helpers
// reading ahead of it: the answer must be the same.
class WalkTest : public ::testing::TestWithParam<unsigned> {
protected:
    explicit WalkTest(TempTree::Place place = TempTree::Place::KeepsXattrs) : tree(place) {}

    SearchOutcome search(std::string_view pattern = "*.*", bool subdirectories = true) {
        return searchIn(root, pattern, subdirectories);
    }
    SearchOutcome searchIn(const std::string& directory, std::string_view pattern,
                           bool subdirectories = true) {
        return walkInto(observer, directory, pattern, subdirectories);
    }
    SearchOutcome walkInto(SearchObserver& to, const std::string& directory,
                           std::string_view pattern, bool subdirectories) {
        ReadAheadWalk walk(criteria, to, state, content, PriorityClass::NoChange, GetParam() - 1);
        return walk.search(directory, pattern, subdirectories);
    }

    /// Sets a user xattr; false where the file system keeps none.
    bool setXattr(std::string_view relative, const char* name, std::string_view value) const {
        return testing::setXattr(tree.path(relative), name, value) == 0;
    }

    /// The paths below the tree's root, in the order found.
    Paths found() const {
        Paths result;
        for (auto path : observer.paths())
            result.push_back(path.substr(root.size()));
        return result;
    }

    TempTree tree;
    const std::string root = tree.path(""); ///< as the walk takes it, with the '/'
    SearchCriteria criteria;
    RecordingObserver observer;
    RunState state;
    RecordContent content = RecordContent::AllColumns;
};

// Trees of many entries are made in memory where possible: much faster.
class WalkBigTreeTest : public WalkTest {
protected:
    WalkBigTreeTest() : WalkTest(TempTree::Place::Memory) {}
};

TEST_P(WalkTest, NormalFilesThenHiddenAndSystemThenSubtreesDepthFirst) {
    tree.dir("sub1");
    tree.dir("sub1/deeper");
    tree.dir("sub2");
    tree.dir(".hidden-dir");
    tree.file(".h.txt");
    tree.file("n.txt");
    tree.file("sub1/f1.txt");
    tree.file("sub1/deeper/f2.txt");
    tree.file("sub2/f3.txt");
    tree.file(".hidden-dir/never.txt");

    ASSERT_EQ(search(), SearchOutcome::Finished);
    const Paths paths = found();
    ASSERT_EQ(paths.size(), 5U);
    EXPECT_EQ(paths[0], "n.txt");
    EXPECT_EQ(paths[1], ".h.txt");
    // The two subtrees come in the directory's own order, each whole.
    const Paths sub1First = {"sub1/f1.txt", "sub1/deeper/f2.txt", "sub2/f3.txt"};
    const Paths sub2First = {"sub2/f3.txt", "sub1/f1.txt", "sub1/deeper/f2.txt"};
    const Paths rest(paths.begin() + 2, paths.end());
    EXPECT_TRUE(rest == sub1First || rest == sub2First) << rest[0] << " " << rest[1];
    EXPECT_EQ(state.filesFound.load(), 5);
}

TEST_P(WalkTest, DosAttributesMakeFilesHiddenOrSystemAndKeepDirectoriesOut) {
    tree.file("plain");
    tree.file("system");
    tree.dir("sysdir");
    tree.file("sysdir/inside");
    if (!setXattr("system", "user.DOSATTRIB", "0x4") ||
        !setXattr("sysdir", "user.DOSATTRIB", "0x4"))
        GTEST_SKIP() << "no user xattrs here";
    ASSERT_EQ(search(), SearchOutcome::Finished);
    EXPECT_EQ(found(), (Paths{"plain", "system"}));
    EXPECT_EQ(attributeText(observer.records[1].attributes), "_S__");
}

TEST_P(WalkTest, ProgressBeforeEachSubdirectoryAndOnEachMatch) {
    tree.dir("a");
    tree.file("a/x.c");
    tree.file("top.h");
    ASSERT_EQ(search(), SearchOutcome::Finished);
    const std::vector<std::string> expected = {
        "progress Files found : 1 - Current Path : " + root,
        "record " + root + "top.h",
        "progress Files found : 1 - Current Path : " + root,
        "progress Files found : 2 - Current Path : " + root + "a/",
        "record " + root + "a/x.c",
    };
    EXPECT_EQ(observer.events, expected);
}

TEST_P(WalkTest, PatternPicksFilesButNeverDirectories) {
    tree.dir("src");
    tree.dir("src/srcdir");
    tree.file("src/src.c");
    tree.file("src/notes.txt");
    tree.file("SRC2");
    ASSERT_EQ(search("src*"), SearchOutcome::Finished);
    EXPECT_EQ(found(), (Paths{"SRC2", "src/src.c"}));

    // An empty pattern lists nothing but still walks, with progress.
    observer.records.clear();
    observer.events.clear();
    ASSERT_EQ(search(""), SearchOutcome::Finished);
    EXPECT_TRUE(observer.records.empty());
    EXPECT_EQ(std::count_if(observer.events.begin(), observer.events.end(),
                            [](const std::string& e) { return e.starts_with("progress"); }),
              2);
}

TEST_P(WalkTest, WithoutSubdirectoriesOnlyTheStartDirectory) {
    tree.dir("d");
    tree.file("d/below");
    tree.file("here");
    ASSERT_EQ(search("*.*", false), SearchOutcome::Finished);
    EXPECT_EQ(found(), Paths{"here"});
}

TEST_P(WalkTest, MissingStartDirectoryFindsNothingAndFinishes) {
    EXPECT_EQ(searchIn(tree.path("nowhere/"), "*.*"), SearchOutcome::Finished);
    EXPECT_TRUE(observer.events.empty());
}

// Special files are never candidates and never opened: the text test would
// wait forever on a FIFO. Links to files count, links to directories are
// never entered, dangling and looping links are passed over.
TEST_P(WalkTest, SpecialEntriesSurviveAndOddNamesKeepTheirBytes) {
    tree.dir("d");
    tree.file("d/in-dir", "needle");
    tree.file("target", "needle");
    tree.symlink("target", "to-file");
    tree.symlink("d", "to-dir");
    tree.symlink("nowhere", "dangling");
    tree.symlink("loop2", "loop1");
    tree.symlink("loop1", "loop2");
    tree.fifo("fifo");
    tree.socket("socket");
    if (::geteuid() == 0) {
        ASSERT_EQ(::mknod(tree.path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    tree.file("bad-\xff\xfe-name", "needle");
    tree.file("new\nline", "needle");

    criteria.text = {true, "needle", true};
    EXPECT_EQ(search(), SearchOutcome::Finished);
    Paths paths = found();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (Paths{"bad-\xff\xfe-name", "d/in-dir", "new\nline", "target", "to-file"}));
}

// With the path alone asked for, regular files are taken from the listing
// unread; links and the rest are still looked at, and a criterion that needs
// the facts still gets them. The files and their order are those of a full run.
TEST_P(WalkTest, PathOnlyFindsTheSameFilesAndReadsOnlyWhatIsNeeded) {
    tree.dir("d");
    tree.file("d/in-dir", "needle");
    tree.file("target", "needle");
    tree.file(".dot", "x");
    tree.file("empty");
    tree.symlink("target", "to-file");
    tree.symlink("d", "to-dir");
    tree.symlink("nowhere", "dangling");
    tree.fifo("fifo");
    tree.socket("socket");

    ASSERT_EQ(search(), SearchOutcome::Finished);
    const Paths full = found();
    EXPECT_EQ(observer.records[0].size + observer.records[1].size + observer.records[2].size +
                  observer.records[3].size,
              12U + 1U); // target and to-file 6 each, .dot 1, empty 0
    observer.records.clear();
    content = RecordContent::PathOnly;
    ASSERT_EQ(search(), SearchOutcome::Finished);
    EXPECT_EQ(found(), full);
    EXPECT_EQ(found()[3], ".dot"); // a dot-name still comes after the others
    for (const ResultRecord& record : observer.records)
        EXPECT_EQ(record.size, 0U) << record.fullPath();

    observer.records.clear();
    criteria.size = {true, 2, OpGreater};
    ASSERT_EQ(search(), SearchOutcome::Finished);
    Paths sized = found();
    std::sort(sized.begin(), sized.end());
    EXPECT_EQ(sized, (Paths{"d/in-dir", "target", "to-file"}));
}

// Scripts compare the forms of the output: with the path alone asked for, a
// file marked system or hidden in user.DOSATTRIB still goes after the others.
TEST_P(WalkTest, PathOnlyKeepsTheOrderOfDosHiddenAndSystemFiles) {
    for (const char* name : {"a.txt", "z.txt", "s.txt", "c.txt"})
        tree.file(name);
    if (!setXattr("s.txt", "user.DOSATTRIB", "0x4") || !setXattr("c.txt", "user.DOSATTRIB", "0x2"))
        GTEST_SKIP() << "no user xattrs here";
    ASSERT_EQ(search(), SearchOutcome::Finished);
    const Paths full = found();
    ASSERT_EQ(full.size(), 4U);
    Paths last(full.begin() + 2, full.end());
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, (Paths{"c.txt", "s.txt"}));
    observer.records.clear();
    content = RecordContent::PathOnly;
    ASSERT_EQ(search(), SearchOutcome::Finished);
    EXPECT_EQ(found(), full);
}

TEST_P(WalkTest, FilesAndDirectoriesVanishingMidwayAreSkipped) {
    tree.file("a");
    tree.file(".b"); // hidden: its facts are read after "a" is reported
    tree.dir("gone");
    tree.file("gone/c");
    observer.onRecord = [&](const ResultRecord& record) {
        if (record.name() == "a") {
            ::unlink(tree.path(".b").c_str());
            ::unlink(tree.path("gone/c").c_str());
            ::rmdir(tree.path("gone").c_str());
        }
    };
    EXPECT_EQ(search(), SearchOutcome::Finished);
    // A file found before it went (the files of a small directory are read
    // in one piece, before any is reported) is reported whole, in its place.
    const Paths paths = found();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths[0], "a");
    const std::vector<Paths> possible = {
        {"a"}, {"a", ".b"}, {"a", "gone/c"}, {"a", ".b", "gone/c"}};
    EXPECT_NE(std::find(possible.begin(), possible.end(), paths), possible.end());
}

TEST_P(WalkBigTreeTest, DeepTreeIsSearchedToTheBottomAndBack) {
    // 2000 levels of "d", with a side branch "e" at level 100, so the walk has
    // to come back up through levels whose directories it let go of.
    constexpr int Levels = 2000;
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < Levels; ++level) {
        ASSERT_EQ(::mkdirat(fd, "d", 0755), 0) << level;
        if (level == 100) {
            ASSERT_EQ(::mkdirat(fd, "e", 0755), 0);
            ::close(::openat(fd, "e/side", O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        }
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    ::close(::openat(fd, "bottom", O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    ::close(fd);

    EXPECT_EQ(searchIn(root, "*.*"), SearchOutcome::Finished);
    Paths names;
    for (const auto& record : observer.records)
        names.push_back(std::string(record.name()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Paths{"bottom", "side"}));
    std::string bottom = root;
    for (int level = 0; level < Levels; ++level)
        bottom += "d/";
    const Paths paths = observer.paths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), bottom + "bottom"), paths.end());
}

TEST_P(WalkBigTreeTest, HugeDirectoryAndSparseFileOverFourGiB) {
    constexpr int Files = 200000;
    tree.dir("many");
    const int dir = ::open(tree.path("many").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < Files; ++i) {
        const std::string name = "f" + std::to_string(i);
        ::close(::openat(dir, name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    }
    ::close(dir);
    const std::int64_t fiveGiB = std::int64_t{5} << 30;
    tree.file("sparse");
    ASSERT_EQ(::truncate(tree.path("sparse").c_str(), fiveGiB), 0);

    testing::CountingObserver counter;
    EXPECT_EQ(walkInto(counter, tree.path("many/"), "*.*", true), SearchOutcome::Finished);
    EXPECT_EQ(counter.records, Files);

    criteria.size = {true, std::int64_t{1} << 32, OpGreater};
    EXPECT_EQ(searchIn(root, "*.*", false), SearchOutcome::Finished);
    ASSERT_EQ(observer.records.size(), 1U);
    EXPECT_EQ(observer.records[0].size, static_cast<std::uint64_t>(fiveGiB));
}

TEST_P(WalkTest, TextTestGivesExcerptOrErrorAndKeepsUnreadableFiles) {
    tree.file("hit", "the needle is here\nnext");
    tree.file("miss", "nothing");
    tree.file("locked", "needle");
    ASSERT_EQ(::chmod(tree.path("locked").c_str(), 0), 0);
    tree.dir("closed");
    tree.file("closed/inside", "needle");
    ASSERT_EQ(::chmod(tree.path("closed").c_str(), 0), 0);
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    criteria.text = {true, "needle", true};

    // Root reads everything: the unreadable cases run as nobody.
    const int result = testing::runAsNobody([&] {
        const SearchOutcome outcome = search();
        std::map<std::string, std::string> texts;
        for (const auto& record : observer.records)
            texts[std::string(record.name())] = textColumnText(record);
        const std::map<std::string, std::string> expected = {
            {"hit", "needle is here"},
            {"locked", "Error accessing file:   locked ...RC = 13 (Permission denied)"}};
        const bool ok = outcome == SearchOutcome::Finished && texts == expected;
        const bool reported = std::find(observer.events.begin(), observer.events.end(),
                                        "error " + root + "locked 13") != observer.events.end();
        return ok && reported ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

// Without an EA or attribute test a text search reads the xattrs of the files
// it shows only; they must still put a system file after the others and fill
// its EA columns. With an attribute test they decide the match itself.
TEST_P(WalkTest, TextSearchStillOrdersAndDescribesFilesByTheirXattrs) {
    tree.file("a", "needle");
    tree.file("sys", "needle");
    tree.file("b", "needle");
    tree.file("miss", "hay");
    if (!setXattr("sys", "user.DOSATTRIB", "0x4") || !setXattr("sys", "user..SUBJECT", "hello"))
        GTEST_SKIP() << "no user xattrs here";
    criteria.text = {true, "needle", true};
    ASSERT_EQ(search(), SearchOutcome::Finished);
    Paths paths = found();
    ASSERT_EQ(paths.size(), 3U);
    EXPECT_EQ(paths[2], "sys");
    std::sort(paths.begin(), paths.end() - 1);
    EXPECT_EQ(paths, (Paths{"a", "b", "sys"}));
    // 4 + (4 + 8 + 1 + 5), halved; DOSATTRIB is no EA.
    EXPECT_EQ(attributeText(observer.records[2].attributes), "_S__");
    EXPECT_EQ(eaSizeText(observer.records[2]), "11");
    EXPECT_EQ(eaSizeText(observer.records[0]), "0");

    observer.records.clear();
    observer.events.clear();
    criteria.attributes.enabled = true;
    criteria.attributes.system = TriState::Present;
    ASSERT_EQ(search(), SearchOutcome::Finished);
    EXPECT_EQ(found(), Paths{"sys"});
}

TEST_P(WalkTest, EaColumnsAndEaNameTest) {
    tree.file("with");
    tree.file("without");
    if (!setXattr("with", "user..SUBJECT", "hello") || !setXattr("with", "user..jot%x", "1"))
        GTEST_SKIP() << "no user xattrs here";
    criteria.ea = {true, ".SUBJECT"};
    ASSERT_EQ(search(), SearchOutcome::Finished);
    ASSERT_EQ(found(), Paths{"with"});
    // 4 + (4 + 8 + 1 + 5) + (4 + 6 + 1 + 1) = 34, halved.
    EXPECT_EQ(observer.records[0].eaSize, 17U);
    EXPECT_EQ(observer.records[0].eaNamesState(), EaNames::Listed);
    EXPECT_EQ(std::vector<std::string>(observer.records[0].eaNames().begin(),
                                       observer.records[0].eaNames().end()),
              std::vector<std::string>{".SUBJECT"});
}

// The attribute and EA columns, and the tests that look at the xattrs, over
// a directory of many files of every kind.
TEST_P(WalkTest, XattrsGiveTheColumnsAndDecideTheTests) {
    tree.dir("sub");
    tree.file("sub/inside");
    for (int i = 0; i < 300; ++i) {
        const std::string name = (i % 17 == 1 ? "." : "") + std::string("f") + std::to_string(i);
        const std::string path = tree.file(name, "x");
        if (i % 7 == 0 && !setXattr(name, "user.DOSATTRIB", i % 2 == 0 ? "0x4" : "0x22"))
            GTEST_SKIP() << "no user xattrs here";
        if (i % 11 == 0) {
            ASSERT_TRUE(setXattr(name, "user..SUBJECT", "s" + std::to_string(i)));
        }
        if (i % 13 == 0) {
            ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        }
    }
    tree.symlink("f22", "to-ea-file");
    tree.symlink("f14", "to-system-file");

    const auto describe = [&] {
        EXPECT_EQ(search(), SearchOutcome::Finished);
        std::vector<std::string> lines;
        for (const ResultRecord& record : observer.records) {
            std::string line = std::string(record.fullPath().substr(root.size())) + " " +
                               attributeText(record.attributes) + " " + eaSizeText(record);
            for (const std::string_view ea : record.eaNames())
                line.append(" ").append(ea);
            lines.push_back(std::move(line));
        }
        observer.records.clear();
        return lines;
    };

    const std::vector<std::string> all = describe();
    ASSERT_EQ(all.size(), 300U + 2U + 1U);
    EXPECT_EQ(all.back(), "sub/inside ____ 0");
    // 4 + (4 + 8 + 1 + 3), halved; then "s0", one byte less, rounded down.
    for (const char* line : {"to-ea-file ____ 10", "f0 RS__ 9", ".f1 __H_ 0", "f7 __HA 0"})
        EXPECT_NE(std::find(all.begin(), all.end(), line), all.end()) << line;

    criteria.attributes.enabled = true;
    criteria.attributes.system = TriState::Present;
    EXPECT_EQ(describe().size(), 22U + 1U); // f0, f14, ..., f294 and the link to f14

    criteria.attributes = {};
    criteria.ea = {true, ".SUBJECT"};
    EXPECT_EQ(describe().size(), 28U + 1U); // f0, f11, ..., f297 and the link to f22
}

const auto threadName = [](const ::testing::TestParamInfo<unsigned>& info) {
    return info.param == 1 ? std::string("OneThread") : std::to_string(info.param) + "Threads";
};
INSTANTIATE_TEST_SUITE_P(Walk, WalkTest, ::testing::Values(1U, 4U), threadName);
INSTANTIATE_TEST_SUITE_P(Walk, WalkBigTreeTest, ::testing::Values(1U, 4U), threadName);

} // namespace
} // namespace quarry
