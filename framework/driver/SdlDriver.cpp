// The tzSDL driver on SDL 1.2: life cycle, window and screen, drawing target
// and clip, primitives, surfaces. Events, input, cursors and timers are in
// SdlDriverEvents.cpp. Main thread only.
#include <SDL/SDL.h>
#include <SDL/SDL_gfxPrimitives.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/Exception.h"
#include "driver/DisplayDriver.h"
#include "driver/PictureDecoder.h"
#include "driver/SdlDriverInternal.h"
#include "driver/SdlPtr.h"
#include "driver/SurfaceBlend.h"
#include "driver/SurfaceFormat.h"
#include "driver/SurfaceTransform.h"
#include "Text.h"
#include "vfs/tzvfs.h"

namespace lum {
namespace {

struct DriverState {
    DriverIconCallback iconCallback = nullptr;
    void* iconParam = nullptr;
    DriverModeCallback modeCallback = nullptr;
    void* modeParam = nullptr;
    std::unique_ptr<DriverScreen> screenRecord;  // the one record setVideoMode makes
    DriverScreen* screen = nullptr;              // the current record
    DriverSurface* target = nullptr;             // null = the screen's surface
    DriverSurface* texture = nullptr;
    uint32_t drawFlags = 0;
    uint32_t fillColour = 0;
    float clip[4] = {0, 0, 0, 0};
    int stateValues[2] = {0, 0};
    void* statePointer = nullptr;
};

DriverState state;

// Coordinates round to the nearest pixel, halves upward, negative values too.
int roundCoord(float v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f) + 0.5f));
}

Sint16 s16(int v) { return static_cast<Sint16>(std::clamp(v, -32768, 32767)); }
Uint16 u16(int v) { return static_cast<Uint16>(std::clamp(v, 0, 65535)); }

// Copies what the record shows of its SDL surface (all but the reference count).
void describe(DriverSurface* d, SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    d->flags = s->flags;
    d->offset = s->offset;
    d->bitsPerPixel = f->BitsPerPixel;
    d->rMask = f->Rmask;
    d->gMask = f->Gmask;
    d->bMask = f->Bmask;
    d->aMask = f->Amask;
    d->rShift = f->Rshift;
    d->gShift = f->Gshift;
    d->bShift = f->Bshift;
    d->aShift = f->Ashift;
    d->rLoss = f->Rloss;
    d->gLoss = f->Gloss;
    d->bLoss = f->Bloss;
    d->aLoss = f->Aloss;
    d->locked = static_cast<int>(s->locked);
    d->w = s->w;
    d->h = s->h;
    d->alpha = f->alpha;
    d->pitch = s->pitch;
    d->clipX = s->clip_rect.x;
    d->clipY = s->clip_rect.y;
    d->clipW = s->clip_rect.w;
    d->clipH = s->clip_rect.h;
    d->pixels = s->pixels;
    d->sdlSurface = s;
}

DriverSurface* newDriverSurface(SDL_Surface* s) {
    auto* d = new DriverSurface;
    describe(d, s);
    d->refCount = s->refcount;
    return d;
}

// The screen's SDL surface is gone (SDL frees the substitute surface of a
// mode it can't show directly on every mode change, and all of them when
// video stops): the record keeps its holders but shows no pixels.
void detach(DriverSurface* d) {
    const int refCount = d->refCount;
    *d = DriverSurface{};
    d->refCount = refCount;
}

void forget(DriverSurface* d) {
    if (state.target == d) state.target = nullptr;
    if (state.texture == d) state.texture = nullptr;
    delete d;
}

DriverSurface* wrapOrNull(SDL_Surface* s) { return s ? newDriverSurface(s) : nullptr; }

SDL_Surface* targetSurface() {
    if (state.target) return state.target->sdlSurface;
    if (state.screen) return state.screen->sdlSurface;
    return nullptr;
}

