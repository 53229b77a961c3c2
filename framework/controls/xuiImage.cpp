#include "controls/xuiImage.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "driver/DisplayDriver.h"
#include "base/Exception.h"
#include "render/RenderContext.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

// A frame time far below the frame rate would step without end (or, once
// the elapsed time no longer shrinks in float, for ever); later steps of
// such an update are dropped.
constexpr int kMaxStepsPerUpdate = 1000;

DriverSurface* surfaceOf(const xuiTexture* texture) { return texture != nullptr ? texture->getSurface() : nullptr; }

}  // namespace

xuiImage::xuiImage(int type) : xuiControl(type) {}

xuiImage::xuiImage(const xuiImage& other)
    : xuiControl(other),
      texture_(other.texture_),
      offsetX_(other.offsetX_),
      offsetY_(other.offsetY_),
      alpha_(other.alpha_),
      fadeTarget_(other.fadeTarget_),
      fadeDuration_(other.fadeDuration_),
      fadeElapsed_(other.fadeElapsed_),
      fadeDelay_(other.fadeDelay_),
      frameW_(other.frameW_),
      frameH_(other.frameH_),
      frameCount_(other.frameCount_),
      frameTime_(other.frameTime_),
      frameElapsed_(0.0f),
      angle_(other.angle_),
      scaleX_(other.scaleX_),
      scaleY_(other.scaleY_),
      reverse_(other.reverse_),
      playType_(other.playType_),
      playCount_(other.playCount_),
      currentFrame_(other.currentFrame_) {
    if (other.transformed_) rebuildTransformedCopy();
}

xuiImage::~xuiImage() = default;

void xuiImage::setTexture(xuiTexture* texture) {
    texture_ = texture;
    recountFrames();
    invalidate();
}

void xuiImage::setSourceOffset(int x, int y) {
    offsetX_ = x;
    offsetY_ = y;
    invalidate();
}

void xuiImage::setFrameSize(int w, int h) {
    frameW_ = w;
    frameH_ = h;
    recountFrames();
    invalidate();
}

int xuiImage::getFrameCount() {
    recountFrames();
    return frameCount_;
}

void xuiImage::recountFrames() {
    // 1. No texture, no frames.
    frameCount_ = 0;
    if (texture_ == nullptr) return;
    // 2. No frame size: the whole texture is one frame.
    if (frameW_ <= 0 || frameH_ <= 0) {
        frameW_ = texture_->getWidth();
        frameH_ = texture_->getHeight();
    }
    if (frameW_ <= 0 || frameH_ <= 0) return;
    // 3. Whole frames after the source offset (none when it lies outside).
    int columns = std::max(0, (texture_->getWidth() - offsetX_) / frameW_);
    int rows = std::max(0, (texture_->getHeight() - offsetY_) / frameH_);
    frameCount_ = rows * columns;
}

void xuiImage::setAlpha(float alpha) {
    if (alpha != alpha_) invalidate();
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    writeSurfaceAlpha();
}

void xuiImage::writeSurfaceAlpha() {
    auto value = static_cast<uint8_t>(std::clamp(static_cast<int>(alpha_ * 255.0f), 0, 255));
    if (DriverSurface* surface = surfaceOf(texture_)) surface->alpha = value;
    if (DriverSurface* surface = surfaceOf(transformed_.get())) surface->alpha = value;
}

void xuiImage::setAngle(float degrees) {
    angle_ = degrees;
    rebuildTransformedCopy();
}

void xuiImage::rebuildTransformedCopy() {
    // 1. The old copy goes.
    transformed_.reset();
    // 2. Only a real image can be transformed.
    DriverSurface* surface = surfaceOf(texture_);
    if (surface == nullptr) return;
    // 3. The driver's operation for what is asked; angle 0 with both scales
    // 1 gives an unchanged copy, which the hit test then uses.
    DriverSurface* copy;
    bool scaled = scaleX_ != 1.0f || scaleY_ != 1.0f;
    if (angle_ != 0.0f && scaled) {
        copy = driverRotoZoomSurface(surface, angle_, scaleX_, scaleY_);
    } else if (angle_ != 0.0f) {
        copy = driverRotateSurface(surface, angle_);
    } else {
        copy = driverZoomSurface(surface, scaleX_, scaleY_);
    }
    // 4. Owned here; a missing driver operation leaves it without a surface.
    // The copy is drawn at the image's alpha like the texture.
    transformed_ = std::make_unique<xuiTexture>(copy);
    writeSurfaceAlpha();
}

int xuiImage::getImageWidth() const {
    return transformed_ ? transformed_->getWidth() : (texture_ != nullptr ? texture_->getWidth() : 0);
}

int xuiImage::getImageHeight() const {
    return transformed_ ? transformed_->getHeight() : (texture_ != nullptr ? texture_->getHeight() : 0);
}

