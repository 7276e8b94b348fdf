#include "engine/ReadWatch.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace quarry {
namespace {

using namespace std::chrono_literals;

// Three reading threads: one waits in a read, one keeps moving, one has no work.
// Only the first shows, and only once it has not moved for the time asked.
TEST(ReadWatchTest, OnlyABusyThreadThatStopsMovingShows) {
    ReadWatch watch;
    std::atomic<bool> done{false};
    std::atomic<int> ready{0};
    std::thread stuck([&] {
        ReadWatch::Slot& slot = watch.addSlot();
        slot.enter("/mnt/share/", "dir");
        ++ready;
        while (!done)
            std::this_thread::sleep_for(1ms);
        slot.idle();
    });
    std::thread moving([&] {
        ReadWatch::Slot& slot = watch.addSlot();
        slot.enter("/home/");
        ++ready;
        while (!done)
            slot.step();
        slot.idle();
    });
    std::thread idle([&] {
        ReadWatch::Slot& slot = watch.addSlot();
        slot.enter("/srv/");
        slot.idle();
        ++ready;
        while (!done)
            std::this_thread::sleep_for(1ms);
    });
    while (ready < 3)
        std::this_thread::sleep_for(1ms);

    EXPECT_EQ(watch.waitingFor(0ms), ""); // the first look only notes where each is
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(watch.waitingFor(10s), "");
    EXPECT_EQ(watch.waitingFor(20ms), "/mnt/share/dir/");
    done = true;
    stuck.join();
    moving.join();
    idle.join();
    EXPECT_EQ(watch.waitingFor(0ms), "");
    EXPECT_EQ(watch.waitingFor(0ms), "");
}

// Of two waiting threads the one seen waiting first is named.
TEST(ReadWatchTest, TheLongestWaitIsNamed) {
    ReadWatch watch;
    ReadWatch::Slot& later = watch.addSlot();
    ReadWatch::Slot& first = watch.addSlot();
    first.enter("/a/");
    (void)watch.waitingFor(0ms);
    std::this_thread::sleep_for(5ms);
    later.enter("/b/");
    (void)watch.waitingFor(0ms);
    EXPECT_EQ(watch.waitingFor(0ms), "/a/");
    first.step();
    (void)watch.waitingFor(0ms);
    EXPECT_EQ(watch.waitingFor(0ms), "/b/");
}

} // namespace
} // namespace quarry
