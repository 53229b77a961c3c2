#pragma once
// Counts the display driver's live surfaces from its installation on: every
// surface one of the driver's constructors makes (created, over pixels,
// loaded, zoomed, rotated) less every one whose last reference goes back.
// Installed over the current table; the table is put back when it goes.
// One at a time per process (the driver is a process-wide table).
#include "driver/DisplayDriver.h"

namespace testing_support {

class LiveSurfaces {
public:
    LiveSurfaces() : saved_(lum::displayDriver()) {
        state() = State{saved_, 0};
        lum::DisplayDriver& t = lum::displayDriver();
        t.createSurface = [](int w, int h, int bpp, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
            return counted(state().real.createSurface(w, h, bpp, r, g, b, a));
        };
        t.createSurfaceFrom = [](void* p, int w, int h, int bpp, int pitch, uint32_t r, uint32_t g, uint32_t b,
                                 uint32_t a) {
            return counted(state().real.createSurfaceFrom(p, w, h, bpp, pitch, r, g, b, a));
        };
        t.loadImage = [](const wchar_t* path) { return counted(state().real.loadImage(path)); };
        t.zoomSurface = [](lum::DriverSurface* s, float x, float y, int smooth) {
            return counted(state().real.zoomSurface(s, x, y, smooth));
        };
        t.rotateSurface = [](lum::DriverSurface* s, float degrees, int smooth) {
            return counted(state().real.rotateSurface(s, degrees, smooth));
        };
        t.rotoZoomSurface = [](lum::DriverSurface* s, float degrees, float x, float y, int smooth) {
            return counted(state().real.rotoZoomSurface(s, degrees, x, y, smooth));
        };
        t.freeSurface = [](lum::DriverSurface* s) {
            if (s != nullptr && s->refCount <= 1) --state().live;
            state().real.freeSurface(s);
        };
    }
    ~LiveSurfaces() { lum::displayDriver() = saved_; }
    LiveSurfaces(const LiveSurfaces&) = delete;
    LiveSurfaces& operator=(const LiveSurfaces&) = delete;

    int live() const { return state().live; }

private:
    struct State {
        lum::DisplayDriver real;
        int live;
    };
    static State& state() {
        static State s{};
        return s;
    }
    static lum::DriverSurface* counted(lum::DriverSurface* s) {
        if (s != nullptr) ++state().live;
        return s;
    }
    lum::DisplayDriver saved_;
};

}  // namespace testing_support
