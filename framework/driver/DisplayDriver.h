#pragma once
// The display driver table: every window, drawing, input, cursor, event and
// timer operation of the engine and the game goes through it. Callers hold no
// driver object; they call through the one current table (displayDriver())
// and treat a null slot as "do nothing, result 0 / null" (driverCall below
// does exactly that). Only pushEvent may be called from another thread.
//
// Two tables fill it: "tzSDL" (SdlDriver.cpp, SDL 1.2) and "null" (no window,
// no pixels, a tick count that advances; for tests and tools).
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "base/Rect.h"

struct SDL_Surface;
struct SDL_Cursor;

namespace lum {

// Draw flags (one word of the driver, changed by setDrawFlags / clearDrawFlags).
constexpr uint32_t kDrawBlendAlpha = 0x01;  // textured rectangles blend with the texture's per-surface alpha
constexpr uint32_t kDrawTextured = 0x04;    // a rectangle copies from the current texture
constexpr uint32_t kDrawCopyFill = 0x20;    // rectangles filled with the raw colour; triangles and polygons drawn
constexpr uint32_t kDrawBlendFill = 0x40;   // rectangles filled with the colour, blended by its alpha
constexpr uint32_t kDrawNoScaling = 0x80;   // textured rectangles copied 1:1

// Primitive kinds.
constexpr int kPrimitivePoint = 1;
constexpr int kPrimitiveLine = 2;
constexpr int kPrimitiveTriangle = 3;
constexpr int kPrimitiveRectangle = 4;
constexpr int kPrimitivePolygon = 5;  // four points

// setVideoMode flags and changeVideoMode modes.
constexpr int kVideoFullScreen = 1;
constexpr int kVideoWindowed = 2;

// Timer flags.
constexpr int kTimerOneShot = 1;
constexpr int kTimerPeriodic = 2;

// peepEvents actions and mask.
constexpr int kPeepPeek = 0;
constexpr int kPeepGet = 2;
constexpr uint32_t kPeepUserEventMask = 0x18;

using DriverWindowHandle = uintptr_t;  // 0 when unknown

// A reference-counted image over an SDL surface.
struct DriverSurface {
    uint32_t flags = 0;  // the SDL surface flags
    int offset = 0;
    int bitsPerPixel = 0;
    uint32_t rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    uint8_t rShift = 0, gShift = 0, bShift = 0, aShift = 0;
    uint8_t rLoss = 0, gLoss = 0, bLoss = 0, aLoss = 0;
    int refCount = 1;  // whoever adds a holder increments; freeSurface drops one
    int locked = 0;    // the SDL surface's lock count, refreshed by lock / unlock
    int w = 0;
    int h = 0;
    uint8_t alpha = 255;  // per-surface alpha, read by textured copies under kDrawBlendAlpha
    int pitch = 0;        // bytes per row
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    void* pixels = nullptr;
    SDL_Surface* sdlSurface = nullptr;
};

struct DriverScreen {
    int w = 0;
    int h = 0;
    int bitsPerPixel = 0;
    int flags = 0;  // as given to setVideoMode; kVideoFullScreen or kVideoWindowed after a change
    DriverSurface* surface = nullptr;
    SDL_Surface* sdlSurface = nullptr;
    DriverWindowHandle window = 0;
};

struct DriverVertex {
    float x = 0, y = 0;
    float unused[4] = {0, 0, 0, 0};
    float u = 0, v = 0;   // source pixel coordinates in the texture
    uint32_t colour = 0;  // red << 24 | green << 16 | blue << 8 | alpha
};

struct DriverPrimitive {
    int kind = 0;  // kPrimitive...
    DriverVertex v[4];
};

// Event types, in SDL 1.2 numbering.
enum DriverEventType : uint8_t {
    kDriverNoEvent = 0,
    kDriverActive = 1,
    kDriverKeyDown = 2,
    kDriverKeyUp = 3,
    kDriverMouseMotion = 4,
    kDriverButtonDown = 5,
    kDriverButtonUp = 6,
    kDriverJoyAxis = 7,
    kDriverJoyBall = 8,
    kDriverJoyHat = 9,
    kDriverJoyButtonDown = 10,
    kDriverJoyButtonUp = 11,
    kDriverQuit = 12,
    kDriverWindowMessage = 13,
    kDriverResize = 16,
    kDriverExpose = 17,
    kDriverUserEvent = 24,
};

struct DriverActiveEvent {
    uint8_t gain, state;
};
struct DriverKeyEvent {
    uint8_t which, state;
    int key;  // SDL 1.2 key symbol
    int modifiers;
    uint8_t character;  // low byte of the key's unicode value; 0 when it doesn't fit
};
struct DriverMotionEvent {
    uint8_t which, state;
    int16_t x, y, xrel, yrel;
};
struct DriverButtonEvent {
    uint8_t which, button, state;  // button 1 left, 2 middle, 4 right and wheel-up, 5 wheel-down
    int16_t x, y;
};
struct DriverJoyAxisEvent {
    uint8_t which, axis;
    int16_t value;
};
struct DriverJoyBallEvent {
    uint8_t which, ball;
    int16_t xrel, yrel;
};
struct DriverJoyButtonEvent {  // hat, button down, button up
    uint8_t which, index, value;
};
struct DriverWindowMessageEvent {
    DriverWindowHandle window;
    uint32_t message;
    uint32_t wParam;
    int32_t lParam;
};
struct DriverResizeEvent {
    int w, h;
};
struct DriverUserEvent {
    int code;
    void* data1;
    void* data2;
};

struct DriverEvent {
    uint8_t type = kDriverNoEvent;
    union {
        DriverActiveEvent active;
        DriverKeyEvent key;
        DriverMotionEvent motion;
        DriverButtonEvent button;
        DriverJoyAxisEvent jaxis;
        DriverJoyBallEvent jball;
        DriverJoyButtonEvent jbutton;
        DriverWindowMessageEvent message;
        DriverResizeEvent resize;
        DriverUserEvent user;
    };
    DriverEvent() : message{} {}
};

struct DriverCursor {
    float x = 0, y = 0, w = 0, h = 0;  // area
    int16_t hotX = 0, hotY = 0;
    uint8_t* data = nullptr;  // SDL's words of the cursor
    uint8_t* mask = nullptr;
    uint8_t* save[2] = {nullptr, nullptr};
    void* wmCursor = nullptr;
    SDL_Cursor* cursor = nullptr;  // owned
};

using DriverTimerCallback = int (*)(void* data, int interval);

// One entry of the driver's timer table (DriverTimers.h), keyed by timer id (from 1).
struct DriverTimer {
    int interval = 0;  // ms
    DriverTimerCallback callback = nullptr;
    void* data = nullptr;
    int flags = 0;  // kTimerOneShot or kTimerPeriodic
};

// Answered by the mode callback of setVideoMode.
struct DriverModeInfo {
    int w = 0;
    int h = 0;
    int bitsPerPixel = 0;
    int mode = kVideoWindowed;         // not read: the mode comes from setVideoMode's flags
    int red = 0, green = 0, blue = 0;  // background
    std::string caption;
    int centred = 1;
};

// Answered by the icon callback of init.
struct DriverIconInfo {
    int iconId = 0;
    DriverWindowHandle window = 0;  // 0 = create a window
};

using DriverIconCallback = void (*)(void* param, DriverIconInfo* info);
using DriverModeCallback = void (*)(void* param, DriverModeInfo* info);
using DriverEventFilter = void (*)(const DriverEvent* event, void* data);

struct DisplayDriver {
    // Descriptor.
    const char* name;
    const char* description;
    const char* copyright;
    const char* company;
    const char* reserved;
    uint32_t version;

