#include "tests/results/ResultsFilesTests.h"
#include "tests/support/TempTree.h"

#include <cstdlib>

#include <QApplication>

namespace quarry::test {

namespace {
std::string trash;
}

std::string trashFolder() {
    return trash;
}

} // namespace quarry::test

int main(int argc, char** argv) {
    // GIO learns where the user's trash is once: a private one, before anything asks.
    const quarry::testing::TempTree home;
    ::setenv("HOME", home.root().c_str(), 1);
    ::setenv("XDG_DATA_HOME", home.dir("data").c_str(), 1);
    quarry::test::trash = home.path("data/Trash");

    QApplication app(argc, argv);
    int failed = 0;
    for (auto* run : {&quarry::runDeleteActionTests, &quarry::runRecordRenameTests,
                      &quarry::runAttributesDialogTests, &quarry::runFileDragTests}) {
        failed += run(argc, argv);
    }
    return failed;
}
