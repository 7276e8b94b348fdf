#pragma once

#include <string>

namespace quarry {

// The test classes of the Results page's file actions, run one after the other by
// one program so that they share its QApplication and its private trash.
int runDeleteActionTests(int argc, char** argv);
int runRecordRenameTests(int argc, char** argv);
int runAttributesDialogTests(int argc, char** argv);
int runFileDragTests(int argc, char** argv);

namespace test {
/// The user's trash folder of the test program ($XDG_DATA_HOME/Trash).
std::string trashFolder();
} // namespace test

} // namespace quarry
