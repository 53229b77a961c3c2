#pragma once
// Counts the driver's live surface records while it is installed, for tests
// that check a game frees every surface it made.
#include "driver/DisplayDriver.h"

namespace lum {

// Counts the driver's live surface records from its installation on: made
// by the driver's constructors, gone when the last reference is freed.
class SurfaceCounter {
public:
    SurfaceCounter() {
        selectDisplayDriverTable("tzSDL");
        DisplayDriver& driver = displayDriver();
        realCreate_ = driver.createSurface;
        realCreateFrom_ = driver.createSurfaceFrom;
        realFree_ = driver.freeSurface;
        realLoad_ = driver.loadImage;
        driver.loadImage = [](const wchar_t* path) { return counted(realLoad_(path)); };
        realZoom_ = driver.zoomSurface;
        realRotate_ = driver.rotateSurface;
        realRotoZoom_ = driver.rotoZoomSurface;
        driver.zoomSurface = [](DriverSurface* s, float x, float y, int smooth) {
            return counted(realZoom_(s, x, y, smooth));
        };
        driver.rotateSurface = [](DriverSurface* s, float degrees, int smooth) {
            return counted(realRotate_(s, degrees, smooth));
        };
        driver.rotoZoomSurface = [](DriverSurface* s, float degrees, float x, float y, int smooth) {
            return counted(realRotoZoom_(s, degrees, x, y, smooth));
        };
        driver.createSurface = [](int w, int h, int bpp, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
            return counted(realCreate_(w, h, bpp, r, g, b, a));
        };
        driver.createSurfaceFrom = [](void* pixels, int w, int h, int bpp, int pitch, uint32_t r, uint32_t g,
                                      uint32_t b, uint32_t a) {
            return counted(realCreateFrom_(pixels, w, h, bpp, pitch, r, g, b, a));
        };
        driver.freeSurface = [](DriverSurface* surface) {
            if (surface && surface->refCount == 1) --live_;
            realFree_(surface);
        };
    }
    ~SurfaceCounter() { selectDisplayDriverTable("tzSDL"); }
    static int live() { return live_; }

private:
    static DriverSurface* counted(DriverSurface* surface) {
        if (surface) ++live_;
        return surface;
    }
    static inline int live_ = 0;
    static inline decltype(DisplayDriver::createSurface) realCreate_ = nullptr;
    static inline decltype(DisplayDriver::createSurfaceFrom) realCreateFrom_ = nullptr;
    static inline decltype(DisplayDriver::freeSurface) realFree_ = nullptr;
    static inline decltype(DisplayDriver::loadImage) realLoad_ = nullptr;
    static inline decltype(DisplayDriver::zoomSurface) realZoom_ = nullptr;
    static inline decltype(DisplayDriver::rotateSurface) realRotate_ = nullptr;
    static inline decltype(DisplayDriver::rotoZoomSurface) realRotoZoom_ = nullptr;
};

}  // namespace lum
