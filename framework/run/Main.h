#pragma once
// The run routine: start-up in its fixed order, the main loop that turns
// driver events into input and frames, the shut-down that runs at process
// exit, and the stand-in for structured exceptions. Everything runs on the
// main thread except tickTimerCallback (the driver's timer thread).
#include <string>

#include "driver/DisplayDriver.h"
#include "run/xuiApplicationHost.h"

namespace lum {

// The process entry: runApplication inside the structured-exception
// stand-in, where an exception of a type outside the Exception family ends in
// the box "Exception: Unknown". Returns the exit status.
int runProcess(xuiApplicationHost& app);

// Registers shutdown to run at exit, then starts everything and runs the main
// loop inside one handler for Exception, which shows the description in a
// message box. 0 when the loop ended normally or the application declined to
// start; 1 after an error box or when the executable's path can't be read.
int runApplication(xuiApplicationHost& app);

// Executable folder as current directory, the "std" and "archive" mounts
// ("archive" the default, from the application's archive folder), the
// version text. False only when the executable's own path can't be read; a
// missing or unreadable archive pair throws the file system's IOException.
bool setUpPathsAndArchives(xuiApplicationHost& app);
// The driver, the 800 x 600 window and the screen texture; true or throws.
bool initDisplay(xuiApplicationHost& app);
// The audio device (the no-sound device when the default fails), the global
// critical section, the two volumes. Always true.
bool initAudio(xuiApplicationHost& app);
bool selectDisplayDriver();

// Pushes the tick event and returns the interval unchanged. At most one tick
// waits in the queue: while one is pending nothing more is pushed, so a stall
// can't fill SDL's queue with ticks and crowd out input or the close request.
int tickTimerCallback(void* data, int interval);

// Until waiting fails or the quit flag is set: input events go to the
// application, piled-up ticks are dropped (one frame still runs when any were
// dropped), a quit event sets the flag and saves, focus changes pause and
// resume, a tick runs one frame.
void runMainLoop(xuiApplicationHost& app);

// Undoes what start-up got as far as making, once; later calls do nothing.
void shutdown();

// Shows the exception code's box and stops in an attached debugger.
void translateStructuredException(unsigned code);
std::wstring exceptionCodeName(unsigned code);
// The same text, static and 8-bit, for signal handlers.
const char* exceptionCodeText(unsigned code);

// The code and data words of the tick event.
constexpr int kTickEventCode = 1;

}  // namespace lum
