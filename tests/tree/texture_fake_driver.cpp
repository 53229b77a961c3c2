/*
 * Replaces the display driver for a test with functions that forward to one live FakeDriver.
 * Setting a target, texture or flag changes the fake's state, and each clip or draw is stored with
 * the state in force at that moment. Surfaces live in buffers the fake owns and go away when their
 * reference count reaches zero. Only one fake may exist at a time, and it must outlive the
 * textures using it.
 */
#include "texture_fake_driver.h"

#include <cstring>

namespace lum {

namespace {
// The driver table holds plain function pointers with no object argument, so they find the fake
// through this.
FakeDriver* current = nullptr;
}

struct FakeDriverCalls {
    static DriverSurface* setTarget(DriverSurface* s) {
        // Handing back the old target lets a caller restore it after drawing.
        DriverSurface* previous = current->target;
        current->target = s;
        return previous;
    }
    static DriverSurface* getTarget() { return current->target; }
    static void setClip(float x, float y, float w, float h) {
        current->clips.push_back({current->target, Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                                                        static_cast<int>(h)}});
    }
    static void drawPrimitive(const DriverPrimitive* p) {
        // Copies the primitive, so the record stays valid after the caller's own is gone.
        current->draws.push_back({*p, current->flags, current->target, current->texture});
    }
    static void setDrawFlags(uint32_t bits) { current->flags |= bits; }
    static void clearDrawFlags(uint32_t bits) { current->flags &= ~bits; }
    static void setTexture(DriverSurface* s) { current->texture = s; }
    static DriverSurface* createSurface(int w, int h, int bpp, uint32_t, uint32_t, uint32_t, uint32_t aMask) {
        return current->makeSurface(w, h, bpp, aMask, aMask != 0 ? 24 : 0, aMask != 0 ? 0 : 8);
    }
    static DriverSurface* loadImage(const wchar_t*) { return nullptr; }
    static void freeSurface(DriverSurface* s) {
        // Counts every call, even one with a null surface.
        ++current->freeCalls;
        if (s != nullptr && --s->refCount <= 0) {
            for (auto& b : current->buffers_) {
                // Frees the surface but keeps the entry, which liveSurfaces then skips.
                if (b.surface.get() == s) b.surface.reset();
            }
        }
    }
};

// Saves the old table before the body overwrites it.
FakeDriver::FakeDriver() : saved_(displayDriver()) {
    current = this;
    DisplayDriver table{};
    table.name = "fake";
    table.setTarget = FakeDriverCalls::setTarget;
    table.getTarget = FakeDriverCalls::getTarget;
    table.setClip = FakeDriverCalls::setClip;
    table.drawPrimitive = FakeDriverCalls::drawPrimitive;
    table.setDrawFlags = FakeDriverCalls::setDrawFlags;
    table.clearDrawFlags = FakeDriverCalls::clearDrawFlags;
    table.setTexture = FakeDriverCalls::setTexture;
    table.createSurface = FakeDriverCalls::createSurface;
    table.loadImage = FakeDriverCalls::loadImage;
    table.freeSurface = FakeDriverCalls::freeSurface;
    displayDriver() = table;
}

FakeDriver::~FakeDriver() {
    displayDriver() = saved_;
    current = nullptr;
}

DriverSurface* FakeDriver::makeSurface(int w, int h, int bpp, uint32_t aMask, uint8_t aShift, uint8_t aLoss) {
    Buffer b;
    b.surface = std::make_unique<DriverSurface>();
    DriverSurface* s = b.surface.get();
    s->w = w;
    s->h = h;
    s->bitsPerPixel = bpp;
    // Bytes per row without padding: 3 pixels of 24 bits take 9.
    s->pitch = w * bpp / 8;
    s->aMask = aMask;
    s->aShift = aShift;
    s->aLoss = aLoss;
    b.pixels.assign(static_cast<size_t>(s->pitch) * static_cast<size_t>(h > 0 ? h : 0), 0);
    s->pixels = b.pixels.data();
    // Moving the buffer keeps both heap addresses, so the pointers taken above stay valid, also
    // when the vector grows.
    buffers_.push_back(std::move(b));
    return s;
}

int FakeDriver::liveSurfaces() const {
    int n = 0;
    for (const auto& b : buffers_) n += b.surface ? 1 : 0;
    return n;
}

void FakeDriver::setPixel32(DriverSurface* s, int x, int y, uint32_t value) {
    // The caller must stay inside a 32-bit surface; x and y aren't checked.
    std::memcpy(static_cast<unsigned char*>(s->pixels) + y * s->pitch + x * 4, &value, 4);
}

}  // namespace lum
