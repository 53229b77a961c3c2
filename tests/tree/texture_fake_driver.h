#pragma once
// A driver table for the tree tests: surfaces are plain ARGB buffers, and
// every call that matters to textures and the render context is recorded.
// Installed for the life of the fixture; the previous table comes back after.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver/DisplayDriver.h"

namespace lum {

struct FakeDraw {
    DriverPrimitive primitive;
    uint32_t flags = 0;  // draw flags at the call
    DriverSurface* target = nullptr;
    DriverSurface* texture = nullptr;
};

struct FakeClip {
    DriverSurface* target = nullptr;
    Rect clip;
};

class FakeDriver {
public:
    FakeDriver();
    ~FakeDriver();
    FakeDriver(const FakeDriver&) = delete;
    FakeDriver& operator=(const FakeDriver&) = delete;

    // A surface of any depth and masks, with zeroed pixels and refCount 1.
    DriverSurface* makeSurface(int w, int h, int bpp, uint32_t aMask, uint8_t aShift, uint8_t aLoss);
    int liveSurfaces() const;
    void setPixel32(DriverSurface* s, int x, int y, uint32_t value);

    std::vector<FakeDraw> draws;
    std::vector<FakeClip> clips;
    DriverSurface* target = nullptr;
    DriverSurface* texture = nullptr;
    uint32_t flags = 0;
    int freeCalls = 0;

private:
    struct Buffer {
        std::unique_ptr<DriverSurface> surface;
        std::vector<unsigned char> pixels;
    };
    friend struct FakeDriverCalls;
    std::vector<Buffer> buffers_;
    DisplayDriver saved_;
};

}  // namespace lum
