/*
 * Drives DefaultApplication::open and FileManager::show against a stub desktop that records each
 * program start, and against private session buses. A global environment installs the stub before
 * any test runs. Each test gets its own files folder, beside the recorded-starts folder, plus a
 * bus address that leads nowhere and no runtime folder. Tests needing a bus start a private
 * dbus-daemon and skip when it is missing. StubFileManager serves FileManager1 there from its own
 * thread and main context, either answering or staying silent, so tests can check which URIs it
 * saw and what fell back to the default application.
 */
#include "platform/desktop/DefaultApplication.h"
#include "platform/desktop/FileManager.h"
#include "tests/platform/desktop/PrivateSessionBus.h"
#include "tests/platform/desktop/RecordedStarts.h"
#include "tests/platform/desktop/StubDesktop.h"

#include <atomic>
#include <cerrno>
#include <gio/gio.h>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

namespace quarry {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// The stub as the default application for the test type and for folders, in place
/// before GIO first reads the desktop's folders.
class StubDesktopEnvironment : public testing::Environment {
public:
    // Made in SetUp, before any test's first GIO call, so GIO finds the stub when it reads the
    // desktop folders.
    void SetUp() override {
        desktop_ = std::make_unique<test::StubDesktop>(QUARRY_RECORD_ARGV, true);
    }
    void TearDown() override { desktop_.reset(); }

private:
    std::unique_ptr<test::StubDesktop> desktop_;
};

// Registered while statics are initialised, so gtest runs SetUp before the first test.
const auto* const environment = testing::AddGlobalTestEnvironment(new StubDesktopEnvironment);

class DesktopLaunchTest : public testing::Test {
protected:
    // The sub folder's name holds a space and the byte 0xE9, which is not valid UTF-8, so every
    // path tests byte-exact handling.
    void SetUp() override {
        folder = starts.dir().parent_path() / (starts.dir().filename().string() + "-files");
        fs::create_directories(folder / "sub dir \xe9");
        // No bus unless a test starts one; GIO then does not go looking for one.
        ::setenv("DBUS_SESSION_BUS_ADDRESS", NoBus, 1);
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override { fs::remove_all(folder); }
    // Writes a small file into the sub folder and returns its full path.
    std::string file(const std::string& name) {
        const fs::path path = folder / "sub dir \xe9" / name;
        std::ofstream(path) << "data\n";
        return path.string();
    }
    std::string subFolder() const { return (folder / "sub dir \xe9").string(); }

    static constexpr const char* NoBus = "unix:path=/nonexistent/quarry/bus";
    test::RecordedStarts starts;
    fs::path folder;
};

TEST_F(DesktopLaunchTest, AFileOpensInTheApplicationForItsTypeWithItsPathIntact) {
    const std::string path = file("caf\xe9 \"1\".qrytest");
    // An error of 0 means the launch was handed over; the recorded start is awaited below.
    ASSERT_EQ(DefaultApplication::open(path).error, 0);
    const auto seen = starts.waitFor(1);
    ASSERT_EQ(seen.size(), 1U);
    // The stub receives the path as its one argument, byte for byte, including the quotes and the
    // 0xE9 byte.
    EXPECT_EQ(seen[0].words, std::vector<std::string>{path});
}

// Each failure comes with its reason in words, for the status line.
TEST_F(DesktopLaunchTest, NoApplicationOrNoFileIsAnErrorWithItsReason) {
    // An unknown type gives ENOEXEC, a missing file ENOENT, and a 4096-letter name ENAMETOOLONG.
    // Each has a non-empty reason.
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {file("unknown.zzz-quarry"), ENOEXEC},
        {subFolder() + "/gone.qrytest", ENOENT},
        {subFolder() + "/" + std::string(4096, 'l') + ".qrytest", ENAMETOOLONG},
    };
    for (const auto& c : cases) {
        const LaunchOutcome outcome = DefaultApplication::open(c.path);
        EXPECT_EQ(outcome.error, c.error) << c.error;
        EXPECT_FALSE(outcome.reason.empty()) << c.error;
    }
    // waitFor(0) returning nothing shows that no failed case started a program.
    EXPECT_TRUE(starts.waitFor(0).empty());
}

TEST_F(DesktopLaunchTest, WithoutASessionBusTheFolderOpensWithTheDefaultApplication) {
    const std::string path = file("x.txt");
    // An address leading nowhere and an empty one both fall back to the default application.
    // sessionBusAddress returns the variable exactly as set.
    for (const char* address : {NoBus, ""}) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
        EXPECT_EQ(FileManager::sessionBusAddress(), address);
        starts.clear();
        FileManager fileManager(500);
        EXPECT_EQ(fileManager.show(path), FolderShown::WithDefaultApplication) << address;
        const auto seen = starts.waitFor(1);
        ASSERT_EQ(seen.size(), 1U);
        // The default application gets the folder holding the file, not the file itself.
        EXPECT_EQ(seen[0].words, std::vector<std::string>{subFolder()});
    }
}