void putEnv(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

// --- Surfaces (44-53) ---

DriverSurface* createSurface(int w, int h, int bpp, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (w < 0 || h < 0) return nullptr;
    return wrapOrNull(SDL_CreateRGBSurface(0, w, h, bpp, r, g, b, a));
}

DriverSurface* createSurfaceFrom(void* pixels, int w, int h, int bpp, int pitch, uint32_t r, uint32_t g, uint32_t b,
                                 uint32_t a) {
    if (!pixels || w < 0 || h < 0 || pitch < 0) return nullptr;
    return wrapOrNull(SDL_CreateRGBSurfaceFrom(pixels, w, h, bpp, pitch, r, g, b, a));
}

// Read whole, decoded into ARGB (PictureDecoder.h), then put in the screen's
// format. Anything refused there leaves no surface, like an undecodable file.
DriverSurface* loadImage(const wchar_t* path) {
    if (!path) return nullptr;
    VfsStreamPtr stream(vfsOpen(path));
    if (!stream) return nullptr;
    std::vector<unsigned char> bytes = vfsReadAll(stream.get());
    DecodedPicture picture = decodePicture(bytes.data(), bytes.size());
    if (!picture.surface) return nullptr;
    return newDriverSurface(inScreenFormat(std::move(picture.surface)).release());
}

int saveBMP(DriverSurface* surface, const wchar_t* path) {
    if (!surface || !surface->sdlSurface || !path) return 0;
    SDL_ClearError();  // SDL 1.2 reports the save's result through the error text
    SDL_RWops* file = SDL_RWFromFile(platform::toUtf8(path).c_str(), "wb");
    if (!file) return 0;
    return SDL_SaveBMP_RW(surface->sdlSurface, file, 1) == 0 ? 1 : 0;
}

void freeSurface(DriverSurface* surface) {
    if (!surface) return;
    SDL_Surface* s = surface->sdlSurface;
    if (!s) {
        // A detached screen record: only its holders are left.
        if (--surface->refCount <= 0) forget(surface);
        return;
    }
    if (surface->refCount > 1) {
        --surface->refCount;
        if (s->refcount - 1 < surface->refCount) return;
    }
    int sdlCount = s->refcount;
    SDL_FreeSurface(s);  // drops SDL's own count; never frees the video surface
    if (sdlCount <= 1) forget(surface);
}

int lockSurface(DriverSurface* surface) {
    if (!surface || !surface->sdlSurface) return 0;
    SDL_Surface* s = surface->sdlSurface;
    int result = SDL_LockSurface(s);
    surface->locked = static_cast<int>(s->locked);
    surface->pixels = s->pixels;
    return result == 0 ? 1 : 0;
}

int unlockSurface(DriverSurface* surface) {
    if (!surface || !surface->sdlSurface) return 0;
    SDL_UnlockSurface(surface->sdlSurface);
    surface->locked = static_cast<int>(surface->sdlSurface->locked);
    return surface->locked;
}

DriverSurface* transformed(DriverSurface* surface, double degrees, double zoomX, double zoomY, int smooth) {
    if (!surface || !surface->sdlSurface) return nullptr;
    SdlSurfacePtr copy = transformedCopy(surface->sdlSurface, degrees, zoomX, zoomY, smooth != 0);
    if (!copy) return nullptr;
    return newDriverSurface(inScreenFormat(std::move(copy)).release());
}

DriverSurface* rotateSurface(DriverSurface* surface, float degrees, int smooth) {
    return transformed(surface, degrees, 1.0, 1.0, smooth);
}

DriverSurface* zoomDriverSurface(DriverSurface* surface, float zoomX, float zoomY, int smooth) {
    return transformed(surface, 0.0, zoomX, zoomY, smooth);
}

DriverSurface* rotoZoomSurface(DriverSurface* surface, float degrees, float zoomX, float zoomY, int smooth) {
    return transformed(surface, degrees, zoomX, zoomY, smooth);
}

// --- Life cycle and display (0-13) ---

void setIconCallback(DriverIconCallback callback, void* param) {
    state.iconCallback = callback;
    state.iconParam = param;
}

void setModeCallback(DriverModeCallback callback, void* param) {
    state.modeCallback = callback;
    state.modeParam = param;
}

bool hasEnv(const char* name) {
    const char* value = getenv(name);
    return value && *value;
}

// SDL_WM_SetIcon's mask: one bit per pixel, rows of whole bytes, set where
// the picture is at least half opaque.
std::vector<Uint8> iconMask(SDL_Surface* icon) {
    const int rowBytes = (icon->w + 7) / 8;
    std::vector<Uint8> mask(static_cast<size_t>(rowBytes) * icon->h, 0);
    SDL_LockSurface(icon);
    const int bytes = icon->format->BytesPerPixel;
    for (int y = 0; y < icon->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(icon->pixels) + y * icon->pitch;
        for (int x = 0; x < icon->w; ++x) {
            Uint32 value = 0;
            std::memcpy(&value, row + x * bytes, std::min(bytes, 4));
            Uint8 r, g, b, a;
            SDL_GetRGBA(value, icon->format, &r, &g, &b, &a);
            if (a >= 128) mask[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<Uint8>(0x80 >> (x % 8));
        }
    }
    SDL_UnlockSurface(icon);
    return mask;
}

// The window's icon: the picture "gfx/icon<id>.png" of the file system. SDL
// takes it only before the first video mode. A missing picture keeps SDL's.
void applyIcon(int iconId) {
    if (iconId == 0) return;
    const std::wstring name = L"gfx/icon" + std::to_wstring(iconId) + L".png";
    DriverSurface* icon = nullptr;
    try {
        icon = loadImage(name.c_str());
    } catch (const Exception&) {
        return;  // not in the archive
    }
    if (!icon) return;
    std::vector<Uint8> mask = iconMask(icon->sdlSurface);
    SDL_WM_SetIcon(icon->sdlSurface, mask.data());
    freeSurface(icon);
}

bool init(const char*) {
    DriverIconInfo icon;
    if (state.iconCallback) state.iconCallback(state.iconParam, &icon);
    // SDL picks the video driver (X11, or the one the environment names);
    // only the window id means anything to it here.
    if (icon.window != 0) putEnv("SDL_WINDOWID", std::to_string(icon.window));
    SDL_ClearError();
    // Without an X display SDL would settle for a driver that draws text art
    // in the terminal; only a driver the environment names is taken instead.
    if (!hasEnv("DISPLAY") && !hasEnv("SDL_VIDEODRIVER")) {
        SDL_SetError("no X display (DISPLAY is not set) and no video driver named in SDL_VIDEODRIVER");
        return false;
    }
    // Our own signal handlers report crashes, so SDL's parachute stays off.
    // The driver runs its own timers: SDL's timer thread never sleeps long.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_NOPARACHUTE) < 0) return false;
    applyIcon(icon.iconId);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_Event pending;
    while (SDL_PollEvent(&pending)) {
    }
    SDL_EnableKeyRepeat(500, 30);
    SDL_EnableUNICODE(1);
    return true;
}

void releaseScreen() {
    DriverScreen* screen = state.screenRecord.get();
    // Whoever still holds the screen's record keeps it, detached from the
    // surface that stopping video frees.
    if (DriverSurface* record = screen->surface) {
        if (record->refCount > 1) {
            --record->refCount;
            detach(record);
        } else {
            forget(record);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (state.screen == screen) state.screen = nullptr;
    state.screenRecord.reset();
}

void quit() {
    if (state.screenRecord) releaseScreen();
    sdl::stopTimers();
    SDL_Quit();
    state.screen = nullptr;
    state.target = nullptr;
    state.texture = nullptr;
}

void destroyScreen(DriverScreen* screen) {
    if (screen && screen == state.screenRecord.get()) releaseScreen();
}

DriverScreen* setVideoMode(int w, int h, int bpp, int flags) {
    DriverModeInfo info;
    info.w = w;
    info.h = h;
    info.bitsPerPixel = bpp;
    if (state.modeCallback) {
        state.modeCallback(state.modeParam, &info);
        w = info.w;
        h = info.h;
        bpp = info.bitsPerPixel;
    }
    SDL_WM_SetCaption(info.caption.c_str(), info.caption.c_str());
    // SDL's X11 driver centres the window whenever the variable exists.
    if (info.centred)
        putEnv("SDL_VIDEO_CENTERED", "1");
    else
        unsetenv("SDL_VIDEO_CENTERED");
    if (state.screenRecord) return nullptr;

    SDL_Surface* surface = nullptr;
    if (flags & kVideoFullScreen)
        surface = SDL_SetVideoMode(w, h, bpp, SDL_FULLSCREEN);
    else if (flags == 0 || (flags & kVideoWindowed))
        surface = SDL_SetVideoMode(w, h, bpp, 0);
    if (!surface) return nullptr;

    auto screen = std::make_unique<DriverScreen>();
    screen->surface = newDriverSurface(surface);
    screen->sdlSurface = surface;
    if (!state.target) state.target = screen->surface;
    screen->w = w;
    screen->h = h;
    screen->bitsPerPixel = bpp;
    screen->flags = flags;
    screen->window = sdl::windowHandle();
    state.screenRecord = std::move(screen);
    state.screen = state.screenRecord.get();
    return state.screen;
}

int changeVideoMode(DriverScreen* screen, int mode) {
    if (!screen || (mode != kVideoFullScreen && mode != kVideoWindowed)) return 0;
    // The mode open now, to come back to when the switch fails.
    int previousW = screen->sdlSurface ? screen->sdlSurface->w : screen->w;
    int previousH = screen->sdlSurface ? screen->sdlSurface->h : screen->h;
    int previousBpp = screen->sdlSurface ? screen->sdlSurface->format->BitsPerPixel : screen->bitsPerPixel;
    Uint32 previousFlags = (screen->flags & kVideoFullScreen) ? SDL_FULLSCREEN : 0;

    // The screen keeps one record through the switch, so whoever holds it
    // (the screen texture) follows the new surface and never keeps the old.
    if (screen->surface) detach(screen->surface);
    screen->sdlSurface = nullptr;

    SDL_Surface* surface = SDL_SetVideoMode(screen->w, screen->h, screen->bitsPerPixel,
                                            mode == kVideoFullScreen ? SDL_FULLSCREEN : 0);
    bool switched = surface != nullptr;
    // A failed switch keeps a working screen: the previous mode opens again.
    if (!switched) surface = SDL_SetVideoMode(previousW, previousH, previousBpp, previousFlags);
    if (!surface) return 0;
    if (screen->surface)
        describe(screen->surface, surface);
    else
        screen->surface = newDriverSurface(surface);
    screen->sdlSurface = surface;
    if (!state.target) state.target = screen->surface;
    screen->w = surface->w;
    screen->h = surface->h;
    screen->bitsPerPixel = surface->format->BitsPerPixel;
    screen->window = sdl::windowHandle();
    if (!switched) return 0;
    screen->flags = mode;
    return 1;
}

void setScreen(DriverScreen* screen) { state.screen = screen; }
DriverScreen* getScreen() { return state.screen; }
DriverWindowHandle getWindowHandle(DriverScreen* screen) { return screen ? screen->window : 0; }

void flip(DriverScreen* screen) {
    if (screen && screen->sdlSurface) SDL_Flip(screen->sdlSurface);
}

void updateRect(DriverScreen* screen, int x, int y, int w, int h) {
    if (screen && screen->sdlSurface) SDL_UpdateRect(screen->sdlSurface, x, y, u16(w), u16(h));
}

void updateRects(DriverScreen* screen, const Rect* rects, int count) {
    if (!screen || !screen->sdlSurface || !rects || count <= 0) return;
    // One request for the whole list, each rectangle cut to the screen.
    const Rect whole{0, 0, screen->sdlSurface->w, screen->sdlSurface->h};
    std::vector<SDL_Rect> parts;
    parts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Rect r = rects[i].intersection(whole);
        if (!r.isEmpty()) parts.push_back(SDL_Rect{s16(r.x), s16(r.y), u16(r.w), u16(r.h)});
    }
    if (!parts.empty()) SDL_UpdateRects(screen->sdlSurface, static_cast<int>(parts.size()), parts.data());
}

// The initial visibility is a setting of the Windows build; SDL's X11 driver
// always maps its window.
void showWindow(DriverScreen*, int) {}

// --- Render state and drawing (14-28) ---

DriverSurface* setTarget(DriverSurface* surface) {
    DriverSurface* previous = state.target;
    state.target = surface;
    return previous;
}

DriverSurface* getTarget() { return state.target; }
void setFillColor(uint32_t colour) { state.fillColour = colour; }

void clearTarget() {
    if (SDL_Surface* target = targetSurface()) SDL_FillRect(target, &target->clip_rect, state.fillColour);
}

void setClip(float x, float y, float w, float h) {
    SDL_Surface* target = targetSurface();
    if (!target) return;
    int ix = roundCoord(x), iy = roundCoord(y), iw = roundCoord(w), ih = roundCoord(h);
    // A clip that starts left of or above the surface is cut there, never widened.
    if (ix < 0) {
        iw += ix;
        ix = 0;
    }
    if (iy < 0) {
        ih += iy;
        iy = 0;
    }
    iw = std::clamp(iw, 0, std::max(0, target->w - ix));
    ih = std::clamp(ih, 0, std::max(0, target->h - iy));
    state.clip[0] = static_cast<float>(ix);
    state.clip[1] = static_cast<float>(iy);
    state.clip[2] = static_cast<float>(iw);
    state.clip[3] = static_cast<float>(ih);
    SDL_Rect rect = {s16(ix), s16(iy), u16(iw), u16(ih)};
    SDL_SetClipRect(target, &rect);
    if (state.target && state.target->sdlSurface == target) {
        state.target->clipX = state.clip[0];
        state.target->clipY = state.clip[1];
        state.target->clipW = state.clip[2];
        state.target->clipH = state.clip[3];
    }
}

void getClip(float out[4]) {
    if (out) std::copy(state.clip, state.clip + 4, out);
}

struct Colour {
    Uint8 r, g, b, a;
};
Colour unpack(uint32_t c) {
    return {static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
            static_cast<Uint8>(c)};
}

// One textured copy. Under the blend flag the source's per-surface alpha
// applies; where SDL would drop it (an image with its own alpha, an RGBA
// target) the driver blends itself.
void copyRect(SDL_Surface* src, SDL_Rect sourceRect, SDL_Surface* dst, int x, int y, bool blend, uint8_t alpha) {
    if (blend) {
        if (needsOwnBlend(src, dst, alpha)) {
            blendSurface(src, sourceRect, dst, x, y, alpha);
            return;
        }
        // An opaque picture at full alpha is a plain copy.
        if (!src->format->Amask && alpha == SDL_ALPHA_OPAQUE) {
            if (src->flags & SDL_SRCALPHA) SDL_SetAlpha(src, 0, SDL_ALPHA_OPAQUE);
        } else if (!(src->flags & SDL_SRCALPHA) || src->format->alpha != alpha) {
            SDL_SetAlpha(src, SDL_SRCALPHA, alpha);
        }
    }
    SDL_Rect destination = {s16(x), s16(y), 0, 0};
    SDL_BlitSurface(src, &sourceRect, dst, &destination);
}

void drawTexturedRect(SDL_Surface* target, const DriverPrimitive& p) {
    if (state.drawFlags & kDrawCopyFill) return;
    SDL_Surface* src = state.texture->sdlSurface;
    if (!src) return;
    const DriverVertex& a = p.v[0];
    const DriverVertex& b = p.v[1];
    int u = roundCoord(a.u), v = roundCoord(a.v);
    int sw = roundCoord(b.u - a.u), sh = roundCoord(b.v - a.v);
    if (sw <= 0 || sh <= 0) return;
    int x = roundCoord(a.x), y = roundCoord(a.y);
    bool blend = (state.drawFlags & kDrawBlendAlpha) != 0;
    uint8_t alpha = state.texture->alpha;
    if (state.drawFlags & kDrawNoScaling) {
        if (src == target) return;
        copyRect(src, {s16(u), s16(v), u16(sw), u16(sh)}, target, x, y, blend, alpha);
        return;
    }
    // Scaled: the source rectangle fills the rectangle between the two corners.
    int dw = roundCoord(b.x) - x, dh = roundCoord(b.y) - y;
    if (dw <= 0 || dh <= 0) return;
    double zoomX = static_cast<double>(dw) / sw, zoomY = static_cast<double>(dh) / sh;
    SdlSurfacePtr zoomed = transformedCopy(src, 0.0, zoomX, zoomY, true);
    if (!zoomed) return;
    SDL_Rect sourceRect = {s16(static_cast<int>(std::lround(u * zoomX))), s16(static_cast<int>(std::lround(v * zoomY))),
                           u16(dw), u16(dh)};
    copyRect(zoomed.get(), sourceRect, target, x, y, blend, alpha);
}

void drawRect(SDL_Surface* target, const DriverPrimitive& p) {
    if ((state.drawFlags & kDrawTextured) && state.texture) {
        drawTexturedRect(target, p);
        return;
    }
    int x0 = roundCoord(p.v[0].x), y0 = roundCoord(p.v[0].y);
    int x1 = roundCoord(p.v[1].x), y1 = roundCoord(p.v[1].y);
    if (state.drawFlags & kDrawCopyFill) {
        // The far corner is exclusive; the colour is a raw pixel value.
        if (x1 <= x0 || y1 <= y0) return;
        SDL_Rect rect = {s16(x0), s16(y0), u16(x1 - x0), u16(y1 - y0)};
        SDL_FillRect(target, &rect, p.v[0].colour);
    } else if (state.drawFlags & kDrawBlendFill) {
        // Both corners inclusive, blended by the colour's alpha.
        Colour c = unpack(p.v[0].colour);
        boxRGBA(target, s16(x0), s16(y0), s16(x1), s16(y1), c.r, c.g, c.b, c.a);
    }
}

void drawPrimitive(const DriverPrimitive* p) {
    SDL_Surface* target = targetSurface();
    if (!p || !target) return;
    Sint16 x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = s16(roundCoord(p->v[i].x));
        y[i] = s16(roundCoord(p->v[i].y));
    }
    Colour c = unpack(p->v[0].colour);
    bool outlines = (state.drawFlags & kDrawCopyFill) && !(state.drawFlags & kDrawTextured);
    switch (p->kind) {
    case kPrimitivePoint: pixelRGBA(target, x[0], y[0], c.r, c.g, c.b, c.a); break;
    case kPrimitiveLine: lineRGBA(target, x[0], y[0], x[1], y[1], c.r, c.g, c.b, c.a); break;
    case kPrimitiveTriangle:
        if (outlines) trigonRGBA(target, x[0], y[0], x[1], y[1], x[2], y[2], c.r, c.g, c.b, c.a);
        break;
    case kPrimitiveRectangle: drawRect(target, *p); break;
    case kPrimitivePolygon:
        if (outlines) polygonRGBA(target, x, y, 4, c.r, c.g, c.b, c.a);
        break;
    default: break;
    }
}

void drawPrimitives(const DriverPrimitive* const* primitives, int count) {
    if (!primitives) return;
    for (int i = 0; i < count; ++i)
        if (primitives[i]) drawPrimitive(primitives[i]);
}

void setDrawFlags(uint32_t bits) { state.drawFlags |= bits; }
void clearDrawFlags(uint32_t bits) { state.drawFlags &= ~bits; }

void setStateValues(int a, int b) {
    state.stateValues[0] = a;
    state.stateValues[1] = b;
}

void setStatePointer(void* pointer) { state.statePointer = pointer; }
void reserved() {}
void setTexture(DriverSurface* surface) { state.texture = surface; }

DisplayDriver makeSdlTable() {
    DisplayDriver t = describedDriverTable("tzSDL", "Simple DirectMedia Layer (SDL) driver for Lum Game Framework");
    t.init = init;
    t.quit = quit;
    t.setVideoMode = setVideoMode;
    t.destroyScreen = destroyScreen;
    t.changeVideoMode = changeVideoMode;
    t.setScreen = setScreen;
    t.getScreen = getScreen;
    t.updateRect = updateRect;
    t.updateRects = updateRects;
    t.flip = flip;
    t.showWindow = showWindow;
    t.setIconCallback = setIconCallback;
    t.setModeCallback = setModeCallback;
    t.getWindowHandle = getWindowHandle;
    t.setTarget = setTarget;
    t.getTarget = getTarget;
    t.setFillColor = setFillColor;
    t.clearTarget = clearTarget;
    t.setClip = setClip;
    t.getClip = getClip;
    t.drawPrimitive = drawPrimitive;
    t.drawPrimitives = drawPrimitives;
    t.setDrawFlags = setDrawFlags;
    t.clearDrawFlags = clearDrawFlags;
    t.setStateValues = setStateValues;
    t.setStatePointer = setStatePointer;
    t.reserved26 = reserved;
    t.reserved27 = reserved;
    t.setTexture = setTexture;
    t.createSurface = createSurface;
    t.createSurfaceFrom = createSurfaceFrom;
    t.loadImage = loadImage;
    t.saveBMP = saveBMP;
    t.freeSurface = freeSurface;
    t.lockSurface = lockSurface;
    t.unlockSurface = unlockSurface;
    t.rotateSurface = rotateSurface;
    t.zoomSurface = zoomDriverSurface;
    t.rotoZoomSurface = rotoZoomSurface;
    sdl::fillEventSlots(t);
    return t;
}

}  // namespace

std::string displayError() {
    const char* text = SDL_GetError();
    return text ? text : "";
}

void clearDisplayError() { SDL_ClearError(); }

const DisplayDriver& sdlDisplayDriver() {
    static const DisplayDriver table = makeSdlTable();
    return table;
}

}  // namespace lum
