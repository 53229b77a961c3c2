/*
 * Draws a picture object's black copy and carries a found object from the picture onto it.
 * startFoundAnimation notes the object's place, moves it into the game and sets the first state;
 * update then steps it through pulse, flight and fade until arrive marks the copy done, sends the
 * object home and tells the game. The target is read from the partner anew at each step, so the
 * object follows a copy that moves meanwhile. A picture object needs setPartner and setGame before
 * its animation starts, as the constructor here links the copy to its source and not the reverse.
 */
#include "minigames/silhouette/kaSilhouetteGameObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "driver/DisplayDriver.h"
#include "minigames/picture/kaImageFrame.h"
#include "minigames/silhouette/kaSilhouetteGame.h"
#include "render/xuiTexture.h"
#include "tree/xuiContainer.h"

namespace lum {
namespace {

// Black wherever the source is not fully transparent, with its alpha.
DriverSurface* blackSurfaceOf(const xuiTexture* texture) {
    DriverSurface* s = texture != nullptr ? texture->getSurface() : nullptr;
    // The loop below moves four bytes per pixel, so other depths are turned down, as are empty
    // surfaces.
    if (s == nullptr || s->pixels == nullptr || s->bitsPerPixel != 32 || s->w <= 0 || s->h <= 0) return nullptr;
    // The new surface takes the source's masks, so alpha bits can be copied in place without
    // shifting.
    DriverSurface* out = driverCall(&DisplayDriver::createSurface, s->w, s->h, s->bitsPerPixel, s->rMask, s->gMask,
                                    s->bMask, s->aMask);
    if (out == nullptr) return nullptr;
    driverCall(&DisplayDriver::lockSurface, s);
    driverCall(&DisplayDriver::lockSurface, out);
    if (out->pixels != nullptr) {
        for (int y = 0; y < s->h; ++y) {
            // Each surface is stepped by its own pitch, since rows may be padded differently.
            const auto* from = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            auto* to = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
            for (int x = 0; x < s->w; ++x) {
                uint32_t pixel;
                std::memcpy(&pixel, from + x * 4, 4);
                // Keeps the alpha bits and zeroes the colour: with an alpha mask of 0xFF000000,
                // 0x80FF2010 becomes 0x80000000.
                const uint32_t black = pixel & s->aMask;
                std::memcpy(to + x * 4, &black, 4);
            }
        }
    }
    driverCall(&DisplayDriver::unlockSurface, out);
    driverCall(&DisplayDriver::unlockSurface, s);
    return out;
}

}  // namespace

kaSilhouetteGameObject::kaSilhouetteGameObject(kaSilhouetteGameObject& source)
    : xuiImage(source), partner_(&source), black_(std::make_unique<xuiTexture>(blackSurfaceOf(source.getTexture()))) {
    setTexture(black_.get());
    // The copy's transformed image is rebuilt from its own texture.
    setAngle(getAngle());
}

kaSilhouetteGameObject::~kaSilhouetteGameObject() {
    // The texture goes before the image that draws it.
    if (black_ != nullptr) setTexture(nullptr);
}

void kaSilhouetteGameObject::setScaleValue(float scale) {
    scale_ = scale;
    setScale(scale, scale);
    setAngle(getAngle());
}

Point kaSilhouetteGameObject::copyPosition() const {
    // Without a partner the object flies to its own start and fades there.
    if (partner_ == nullptr) return start_;
    const Rect r = partner_->getRect(true);
    return Point{r.x, r.y};
}

void kaSilhouetteGameObject::startFoundAnimation() {
    elapsed_ = 0.0f;
    duration_ = kPulseSeconds;
    found_ = true;
    scale_ = 1.0f;
    scaleFrom_ = 1.0f;
    state_ = kGrowing;
    pulse_.start(duration_);
    // The screen place is read before the change of parent, and moveToScreen restores it
    // afterwards, so the object doesn't jump.
    const Rect r = getRect(true);
    start_ = Point{r.x, r.y};
    homeParent_ = dynamic_cast<xuiContainer*>(getParent());
    if (homeParent_ == nullptr || game_ == nullptr) return;
    // The index has to be read while the object is still a child; returnHome uses it to put the
    // object back in the same slot.
    homeIndex_ = homeParent_->indexOf(this);
    game_->addChild(takeFromParent(this));
    moveToScreen(*this, start_.x, start_.y, r.w, r.h);
}

void kaSilhouetteGameObject::returnHome() {
    // A second call does nothing, because the first leaves the object idle and not found.
    if (state_ == kIdle && !found_) return;
    returnToParent(*this, homeParent_, homeIndex_, game_);
    setAlpha(1.0f);
    setFadeTarget(1.0f);
    setFadeDuration(0.0f);
    setScaleValue(1.0f);
    moveToScreen(*this, start_.x, start_.y, imageFrameWidth(*this), imageFrameHeight(*this));
    hide();
    state_ = kIdle;
    found_ = false;
}

void kaSilhouetteGameObject::update(float dt) {
    xuiImage::update(dt);
    if (!found_ || state_ == kIdle) return;
    elapsed_ += dt;
    if (state_ == kGrowing || state_ == kShrinking) {
        const bool over = pulse_.advance();
        state_ = pulse_.getState();
        kaPicturePulse::apply(*this, pulse_.getScale(), start_.x, start_.y);
        scale_ = pulse_.getScale();
        if (over) {
            state_ = kFlying;
            elapsed_ = 0.0f;
            scale_ = scaleFrom_ = 1.0f;
            // duration_ still holds kPulseSeconds here, so the flight lasts 0.4 seconds as well.
            scaleTo_ = partner_ != nullptr ? partner_->getScaleValue() : 1.0f;
        }
        return;
    }
    if (state_ == kFlying) return fly();
    // Lasts one update: it sets up the fade, which then runs in xuiImage::update at the top of
    // later calls.
    if (state_ == kStartFading) {
        setFadeTarget(0.0f);
        setFadeDuration(duration_);
        setFadeElapsed(0.0f);
        setFadeDelay(0.0f);
        const Point p = copyPosition();
        moveToScreen(*this, p.x, p.y, getImageWidth(), getImageHeight());
        state_ = kFading;
        return;
    }
    if (state_ == kFading) {
        const Point p = copyPosition();
        moveToScreen(*this, p.x, p.y, getImageWidth(), getImageHeight());
        if (getAlpha() <= 0.0f) arrive();
    }
}

void kaSilhouetteGameObject::fly() {
    // For 0.1 of 0.4 seconds t is 0.25: with a target scale of 0.5 the object is drawn at 0.875,
    // and going from x 100 to 300 it stands at 150.
    const float t = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    const Point target = copyPosition();
    setScaleValue(std::clamp(scaleFrom_ + t * (scaleTo_ - scaleFrom_), 0.0f, 1.0f));
    moveToScreen(*this, static_cast<int>(start_.x + t * (target.x - start_.x)),
                 static_cast<int>(start_.y + t * (target.y - start_.y)), getImageWidth(), getImageHeight());
    if (elapsed_ < duration_) return;
    if (game_ != nullptr) game_->playSuccessAnimation(getRect(true), kArrivalFrameSeconds);
    // From here duration_ is the length of the fade, which kStartFading reads on the next update.
    duration_ = kFadeSeconds;
    state_ = kStartFading;
    if (partner_ != nullptr) partner_->hide();
}

void kaSilhouetteGameObject::arrive() {
    kaSilhouetteGameObject* copy = partner_;
    kaSilhouetteGame* game = game_;
    if (copy != nullptr) {
        copy->hide();
        // The copy is marked done and the object is home before the game is told, so onObjectFound
        // sees the finished state.
        copy->done_ = true;
    }
    returnHome();
    if (game != nullptr && copy != nullptr) game->onObjectFound(copy);
}

}  // namespace lum
