#pragma once
// Shared by the parts of the tzSDL driver: SdlDriver.cpp (window, surfaces,
// drawing), SdlDriverEvents.cpp (events, input, cursors, timers) and
// SdlWindowSystem.cpp (the only code that includes SDL's window-system header).
#include <SDL/SDL.h>

#include "driver/DisplayDriver.h"

namespace lum::sdl {

// Fills slots 29-43 and 54-57.
void fillEventSlots(DisplayDriver& table);
int removeTimer(int id);
// Every timer removed and the timer thread ended (at quit).
void stopTimers();

DriverEvent toDriverEvent(const SDL_Event& event);
// False when the record has no SDL counterpart (type 0 or unknown).
bool toSdlEvent(const DriverEvent& event, SDL_Event& out);

// The window of the open video mode; 0 when SDL can't tell.
DriverWindowHandle windowHandle();
// The descriptor SDL reads the window system's input from; -1 without a
// window or when SDL can't tell (the dummy video driver).
int inputConnection();
void readWindowMessage(const SDL_SysWMmsg* message, DriverWindowMessageEvent& out);
// A message record for a pushed event. Records are reused round-robin, more
// of them than SDL's queue can hold, so a queued event's record stays valid.
SDL_SysWMmsg* newWindowMessage(const DriverWindowMessageEvent& in);

}  // namespace lum::sdl
