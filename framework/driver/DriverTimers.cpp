#include "driver/DriverTimers.h"

#include <algorithm>
#include <system_error>

namespace lum {

int DriverTimers::roundedPeriod(int interval) {
    const int steps = (std::max(interval, 1) + kResolutionMs - 1) / kResolutionMs;
    return steps * kResolutionMs;
}

int DriverTimers::add(int interval, DriverTimerCallback callback, void* data, int flags) {
    if (!callback || !(flags & (kTimerOneShot | kTimerPeriodic))) return 0;
    std::lock_guard<std::mutex> hold(lock_);
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            return 0;
        }
    }
    const int id = nextId_++;
    const int period = roundedPeriod(interval);
    timers_[id] = Entry{DriverTimer{period, callback, data, flags}, Clock::now() + std::chrono::milliseconds(period)};
    // The thread may be sleeping towards a later time.
    wake_.notify_one();
    return id;
}

int DriverTimers::remove(int id) {
    std::lock_guard<std::mutex> hold(lock_);
    if (id == 0) {
        timers_.clear();
        return 1;
    }
    return timers_.erase(id) > 0 ? 1 : 0;
}

void DriverTimers::stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        timers_.clear();
        stopping_ = true;
        wake_.notify_one();
    }
    // A callback that stops the timers can't wait for its own thread.
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();
        else
            thread_.join();
    }
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = false;
}

void DriverTimers::run() {
    std::unique_lock<std::mutex> hold(lock_);
    while (!stopping_) {
        auto earliest = std::min_element(timers_.begin(), timers_.end(),
                                         [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
        if (earliest == timers_.end()) {
            wake_.wait(hold);
        } else if (Clock::now() < earliest->second.due) {
            // A copy: the entry may go while the lock is released.
            const Clock::time_point due = earliest->second.due;
            wake_.wait_until(hold, due);
        } else {
            fire(hold, earliest);
        }
    }
}

void DriverTimers::fire(std::unique_lock<std::mutex>& hold, std::map<int, Entry>::iterator due) {
    const int id = due->first;
    const DriverTimer timer = due->second.timer;
    const bool periodic = !(timer.flags & kTimerOneShot);
    if (periodic) {
        // The next period counts from this due time, so ticks keep their
        // rate; after a stall it counts from now, so none are made up.
        const auto period = std::chrono::milliseconds(timer.interval);
        const auto now = Clock::now();
        Clock::time_point next = due->second.due + period;
        due->second.due = next > now ? next : now + period;
    }
    hold.unlock();
    timer.callback(timer.data, timer.interval);
    hold.lock();
    if (!periodic) timers_.erase(id);
}

}  // namespace lum
