#pragma once
// The one process-wide lock of the audio nodes. Audio start-up creates it
// after opening the sound device, shut-down deletes it after closing the
// device. The music player's state and every stream's pending callback are
// changed only while it is held: by the main thread, and by the slide-end
// procedure on the audio layer's sync thread.
#include "CriticalSection.h"

namespace lum {

void createGlobalCriticalSection();
void deleteGlobalCriticalSection();
// Null before start-up and after shut-down.
platform::CriticalSection* globalCriticalSection();

// Holds the global critical section for a scope; holds nothing while there
// is none (no device, so no procedure can run).
class GlobalLock {
public:
    GlobalLock();
    ~GlobalLock();
    GlobalLock(const GlobalLock&) = delete;
    GlobalLock& operator=(const GlobalLock&) = delete;

private:
    platform::CriticalSection* section_;
};

}  // namespace lum