    // The 58 operations, in slot order.
    // Lifecycle and display (0-13).
    bool (*init)(const char* options);
    void (*quit)();
    DriverScreen* (*setVideoMode)(int w, int h, int bpp, int flags);
    void (*destroyScreen)(DriverScreen* screen);
    int (*changeVideoMode)(DriverScreen* screen, int mode);  // non-zero on success
    void (*setScreen)(DriverScreen* screen);
    DriverScreen* (*getScreen)();
    void (*updateRect)(DriverScreen* screen, int x, int y, int w, int h);
    void (*updateRects)(DriverScreen* screen, const Rect* rects, int count);
    void (*flip)(DriverScreen* screen);
    void (*showWindow)(DriverScreen* screen, int show);
    void (*setIconCallback)(DriverIconCallback callback, void* param);
    void (*setModeCallback)(DriverModeCallback callback, void* param);
    DriverWindowHandle (*getWindowHandle)(DriverScreen* screen);
    // Render state and drawing (14-28).
    DriverSurface* (*setTarget)(DriverSurface* surface);  // null = the screen; returns the previous
    DriverSurface* (*getTarget)();
    void (*setFillColor)(uint32_t colour);
    void (*clearTarget)();
    void (*setClip)(float x, float y, float w, float h);
    void (*getClip)(float out[4]);
    void (*drawPrimitive)(const DriverPrimitive* primitive);
    void (*drawPrimitives)(const DriverPrimitive* const* primitives, int count);
    void (*setDrawFlags)(uint32_t bits);
    void (*clearDrawFlags)(uint32_t bits);
    void (*setStateValues)(int a, int b);
    void (*setStatePointer)(void* pointer);
    void (*reserved26)();
    void (*reserved27)();
    void (*setTexture)(DriverSurface* surface);
    // Input and cursors (29-38).
    int (*getModState)();
    const uint8_t* (*getKeyState)(int* count);
    uint8_t (*getMouseState)(int* x, int* y);
    void (*warpMouse)(int x, int y);
    DriverCursor* (*createCursor)(const uint8_t* data, const uint8_t* mask, int w, int h, int hotX, int hotY);
    void (*freeCursor)(DriverCursor* cursor);
    void (*setCursor)(DriverCursor* cursor);
    int (*reserved36)();
    int (*showCursor)(int show);  // returns the previous state
    int (*reserved38)();
    // Events (39-43).
    int (*peepEvents)(DriverEvent* out, int count, int action, uint32_t mask);
    int (*waitEvent)(DriverEvent* out);          // 0 on error
    int (*pushEvent)(const DriverEvent* event);  // 0, or -1 when the queue refuses; any thread
    int (*addEventFilter)(DriverEventFilter callback, void* data);
    void (*removeEventFilter)(int index);  // from 1; kRemoveAllFilters = all
    // Surfaces (44-53).
    DriverSurface* (*createSurface)(int w, int h, int bpp, uint32_t rMask, uint32_t gMask, uint32_t bMask,
                                    uint32_t aMask);
    DriverSurface* (*createSurfaceFrom)(void* pixels, int w, int h, int bpp, int pitch, uint32_t rMask, uint32_t gMask,
                                        uint32_t bMask, uint32_t aMask);
    // A PNG or JPEG in the screen's format (ARGB before a screen opens); null for
    // any file PictureFile.h's pictureProblem refuses.
    DriverSurface* (*loadImage)(const wchar_t* path);
    int (*saveBMP)(DriverSurface* surface, const wchar_t* path);
    void (*freeSurface)(DriverSurface* surface);
    int (*lockSurface)(DriverSurface* surface);
    int (*unlockSurface)(DriverSurface* surface);
    DriverSurface* (*rotateSurface)(DriverSurface* surface, float degrees, int smooth);
    DriverSurface* (*zoomSurface)(DriverSurface* surface, float zoomX, float zoomY, int smooth);
    DriverSurface* (*rotoZoomSurface)(DriverSurface* surface, float degrees, float zoomX, float zoomY, int smooth);
    // Time (54-57).
    uint32_t (*getTicks)();
    void (*sleep)(uint32_t ms);
    int (*addTimer)(int interval, DriverTimerCallback callback, void* data, int flags);  // id from 1, or 0
    int (*removeTimer)(int id);  // 0 = all; 1, or 0 for an unknown id
};

constexpr int kRemoveAllFilters = 1024;
constexpr int kDisplayDriverSlots = 58;
static_assert(offsetof(DisplayDriver, removeTimer) - offsetof(DisplayDriver, init) ==
                  (kDisplayDriverSlots - 1) * sizeof(void*),
              "the table has 58 slots");

// The current table. Tests may null a slot in it; selecting a driver again
// restores every slot.
DisplayDriver& displayDriver();
// Copies the named table ("tzSDL" or "null") into the current one. False, and
// nothing changed, for any other name.
bool selectDisplayDriverTable(const std::string& name);
// An empty table with the descriptor every driver of the engine shares.
DisplayDriver describedDriverTable(const char* name, const char* description);

// The tables themselves (SdlDriver.cpp, NullDriver.cpp).
const DisplayDriver& sdlDisplayDriver();
const DisplayDriver& nullDisplayDriver();

// Why the display layer's last failure happened, in SDL's own words; "" when
// nothing failed since clearDisplayError.
std::string displayError();
void clearDisplayError();

// Calls a slot of the current table; a null slot does nothing and gives a
// value-initialised result (0, null, false).
template <typename Fn, typename... Args>
auto driverCall(Fn DisplayDriver::*slot, Args&&... args) {
    Fn fn = displayDriver().*slot;
    using Result = decltype(fn(std::forward<Args>(args)...));
    if (!fn) {
        if constexpr (std::is_void_v<Result>)
            return;
        else
            return Result{};
    }
    return fn(std::forward<Args>(args)...);
}

// Null-safe wrappers (null / 0 when the operation is missing).
DriverSurface* driverCreateSurface(int w, int h, int bpp, uint32_t rMask, uint32_t gMask, uint32_t bMask,
                                   uint32_t aMask);
DriverSurface* driverRotateSurface(DriverSurface* surface, float degrees);
DriverSurface* driverZoomSurface(DriverSurface* surface, float zoomX, float zoomY);
DriverSurface* driverRotoZoomSurface(DriverSurface* surface, float degrees, float zoomX, float zoomY);
DriverSurface* driverSetTarget(DriverSurface* surface);

}  // namespace lum