TEST_F(DesktopLaunchTest, TheBusIsFoundThroughTheRuntimeFolder) {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // With no address set and no runtime folder, no bus is found. The same holds with a runtime
    // folder until it holds a "bus" entry.
    EXPECT_EQ(FileManager::sessionBusAddress(), "");
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    EXPECT_EQ(FileManager::sessionBusAddress(), "");
    const test::PrivateSessionBus bus;
    if (!bus.running()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    // Strips the "unix:path=" prefix to get the socket path, then links it as "bus" in the runtime
    // folder.
    fs::create_symlink(bus.address().substr(std::string("unix:path=").size()), folder / "bus");
    // A link to the socket is a socket to stat().
    EXPECT_EQ(FileManager::sessionBusAddress(), "unix:path=" + (folder / "bus").string());
}

/// A FileManager1 service on a bus, on a thread of its own: it records the URIs it
/// is asked to show and answers, or never answers when silent.
class StubFileManager {
public:
    // Waits up to 10 s for the serving thread to report. ready stays false if the name could not
    // be owned, which callers must check.
    StubFileManager(const std::string& address, bool silent) : silent_(silent) {
        context_ = g_main_context_new();
        loop_ = g_main_loop_new(context_, FALSE);
        thread_ = std::thread([this, address] { serve(address); });
        std::unique_lock lock(mutex_);
        ready_.wait_for(lock, 10s, [this] { return ready; });
    }
    // The quit is queued on the service's context, so it runs on the serving thread, even before
    // the loop has started.
    ~StubFileManager() {
        // Through the service's own context, so that a loop not yet running stops too.
        g_main_context_invoke(
            context_,
            [](gpointer loop) {
                g_main_loop_quit(static_cast<GMainLoop*>(loop));
                return G_SOURCE_REMOVE;
            },
            loop_);
        // Joined before the loop and context are released, since the serving thread uses both
        // until it returns.
        thread_.join();
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
    }
    std::vector<std::string> uris() {
        std::lock_guard lock(mutex_);
        return uris_;
    }

    bool ready = false;

private:
    static constexpr const char* Interface =
        "<node><interface name='org.freedesktop.FileManager1'>"
        "<method name='ShowItems'><arg type='as' direction='in'/>"
        "<arg type='s' direction='in'/></method></interface></node>";

    void serve(const std::string& address) {
        // Makes the context the thread default, so the connection's method calls are dispatched by
        // this thread's loop.
        g_main_context_push_thread_default(context_);
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(Interface, nullptr);
        // Static, because the registration keeps a pointer to the vtable for as long as the object
        // is registered.
        static const GDBusInterfaceVTable vtable = {&StubFileManager::call, nullptr, nullptr, {}};
        g_dbus_connection_register_object(bus, "/org/freedesktop/FileManager1", node->interfaces[0],
                                          &vtable, this, nullptr, nullptr);
        // Claims the well-known name with no flags. A reply means the call went through, and only
        // then is ready set true.
        GVariant* owned = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.FileManager1", 0u), nullptr,
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        {
            std::lock_guard lock(mutex_);
            ready = owned != nullptr;
        }
        if (owned != nullptr) {
            g_variant_unref(owned);
        }
        ready_.notify_all();
        g_main_loop_run(loop_);
        // After the loop stops, silent invocations are answered with an empty reply before the
        // connection closes.
        for (GDBusMethodInvocation* invocation : unanswered_) {
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
        g_dbus_connection_close_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
        g_dbus_node_info_unref(node);
        g_main_context_pop_thread_default(context_);
    }

    // Runs on the serving thread. The parameters are an array of URIs and a startup string,
    // borrowed from the variant through "&s".
    static void call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        auto* stub = static_cast<StubFileManager*>(self);
        GVariantIter* iter = nullptr;
        const gchar* startup = nullptr;
        g_variant_get(parameters, "(as&s)", &iter, &startup);
        const gchar* uri = nullptr;
        {
            // uris_ is read by the test thread through uris(), hence the lock.
            std::lock_guard lock(stub->mutex_);
            while (g_variant_iter_next(iter, "&s", &uri)) {
                stub->uris_.emplace_back(uri);
            }
        }
        g_variant_iter_free(iter);
        if (stub->silent_) {
            // Kept unanswered, so the caller waits until its own timeout.
            stub->unanswered_.push_back(invocation);
        } else {
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    bool silent_;
    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::string> uris_;
    std::vector<GDBusMethodInvocation*> unanswered_;
};

// Returns GIO's URI for a path. Bytes outside plain ASCII are escaped, so 0xE9 becomes %E9.
std::string uriOf(const std::string& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    gchar* uri = g_file_get_uri(file);
    std::string text = uri;
    g_free(uri);
    g_object_unref(file);
    return text;
}

// Each file is shown by the file manager, selected in its folder; nothing else opens.
TEST_F(DesktopLaunchTest, AFileManagerOnTheBusShowsEachFile) {
    const test::PrivateSessionBus bus;
    if (!bus.running()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    StubFileManager stub(bus.address(), false);
    // Without the name owned, show would fall back and the checks below would mean nothing.
    ASSERT_TRUE(stub.ready);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    const std::string first = file("a b.txt");
    const std::string second = file("caf\xe9.txt");
    FileManager fileManager(5000);
    EXPECT_EQ(fileManager.show(first), FolderShown::InFileManager);
    EXPECT_EQ(fileManager.show(second), FolderShown::InFileManager);
    // One ShowItems call per file, in order, each carrying that file's URI.
    EXPECT_EQ(stub.uris(), (std::vector<std::string>{uriOf(first), uriOf(second)}));
    EXPECT_NE(uriOf(second).find("caf%E9.txt"), std::string::npos);
    EXPECT_TRUE(starts.waitFor(0).empty());
}

// A bus without a file manager, or one that never answers, costs at most the timeout
// and the folder still opens.
TEST_F(DesktopLaunchTest, NoFileManagerOrASilentOneFallsBackToTheFolder) {
    const test::PrivateSessionBus bus;
    if (!bus.running()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    const std::string path = file("x.txt");
    {
        // The bus has no FileManager1 owner, so show falls back and the default application starts
        // once.
        FileManager fileManager(2000);
        EXPECT_EQ(fileManager.show(path), FolderShown::WithDefaultApplication);
        EXPECT_EQ(starts.waitFor(1).size(), 1U);
    }
    starts.clear();
    StubFileManager silent(bus.address(), true);
    ASSERT_TRUE(silent.ready);
    // A short wait, so the silent stub costs little time.
    FileManager fileManager(300);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(fileManager.show(path), FolderShown::WithDefaultApplication);
    EXPECT_EQ(fileManager.show(path), FolderShown::WithDefaultApplication);
    // The second file does not wait again for the file manager that kept silent.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    // Only the first show reached the silent stub; the second went straight to the default
    // application.
    EXPECT_EQ(silent.uris().size(), 1U);
    // Both shows opened the folder through the default application.
    EXPECT_EQ(starts.waitFor(2).size(), 2U);
}

} // namespace
} // namespace quarry
