#pragma once
// Counts the driver surfaces alive while it is installed.
#include "driver/DisplayDriver.h"

namespace testing_support {

using lum::DisplayDriver;
using lum::displayDriver;
using lum::DriverSurface;

// Counts the driver surfaces alive: every surface the driver makes or loads, less
// every one whose last reference goes back. Installed over the current
// table for the life of the object.
class SurfaceCounter {
public:
    SurfaceCounter() : saved_(displayDriver()) {
        state() = State{saved_, 0};
        DisplayDriver& t = displayDriver();
        t.createSurface = [](int w, int h, int bpp, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
            return counted(state().real.createSurface(w, h, bpp, r, g, b, a));
        };
        t.createSurfaceFrom = [](void* p, int w, int h, int bpp, int pitch, uint32_t r, uint32_t g, uint32_t b,
                                 uint32_t a) {
            return counted(state().real.createSurfaceFrom(p, w, h, bpp, pitch, r, g, b, a));
        };
        t.loadImage = [](const wchar_t* path) { return counted(state().real.loadImage(path)); };
        t.zoomSurface = [](DriverSurface* s, float x, float y, int smooth) {
            return counted(state().real.zoomSurface(s, x, y, smooth));
        };
        t.rotateSurface = [](DriverSurface* s, float degrees, int smooth) {
            return counted(state().real.rotateSurface(s, degrees, smooth));
        };
        t.rotoZoomSurface = [](DriverSurface* s, float degrees, float x, float y, int smooth) {
            return counted(state().real.rotoZoomSurface(s, degrees, x, y, smooth));
        };
        t.freeSurface = [](DriverSurface* s) {
            if (s != nullptr && s->refCount <= 1) --state().live;
            state().real.freeSurface(s);
        };
    }
    ~SurfaceCounter() { displayDriver() = saved_; }
    SurfaceCounter(const SurfaceCounter&) = delete;
    SurfaceCounter& operator=(const SurfaceCounter&) = delete;

    int live() const { return state().live; }

private:
    struct State {
        DisplayDriver real;
        int live;
    };
    static State& state() {
        static State s{};
        return s;
    }
    static DriverSurface* counted(DriverSurface* s) {
        if (s != nullptr) ++state().live;
        return s;
    }
    DisplayDriver saved_;
};

}  // namespace testing_support
