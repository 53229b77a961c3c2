// The driver's timer table on SDL's timer thread. Waits are generous and
// only bound how long a failure takes.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "driver_fixture.h"

using namespace lum;
using namespace driver_test;
using namespace std::chrono_literals;

namespace {

struct Calls {
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
    int lastInterval = 0;

    bool waitFor(int n) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, 5s, [&] { return count >= n; });
    }
    int snapshot() {
        std::lock_guard<std::mutex> hold(lock);
        return count;
    }
};

int record(void* data, int interval) {
    auto* calls = static_cast<Calls*>(data);
    std::lock_guard<std::mutex> hold(calls->lock);
    ++calls->count;
    calls->lastInterval = interval;
    calls->changed.notify_all();
    return 0;  // ignored by periodic timers
}

using Timers = SdlDriverTest;

TEST_F(Timers, APeriodOf33MillisecondsRunsAt40) {
    Calls calls;
    int id = driverCall(&DisplayDriver::addTimer, 33, record, static_cast<void*>(&calls), kTimerPeriodic);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(calls.waitFor(3));  // keeps running although the callback returned 0
    EXPECT_EQ(driverCall(&DisplayDriver::removeTimer, id), 1);
    std::lock_guard<std::mutex> hold(calls.lock);
    EXPECT_EQ(calls.lastInterval, 40);
}

TEST_F(Timers, AOneShotTimerFiresOnceAndLeavesTheTable) {
    Calls calls;
    int id = driverCall(&DisplayDriver::addTimer, 10, record, static_cast<void*>(&calls), kTimerOneShot);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(calls.waitFor(1));
    // The thunk erases the entry after the callback returns.
    for (int i = 0; i < 500 && driverCall(&DisplayDriver::removeTimer, id) != 0; ++i) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls.snapshot(), 1);
    EXPECT_EQ(driverCall(&DisplayDriver::removeTimer, id), 0);
}

TEST_F(Timers, IdsGrowAndBadRequestsGiveZero) {
    Calls calls;
    int first = driverCall(&DisplayDriver::addTimer, 1000, record, static_cast<void*>(&calls), kTimerPeriodic);
    int second = driverCall(&DisplayDriver::addTimer, 1000, record, static_cast<void*>(&calls), kTimerOneShot);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(driverCall(&DisplayDriver::addTimer, 10, nullptr, nullptr, kTimerPeriodic), 0);
    EXPECT_EQ(driverCall(&DisplayDriver::addTimer, 10, record, static_cast<void*>(&calls), 4), 0);
    EXPECT_EQ(driverCall(&DisplayDriver::removeTimer, 987654), 0);
    EXPECT_EQ(driverCall(&DisplayDriver::removeTimer, 0), 1);  // all
    EXPECT_EQ(driverCall(&DisplayDriver::removeTimer, first), 0);
    EXPECT_EQ(driverCall(&DisplayDriver::removeTimer, second), 0);
}

// A callback slow enough to be running when the main thread removes it.
int slowRecord(void* data, int interval) {
    std::this_thread::sleep_for(3ms);
    return record(data, interval);
}

TEST_F(Timers, RemovingAPeriodicTimerWhileItFiresLeavesNoLateCalls) {
    Calls calls;
    for (int round = 0; round < 20; ++round) {
        int id = driverCall(&DisplayDriver::addTimer, 10, slowRecord, static_cast<void*>(&calls), kTimerPeriodic);
        ASSERT_GT(id, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round % 7));
        ASSERT_EQ(driverCall(&DisplayDriver::removeTimer, id), 1);
    }
    std::this_thread::sleep_for(30ms);  // a call that was already running ends
    int settled = calls.snapshot();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(calls.snapshot(), settled);
}

TEST_F(Timers, TheClockAdvances) {
    uint32_t start = driverCall(&DisplayDriver::getTicks);
    driverCall(&DisplayDriver::sleep, 20u);
    EXPECT_GE(driverCall(&DisplayDriver::getTicks) - start, 20u);
}

}  // namespace
