#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quarry::test {

/// A desktop of its own in a temporary folder: the XDG data and config folders point
/// there, the type "application/x-quarry-test" (files named *.qrytest) is known, and
/// `handler` is the default application for it and, with folders true, for folders.
/// GIO reads these folders once per process: make this before GIO's first use.
class StubDesktop {
public:
    explicit StubDesktop(const std::string& handler, bool folders) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quarry-desktop-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        const auto data = dir_ / "data";
        const auto config = dir_ / "config";
        std::filesystem::create_directories(data / "applications");
        std::filesystem::create_directories(data / "mime");
        std::filesystem::create_directories(config);
        const std::string types =
            std::string("application/x-quarry-test;") + (folders ? "inode/directory;" : "");
        std::ofstream(data / "applications" / "quarry-stub.desktop")
            << "[Desktop Entry]\nType=Application\nName=Stub\nExec=\"" << handler
            << "\" %f\nMimeType=" << types << "\n";
        std::ofstream(data / "mime" / "globs2") << "50:application/x-quarry-test:*.qrytest\n";
        std::ofstream(config / "mimeapps.list")
            << "[Default Applications]\napplication/x-quarry-test=quarry-stub.desktop\n"
            << (folders ? "inode/directory=quarry-stub.desktop\n" : "");
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (dir_ / "none").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (dir_ / "none").c_str(), 1);
    }
    ~StubDesktop() { std::filesystem::remove_all(dir_); }
    StubDesktop(const StubDesktop&) = delete;
    StubDesktop& operator=(const StubDesktop&) = delete;

private:
    std::filesystem::path dir_;
};

} // namespace quarry::test
