#pragma once
// The driver's timer table and the one thread that fires it. The thread
// sleeps until the earliest due time (or, with no timer, until one is
// added), so a game at rest wakes only for its own ticks. Periods are
// rounded up to the next multiple of 10 ms, the resolution the game was
// tuned on: a 33 ms tick comes every 40 ms.
//
// Callbacks run on the timer thread with no lock held; a callback may call
// pushEvent, add or remove timers. A periodic timer runs until removed (its
// callback's result is ignored); a one-shot timer leaves the table after its
// call. A call already running when its timer is removed still ends.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "driver/DisplayDriver.h"

namespace lum {

class DriverTimers {
public:
    static constexpr int kResolutionMs = 10;

    DriverTimers() = default;
    DriverTimers(const DriverTimers&) = delete;
    DriverTimers& operator=(const DriverTimers&) = delete;
    ~DriverTimers() { stop(); }

    // The id (from 1), or 0 for a null callback, flags naming neither kind,
    // or a thread that can't start.
    int add(int interval, DriverTimerCallback callback, void* data, int flags);
    // 1, or 0 for an unknown id; id 0 removes every timer.
    int remove(int id);
    // Removes every timer and ends the thread (the next add starts another).
    void stop();

    static int roundedPeriod(int interval);

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        DriverTimer timer;
        Clock::time_point due;
    };

    void run();
    // Under the lock: calls the due entry with the lock released.
    void fire(std::unique_lock<std::mutex>& hold, std::map<int, Entry>::iterator due);

    std::mutex lock_;
    std::condition_variable wake_;
    std::map<int, Entry> timers_;
    int nextId_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lum
