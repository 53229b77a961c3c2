#include "render/RenderContext.h"

#include <algorithm>

#include "driver/DisplayDriver.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

DriverSurface* surfaceOf(const xuiTexture* texture) { return texture != nullptr ? texture->getSurface() : nullptr; }

DriverVertex vertex(int x, int y, uint32_t colour) {
    DriverVertex v;
    v.x = static_cast<float>(x);
    v.y = static_cast<float>(y);
    v.colour = colour;
    return v;
}

DriverPrimitive rectangle(DriverVertex first, DriverVertex second) {
    DriverPrimitive p;
    p.kind = kPrimitiveRectangle;
    p.v[0] = first;
    p.v[1] = second;
    return p;
}

uint32_t packColour(int r, int g, int b, int a) {
    auto byte = [](int c) { return static_cast<uint32_t>(c) & 0xFF; };
    return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | byte(a);
}

}  // namespace

RenderContext::RenderContext(xuiTexture* target)
    : clip_{0, 0, target != nullptr ? target->getWidth() : 0, target != nullptr ? target->getHeight() : 0},
      target_(target) {}

void RenderContext::applyClip() {
    // 1. Sizes never go negative; an empty clip draws nothing.
    clip_.w = std::max(0, clip_.w);
    clip_.h = std::max(0, clip_.h);
    clippedOut_ = clip_.w == 0 || clip_.h == 0;
    // 2. The driver clips on the target (a null target would be the screen).
    DriverSurface* surface = surfaceOf(target_);
    if (surface == nullptr) return;
    DriverSurface* previous = driverSetTarget(surface);
    driverCall(&DisplayDriver::setClip, static_cast<float>(originX_ + clip_.x), static_cast<float>(originY_ + clip_.y),
               static_cast<float>(clip_.w), static_cast<float>(clip_.h));
    driverSetTarget(previous);
}

void RenderContext::pushClip(const Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    int x = std::max(r.x, clip_.x);
    int right = std::min(r.x + r.w, clip_.x + clip_.w);
    int y = std::max(r.y, clip_.y);
    int bottom = std::min(r.y + r.h, clip_.y + clip_.h);
    clip_ = Rect{x, y, std::max(0, right - x), std::max(0, bottom - y)};
    applyClip();
}

void RenderContext::popClip() {
    if (clipStack_.empty()) return;
    clip_ = clipStack_.back();
    clipStack_.pop_back();
    // The driver still clips to whatever was pushed last; what follows draws under the restored clip.
    applyClip();
}

bool RenderContext::restoreOrigin() {
    if (originStack_.empty()) return false;
    originX_ = originStack_.back().x;
    originY_ = originStack_.back().y;
    originStack_.pop_back();
    return true;
}

void RenderContext::drawTexture(const Rect& source, xuiTexture* texture, int x, int y) {
    // 1. Something to draw, somewhere to draw it.
    DriverSurface* image = surfaceOf(texture);
    DriverSurface* surface = surfaceOf(target_);
    if (clippedOut_ || image == nullptr || surface == nullptr) return;
    // 2. Blend with the image's own alpha (the flag stays set).
    driverCall(&DisplayDriver::setDrawFlags, kDrawBlendAlpha);
    driverCall(&DisplayDriver::setTexture, image);
    DriverSurface* previous = driverSetTarget(surface);
    // 3. One textured rectangle at the source's own size.
    DriverVertex first = vertex(originX_ + x, originY_ + y, image->alpha);
    first.u = static_cast<float>(source.x);
    first.v = static_cast<float>(source.y);
    DriverVertex second = vertex(originX_ + x + source.w, originY_ + y + source.h, image->alpha);
    second.u = static_cast<float>(source.x + source.w);
    second.v = static_cast<float>(source.y + source.h);
    DriverPrimitive p = rectangle(first, second);
    driverCall(&DisplayDriver::drawPrimitive, &p);
    // 4. Leave the driver as found, without a texture.
    driverSetTarget(previous);
    driverCall(&DisplayDriver::setTexture, nullptr);
}

void RenderContext::fillRect(const Rect& r) {
    DriverSurface* surface = surfaceOf(target_);
    // An empty r has no inclusive corner: the driver would fill a stripe.
    if (clippedOut_ || surface == nullptr || r.isEmpty()) return;
    // The blended fill reads its far corner as inclusive.
    uint32_t colour = packColour(fillR_, fillG_, fillB_, fillA_);
    DriverPrimitive p = rectangle(vertex(originX_ + r.x, originY_ + r.y, colour),
                                  vertex(originX_ + r.x + r.w - 1, originY_ + r.y + r.h - 1, colour));
    DriverSurface* previous = driverSetTarget(surface);
    driverCall(&DisplayDriver::clearDrawFlags, kDrawTextured);
    driverCall(&DisplayDriver::setDrawFlags, kDrawBlendFill);
    driverCall(&DisplayDriver::drawPrimitive, &p);
    driverSetTarget(previous);
    driverCall(&DisplayDriver::clearDrawFlags, kDrawBlendFill);
    driverCall(&DisplayDriver::setDrawFlags, kDrawTextured);
}

void RenderContext::clearRect(const Rect& r, uint32_t colour) {
    // Not held back by the clip, but never aimed at the screen by default.
    DriverSurface* surface = surfaceOf(target_);
    if (surface == nullptr) return;
    // The copy fill reads its far corner as exclusive.
    DriverPrimitive p = rectangle(vertex(originX_ + r.x, originY_ + r.y, colour),
                                  vertex(originX_ + r.x + r.w, originY_ + r.y + r.h, colour));
    DriverSurface* previous = driverSetTarget(surface);
    driverCall(&DisplayDriver::setDrawFlags, kDrawCopyFill);
    driverCall(&DisplayDriver::drawPrimitive, &p);
    driverCall(&DisplayDriver::clearDrawFlags, kDrawCopyFill);
    driverSetTarget(previous);
}

}  // namespace lum
