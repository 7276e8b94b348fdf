#include "platform/desktop/DefaultEditor.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace quarry {
namespace {

namespace fs = std::filesystem;

// The desktop's choice comes from the XDG data and config folders; a private set of
// them makes the answer predictable. (GIO reads them once per process.)
TEST(DefaultEditor, IsTheProgramOfTheDesktopsTextEditor) {
    std::string pattern = (fs::temp_directory_path() / "quarry-editor-XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    fs::create_directories(dir / "data" / "applications");
    fs::create_directories(dir / "config");
    std::ofstream(dir / "data" / "applications" / "writer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Writer\nExec=/bin/true --new %F\n"
           "MimeType=text/plain;\n";
    std::ofstream(dir / "config" / "mimeapps.list")
        << "[Default Applications]\ntext/plain=writer.desktop\n";
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (dir / "none").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (dir / "none").c_str(), 1);

    EXPECT_EQ(DefaultEditor(), "/bin/true");
    fs::remove_all(dir);
}

} // namespace
} // namespace quarry
