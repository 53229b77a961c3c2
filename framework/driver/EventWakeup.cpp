#include "driver/EventWakeup.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace lum {

EventWakeup::EventWakeup() {
    if (pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) pipe_[0] = pipe_[1] = -1;
}

EventWakeup::~EventWakeup() {
    for (int fd : pipe_) {
        if (fd >= 0) close(fd);
    }
}

void EventWakeup::signal() {
    if (pipe_[1] < 0) return;
    const char byte = 1;
    // A full pipe already wakes the sleeper.
    [[maybe_unused]] ssize_t written = write(pipe_[1], &byte, 1);
}

void EventWakeup::wait(int inputFd, int timeoutMs) {
    if (pipe_[0] < 0) {
        // Without the pipe, a short sleep keeps pushed events timely.
        usleep(10000);
        return;
    }
    pollfd fds[2] = {{pipe_[0], POLLIN, 0}, {inputFd, POLLIN, 0}};
    poll(fds, inputFd >= 0 ? 2 : 1, timeoutMs);
    char drain[64];
    while (read(pipe_[0], drain, sizeof drain) > 0) {
    }
}

}  // namespace lum
