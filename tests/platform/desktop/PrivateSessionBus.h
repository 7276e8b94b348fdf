/*
 * Runs a private dbus-daemon for a test. The constructor makes a temporary folder and writes a
 * session-bus config there that listens on a Unix socket in that folder and allows any send,
 * receive and name ownership. It then spawns dbus-daemon in the foreground and polls for the
 * socket for up to about five seconds. The address is set only once the socket exists, so
 * running() also serves as the readiness check. The destructor stops and reaps the daemon, then
 * deletes the folder; copying is deleted so the process and the folder are never stopped or
 * removed twice.
 */
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawnp so that the daemon inherits the test's current environment.
extern char** environ;

namespace quarry::test {

/// A dbus-daemon of the test's own, listening in a temporary folder; stopped and
/// removed with the object. running() is false where dbus-daemon is not installed.
class PrivateSessionBus {
public:
    PrivateSessionBus() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quarry-bus-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a mutable string
        // passed through data().
        dir_ = ::mkdtemp(pattern.data());
        const auto socket = dir_ / "bus";
        const auto config = dir_ / "bus.conf";
        // The config is written and closed before the daemon starts, because the temporary stream
        // is flushed at the end of this statement.
        std::ofstream(config) << "<busconfig>\n<type>session</type>\n<listen>unix:path="
                              << socket.string()
                              << "</listen>\n<auth>EXTERNAL</auth>\n"
                                 "<policy context=\"default\"><allow send_destination=\"*\"/>"
                                 "<allow receive_sender=\"*\"/><allow own=\"*\"/>"
                                 "</policy>\n</busconfig>\n";
        std::string configArgument = "--config-file=" + config.string();
        // With --nofork the spawned child is the daemon itself, so pid_ names the process that the
        // destructor signals and reaps.
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--nofork"),
                        configArgument.data(), nullptr};
        // posix_spawnp searches PATH. Any failure, such as dbus-daemon not being installed, leaves
        // pid_ at -1 and address_ empty, so running() is false and the destructor sends no signal.
        if (::posix_spawnp(&pid_, "dbus-daemon", nullptr, nullptr, argv, environ) != 0) {
            pid_ = -1;
            return;
        }
        // At most 500 polls of 10 ms each, about five seconds, waiting for the daemon to create
        // its socket.
        for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // If the socket never appears, address_ stays empty and running() is false; a daemon that
        // did start is still stopped by the destructor.
        if (std::filesystem::exists(socket)) {
            address_ = "unix:path=" + socket.string();
        }
    }
    ~PrivateSessionBus() {
        // pid_ is positive only after a successful spawn.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        // Deletes the socket and the config together with the folder.
        std::filesystem::remove_all(dir_);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool running() const { return !address_.empty(); }
    /// The bus address, e.g. "unix:path=/tmp/quarry-bus-x/bus".
    const std::string& address() const { return address_; }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::string address_;
};

} // namespace quarry::test
