#pragma once
// Lets the main thread sleep in waitEvent until something can have arrived:
// input on the window system's connection, an event pushed from any thread
// (the tick), or the longest sleep passing. SDL 1.2's own wait polls every
// 10 ms instead.
namespace lum {

class EventWakeup {
public:
    EventWakeup();
    EventWakeup(const EventWakeup&) = delete;
    EventWakeup& operator=(const EventWakeup&) = delete;
    ~EventWakeup();

    // Any thread: the sleeper wakes (or doesn't sleep next time).
    void signal();
    // Sleeps until inputFd (-1 = none) is readable, signal is called, or
    // timeoutMs passes.
    void wait(int inputFd, int timeoutMs);

private:
    int pipe_[2] = {-1, -1};  // both -1 when the pipe couldn't be made
};

}  // namespace lum
