// The driver's timer table on its timer thread. Waits are generous and
// only bound how long a failure takes.
#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "driver_fixture.h"

using namespace lum;
using namespace driver_test;
using namespace std::chrono_literals;

namespace {

// Shared between the test's thread and the timer thread: the callback writes both fields under the
// lock, and the test reads them under it too. It is a local of each test, reached through a raw
// pointer, so it has to outlive the last call.
struct Calls {
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
    int lastInterval = 0;

    // True once at least n calls have come, at once if they already had; false after five seconds.
    // The predicate also covers spurious wake-ups.
    bool waitFor(int n) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, 5s, [&] { return count >= n; });
    }
    int snapshot() {
        std::lock_guard<std::mutex> hold(lock);
        return count;
    }
};

// Notifying with the lock still held keeps a waiter from returning, and so from destroying the
// condition variable, while notify_all is using it.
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
    // Taken even after the removal, since a call already under way may still be writing.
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
    // Five periods of 10 ms, long enough for a timer that wrongly repeated to raise the count.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls.snapshot(), 1);
    EXPECT_EQ(driverCall(&DisplayDriver::removeTimer, id), 0);
}

TEST_F(Timers, IdsGrowAndBadRequestsGiveZero) {
    Calls calls;
    // A full second keeps both timers pending through the checks, so the one-shot does not leave
    // the table by firing.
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
        // The wait runs from 5 to 11 ms and starts over every seven rounds: round 0 waits 5, round
        // 6 waits 11, round 7 waits 5 again. Against a 10 ms period and a 3 ms callback, removals
        // land before, around and during a call.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round % 7));
        ASSERT_EQ(driverCall(&DisplayDriver::removeTimer, id), 1);
    }
    std::this_thread::sleep_for(30ms);  // a call that was already running ends
    // How many calls got through depends on scheduling, so the test compares two snapshots instead
    // of expecting a fixed number.
    int settled = calls.snapshot();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(calls.snapshot(), settled);
}

TEST_F(Timers, PeriodicCallsComeOnTimeAndNeverEarly) {
    Calls calls;
    // Read before the timer is added, so the first period is counted whole and the lower bound
    // stays valid.
    const auto start = std::chrono::steady_clock::now();
    int id = driverCall(&DisplayDriver::addTimer, 33, record, static_cast<void*>(&calls), kTimerPeriodic);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(calls.waitFor(5));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    driverCall(&DisplayDriver::removeTimer, id);
    EXPECT_GE(elapsed, 195ms);  // five periods of 40 ms
    EXPECT_LT(elapsed, 2s);     // bounds a thread that slept through its due time
}

TEST_F(Timers, AnEarlierTimerAddedLaterWakesTheSleepingThread) {
    // Separate recorders show which of the two timers fired.
    Calls slow, soon;
    int late = driverCall(&DisplayDriver::addTimer, 60000, record, static_cast<void*>(&slow), kTimerPeriodic);
    ASSERT_GT(late, 0);
    std::this_thread::sleep_for(20ms);  // the thread now sleeps towards the minute
    const auto start = std::chrono::steady_clock::now();
    ASSERT_GT(driverCall(&DisplayDriver::addTimer, 20, record, static_cast<void*>(&soon), kTimerOneShot), 0);
    // The five-second limit is far below the minute, so a thread that slept on towards the first
    // timer fails here.
    ASSERT_TRUE(soon.waitFor(1));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 19ms);
    EXPECT_EQ(slow.snapshot(), 0);
    driverCall(&DisplayDriver::removeTimer, late);
}

// Voluntary context switches of every thread but the main one: how often
// the process's helper threads woke up.
long helperWakeUps() {
    long total = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    // On Linux the main thread's id equals the process id, so this leaves out the test's own
    // sleeps.
    const std::string self = std::to_string(getpid());
    while (dirent* entry = readdir(tasks)) {
        const std::string tid = entry->d_name;
        if (tid == "." || tid == ".." || tid == self) continue;
        // A thread may end between the listing and the open; the stream then yields no lines and
        // adds nothing.
        std::ifstream status("/proc/self/task/" + tid + "/status");
        for (std::string line; std::getline(status, line);) {
            const std::string key = "voluntary_ctxt_switches:";
            // The match must be at the start of the line, because the nonvoluntary_ctxt_switches
            // line contains the same key further in.
            if (line.compare(0, key.size(), key) == 0) total += std::stol(line.substr(key.size()));
        }
    }
    closedir(tasks);
    return total;
}

TEST_F(Timers, NothingWakesWhileNoTimerIsDue) {
    Calls calls;
    int id = driverCall(&DisplayDriver::addTimer, 60000, record, static_cast<void*>(&calls), kTimerPeriodic);
    ASSERT_GT(id, 0);
    std::this_thread::sleep_for(20ms);
    // The counters are running totals, so only the difference counts; the short sleep before lets
    // the thread's start-up switches fall outside it.
    const long before = helperWakeUps();
    ASSERT_GE(before, 0);
    std::this_thread::sleep_for(300ms);
    // A thread polling every millisecond or ten would have woken 30 to 300 times.
    EXPECT_LT(helperWakeUps() - before, 10);
    driverCall(&DisplayDriver::removeTimer, id);
}

TEST_F(Timers, TheClockAdvances) {
    uint32_t start = driverCall(&DisplayDriver::getTicks);
    driverCall(&DisplayDriver::sleep, 20u);
    // The unsigned difference stays right even if the tick counter wraps between the two reads.
    EXPECT_GE(driverCall(&DisplayDriver::getTicks) - start, 20u);
}

}  // namespace
