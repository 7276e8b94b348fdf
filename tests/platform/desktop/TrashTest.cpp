/*
 * Tests the outcomes of MoveToTrash: Trashed; Refused where no trash can take the file; Failed
 * where a trash applies but the file still cannot be moved; and NotFound for a missing path. main
 * points HOME and XDG_DATA_HOME at a temporary tree before any test runs, and userHome lets the
 * helpers find the trash under data/Trash. Tests that depend on the file system skip when a plain
 * file is refused or a tmpfs cannot be mounted.
 */
#include "platform/desktop/Trash.h"

#include "platform/posix/FileEntry.h"
#include "tests/support/AsNobody.h"
#include "tests/support/DeepFile.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/TempTree.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quarry {
namespace {

using testing::MountedTmpfs;
using testing::TempTree;

// GIO reads the user's data folder once per process: the trash of these tests is set
// up in main, before anything asks GIO.
TempTree* userHome = nullptr;

// Uses userHome, so it may only be called while main's tree is alive, that is, during the tests.
std::string trashPath(std::string_view relative) {
    return userHome->path("data/Trash/") + std::string(relative);
}

bool exists(const std::string& path) {
    struct stat st {};
    // lstat, so a symbolic link counts as present even if its target is gone.
    return ::lstat(path.c_str(), &st) == 0;
}

// A missing file reads as an empty string, which fails the comparison instead of throwing.
std::string contentOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Trashes a new file; only Trashed counts as working. Refused or any other outcome makes the
// caller skip.
bool trashWorksIn(const TempTree& tree) {
    const std::string probe = tree.file("probe");
    return MoveToTrash(probe) == TrashOutcome::Trashed;
}

TEST(Trash, AFileGoesToTheUsersTrashWithItsOrigin) {
    TempTree tree;
    const std::string path = tree.file("notes.txt", "keep me");
    const TrashOutcome outcome = MoveToTrash(path);
    // A file system with no trash for this tree is an environment limit, not a failure.
    if (outcome == TrashOutcome::Refused) {
        GTEST_SKIP() << "no trash on the file system of " << tree.root();
    }
    ASSERT_EQ(outcome, TrashOutcome::Trashed);
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(contentOf(trashPath("files/notes.txt")), "keep me");
    EXPECT_NE(contentOf(trashPath("info/notes.txt.trashinfo")).find("Path=" + path),
              std::string::npos);
}

// The trash keeps "NAME.trashinfo" beside each file: names of 246 bytes and more
// cannot have one. Such a file, like one deeper than PATH_MAX, is refused and stays.
TEST(Trash, ANameOrPathTooLongForTheTrashIsRefusedAndStays) {
    TempTree tree;
    if (!trashWorksIn(tree)) {
        GTEST_SKIP() << "no trash on the file system of " << tree.root();
    }
    const struct {
        std::string path;
        TrashOutcome outcome;
    } cases[] = {
        {tree.file(std::string(245, 'n')), TrashOutcome::Trashed},
        {tree.file(std::string(246, 'n')), TrashOutcome::Refused},
        {tree.file(std::string(250, 'n')), TrashOutcome::Refused},
        {testing::MakeDeepFile(tree.root(), 4096, "deep"), TrashOutcome::Refused},
    };
    // A file must stay exactly when it was refused and be gone when it was trashed.
    for (const auto& c : cases) {
        EXPECT_EQ(MoveToTrash(c.path), c.outcome) << c.path.size();
        EXPECT_EQ(posix::FileEntry::exists(c.path), c.outcome == TrashOutcome::Refused)
            << c.path.size();
    }
}

TEST(Trash, WhereNoTrashTakesTheFileItIsRefusedAndStays) {
    // Mounting may need privileges that the test lacks, hence the check below.
    MountedTmpfs tmpfs;
    if (!tmpfs.mounted()) {
        GTEST_SKIP() << "cannot mount a tmpfs here";
    }
    const std::string path = tmpfs.file("f");
    EXPECT_EQ(MoveToTrash(path), TrashOutcome::Refused);
    EXPECT_TRUE(exists(path));
}

TEST(Trash, AFileOnAReadOnlyMountStays) {
    MountedTmpfs tmpfs;
    // The file is created while the mount is still writable; afterwards it could not be.
    const std::string path = tmpfs.mounted() ? tmpfs.file("f") : std::string();
    if (!tmpfs.makeReadOnly()) {
        GTEST_SKIP() << "cannot mount a read-only tmpfs here";
    }
    // A trash applies here, but the file cannot leave a read-only mount, so the outcome is Failed
    // rather than Refused.
    EXPECT_EQ(MoveToTrash(path), TrashOutcome::Failed);
    EXPECT_TRUE(exists(path));
}

TEST(Trash, AVanishedFileIsNotFound) {
    TempTree tree;
    EXPECT_EQ(MoveToTrash(tree.path("gone")), TrashOutcome::NotFound);
    // A path below a missing parent is NotFound too, not an error of another kind.
    EXPECT_EQ(MoveToTrash(tree.path("gone/below")), TrashOutcome::NotFound);
}

// A trash that cannot be made is a broken trash, not a missing one: nothing is deleted.
TEST(Trash, WhenTheTrashFolderCannotBeMadeTheFileStays) {
    TempTree tree;
    const std::string path = tree.file("f");
    const std::string trash = userHome->path("data/Trash");
    const std::string aside = userHome->path("data/Trash.aside");
    // Any real trash folder is moved aside; hadTrash records whether there is one to put back.
    const bool hadTrash = std::rename(trash.c_str(), aside.c_str()) == 0;
    // A plain file where the folder belongs makes creating the trash fail.
    std::ofstream(trash) << "a file where the trash folder belongs";
    const TrashOutcome outcome = MoveToTrash(path);
    // The trash is restored before any assertion or skip, so a failed expectation cannot leave it
    // broken for later tests.
    std::remove(trash.c_str());
    if (hadTrash) {
        std::rename(aside.c_str(), trash.c_str());
    }
    if (outcome == TrashOutcome::Refused) {
        GTEST_SKIP() << "no trash on the file system of " << tree.root();
    }
    EXPECT_EQ(outcome, TrashOutcome::Failed);
    EXPECT_TRUE(exists(path));
}

TEST(Trash, AFileInADirectoryTheUserCannotWriteStays) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to hand the trash to nobody";
    }
    TempTree tree;
    // 0755 lets nobody read the file's folder but not write it.
    ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
    const std::string path = tree.file("f");
    // nobody may make the trash but not touch the file's directory.
    ASSERT_EQ(::chmod(userHome->root().c_str(), 0777), 0);
    // With these modes nobody can create the trash under data.
    ASSERT_EQ(::chmod(userHome->path("data").c_str(), 0777), 0);
    // runAsNobody runs the lambda as the user nobody, and the outcome comes back cast to an int.
    const int result = testing::runAsNobody([&] { return static_cast<int>(MoveToTrash(path)); });
    EXPECT_EQ(result, static_cast<int>(TrashOutcome::Failed));
    EXPECT_TRUE(exists(path));
}

} // namespace
} // namespace quarry

// The home tree lives in main, so it outlives every test, and userHome stays valid until
// RUN_ALL_TESTS returns.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    quarry::testing::TempTree home;
    // The data folder must exist, because the trash is created beneath it.
    home.dir("data");
    ::setenv("HOME", home.root().c_str(), 1);
    ::setenv("XDG_DATA_HOME", home.path("data").c_str(), 1);
    quarry::userHome = &home;
    return RUN_ALL_TESTS();
}
