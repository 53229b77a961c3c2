#pragma once
// The stand-in for a Win32 critical section: a lock the thread holding it may
// take again. Usable with std::lock_guard and std::unique_lock.
#include <mutex>

namespace platform {

class CriticalSection {
public:
    void lock() { mutex_.lock(); }
    bool try_lock() { return mutex_.try_lock(); }
    void unlock() { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

}  // namespace platform
