// The tzSDL driver's window-system glue: the only code that includes SDL's
// window-system header (and with it X11's), so X11's macros stay here.
#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <atomic>

#include "driver/SdlDriverInternal.h"

namespace lum::sdl {

DriverWindowHandle windowHandle() {
    SDL_SysWMinfo info;
    // SDL_GetWMInfo checks this version before it fills the structure, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    // The info union is read only after the subsystem confirms its X11 member is the one in use.
    if (info.subsystem == SDL_SYSWM_X11) return static_cast<DriverWindowHandle>(info.info.x11.window);
#endif
    return 0;
}

int inputConnection() {
    if (!SDL_GetVideoSurface()) return -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    // The descriptor belongs to the X11 connection: callers may wait on it but must not close it.
    if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

void readWindowMessage(const SDL_SysWMmsg* message, DriverWindowMessageEvent& out) {
    // Cleared first, so a null or non-X11 message yields an empty record instead of old values.
    out = DriverWindowMessageEvent{};
    if (!message) return;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (message->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = message->event.xevent;
    out.window = static_cast<DriverWindowHandle>(x.xany.window);
    out.message = static_cast<uint32_t>(x.type);
    if (x.type == ClientMessage) {
        // X11 stores these as long, so on 64-bit systems only the low 32 bits are kept.
        out.wParam = static_cast<uint32_t>(x.xclient.data.l[0]);
        out.lParam = static_cast<int32_t>(x.xclient.data.l[1]);
    }
#endif
}

SDL_SysWMmsg* newWindowMessage(const DriverWindowMessageEvent& in) {
    // SDL's queue holds fewer events than this.
    static SDL_SysWMmsg records[256];
    // Atomic, so two threads pushing at once get different records. Counts 255 and 256 give slots
    // 255 and 0, and the counter's own wrap keeps the sequence, as its range is a multiple of 256.
    static std::atomic<unsigned> next{0};
    SDL_SysWMmsg* record = &records[next.fetch_add(1) % 256];
    *record = SDL_SysWMmsg{};
    SDL_VERSION(&record->version);
#if defined(SDL_VIDEO_DRIVER_X11)
    record->subsystem = SDL_SYSWM_X11;
    XEvent& x = record->event.xevent;
    x.type = static_cast<int>(in.message);
    x.xany.window = static_cast<Window>(in.window);
    if (x.type == ClientMessage) {
        // Format 32 marks the data as longs, matching the l array used here and in
        // readWindowMessage.
        x.xclient.format = 32;
        x.xclient.data.l[0] = static_cast<long>(in.wParam);
        x.xclient.data.l[1] = in.lParam;
    }
#endif
    return record;
}

}  // namespace lum::sdl
