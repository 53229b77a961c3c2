// The null driver: no window and no pixels. It starts, opens a screen record
// without a surface (of the size the mode callback asks for), ends the main
// loop at once (waitEvent fails) and keeps a clock that advances by 1 ms per
// reading and by every sleep. Every other slot is null, so callers do nothing.
#include <memory>

#include "driver/DisplayDriver.h"

namespace lum {
namespace {

uint32_t nullTicks = 0;
std::unique_ptr<DriverScreen> nullScreen;
DriverModeCallback modeCallback = nullptr;
void* modeParam = nullptr;

bool nullInit(const char*) { return true; }

void nullQuit() { nullScreen.reset(); }

DriverScreen* nullSetVideoMode(int w, int h, int bpp, int flags) {
    if (nullScreen) return nullptr;
    if (modeCallback) {
        DriverModeInfo info;
        modeCallback(modeParam, &info);
        w = info.w;
        h = info.h;
        bpp = info.bitsPerPixel;
    }
    nullScreen = std::make_unique<DriverScreen>();
    *nullScreen = DriverScreen{w, h, bpp, flags, nullptr, nullptr, 0};
    return nullScreen.get();
}

void nullSetModeCallback(DriverModeCallback callback, void* param) {
    modeCallback = callback;
    modeParam = param;
}

DriverScreen* nullGetScreen() { return nullScreen.get(); }
int nullWaitEvent(DriverEvent*) { return 0; }
uint32_t nullGetTicks() { return ++nullTicks; }
void nullSleep(uint32_t ms) { nullTicks += ms; }

DisplayDriver makeNullTable() {
    DisplayDriver table = describedDriverTable("null", "Null driver for Lum Game Framework");
    table.init = nullInit;
    table.quit = nullQuit;
    table.setVideoMode = nullSetVideoMode;
    table.setModeCallback = nullSetModeCallback;
    table.getScreen = nullGetScreen;
    table.waitEvent = nullWaitEvent;
    table.getTicks = nullGetTicks;
    table.sleep = nullSleep;
    return table;
}

}  // namespace

const DisplayDriver& nullDisplayDriver() {
    static const DisplayDriver table = makeNullTable();
    return table;
}

}  // namespace lum