bool xuiImage::hitTest(int x, int y, bool absolute) {
    // 1-2. Inside the rectangle.
    Rect r = getRect(absolute);
    if (!r.contains(x, y)) return false;
    // 3-4. Over a pixel that isn't fully transparent.
    const xuiTexture* picture = transformed_ ? transformed_.get() : texture_;
    if (picture == nullptr) return false;
    return picture->getPixelAlpha(x - r.x, y - r.y) != 0;
}

void xuiImage::countOnePlay() {
    if (playCount_ == kPlayForever) return;
    const int before = playCount_;
    if (before > INT_MIN) playCount_ = before - 1;  // a count read as the int limit stays there
    if (before <= 1) playType_ = kPlayStopped;
}

void xuiImage::nextFrame() {
    if (playType_ == kPlayStopped) return;
    // A still picture that plays for ever has nothing to step; one that
    // plays to an end still gets there, as a single frame.
    if (frameCount_ < 2 && !playsToAnEnd()) return;
    const int last = std::max(1, frameCount_) - 1;
    // 1. One frame on.
    currentFrame_ += reverse_ ? -1 : 1;
    const bool pastLast = currentFrame_ > last;
    const bool beforeFirst = currentFrame_ < 0;
    if (pastLast || beforeFirst) {
        switch (playType_) {
        case kPlayRepeat:
            // 3. Every wrap is the end of a cycle.
            onAnimationEnd();
            currentFrame_ = pastLast ? 0 : last;
            countOnePlay();
            break;
        case kPlayBounce:
            // 4. Turn round on the end frame; the end only when it stops.
            currentFrame_ = pastLast ? last : 0;
            reverse_ = pastLast;
            countOnePlay();
            if (playType_ == kPlayStopped) onAnimationEnd();
            break;
        case kPlaySingleShot:
            // 5. Stays on the frame it ran into.
            onAnimationEnd();
            currentFrame_ = reverse_ ? 0 : last;
            playType_ = kPlayStopped;
            break;
        default: break;
        }
    }
    // 6. The new frame is drawn.
    invalidate();
}

void xuiImage::updateFade(float dt) {
    if (fadeDuration_ <= 0.0f) return;
    // The delay runs out first; the fade then covers elapsed / duration of
    // the remaining distance each update and ends exactly on the target.
    fadeDelay_ -= dt;
    if (fadeDelay_ > 0.0f) return;
    fadeDelay_ = 0.0f;
    fadeElapsed_ += dt;
    float alpha;
    if (fadeElapsed_ >= fadeDuration_) {
        fadeDuration_ = 0.0f;
        fadeElapsed_ = 0.0f;
        alpha = fadeTarget_;
    } else {
        alpha = alpha_ + (fadeElapsed_ / fadeDuration_) * (fadeTarget_ - alpha_);
    }
    setAlpha(alpha);
}

void xuiImage::updateFrames(float dt) {
    if (frameTime_ <= 0.0f) {
        // No frame time: an animation that has an end takes one step per
        // update, so whoever waits for its end is not left waiting.
        if (playType_ != kPlayStopped && playsToAnEnd()) nextFrame();
        return;
    }
    if (frameCount_ <= 0 && !playsToAnEnd()) return;
    frameElapsed_ += dt;
    int steps = 0;
    while (frameElapsed_ >= frameTime_ && steps < kMaxStepsPerUpdate) {
        frameElapsed_ -= frameTime_;
        nextFrame();
        ++steps;
    }
    if (frameElapsed_ >= frameTime_) frameElapsed_ = std::fmod(frameElapsed_, frameTime_);
}

void xuiImage::update(float dt) {
    updateFade(dt);
    updateFrames(dt);
}

void xuiImage::render(RenderContext& ctx) {
    // 1. Something to draw.
    if (texture_ == nullptr || frameW_ < 1 || frameH_ < 1) return;
    // 2. A texture without a surface (a picture that didn't load) is simply
    // not drawn; a real one narrower than a frame is a content fault.
    if (texture_->getSurface() == nullptr) return;
    const int perRow = texture_->getWidth() / frameW_;
    if (perRow < 1) throw Exception("xuiImage", 518, "bad texture width");
    // 3-4. The current frame's place in the grid.
    Rect r = getRect(false);
    const int column = currentFrame_ % perRow;
    const int row = currentFrame_ / perRow;
    Rect source{column * frameW_ + offsetX_, offsetY_ + row * frameH_, frameW_ - offsetX_, frameH_};
    // 5. A transformed image draws its copy whole, or nothing without one.
    xuiTexture* picture = texture_;
    if (isTransformed()) {
        if (!transformed_) return;
        picture = transformed_.get();
        source.w = picture->getWidth();
        source.h = picture->getHeight();
    }
    // 6. From the rectangle's top-left corner (a copy is not centred).
    ctx.drawTexture(source, picture, r.x + offsetX_, r.y + offsetY_);
}

}  // namespace lum
