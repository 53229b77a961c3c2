/*
 * Drives one object through its states: a press on a clickable object takes it in hand, mouse
 * motion carries it, and a second press either places it or sends it flying back. The owner hears
 * of the pick-up at once, but of a placing or return only from update, after the fade or flight
 * has ended. Events and positions use the container's coordinates, while the slot and the drop
 * test use the screen's, so points are converted between the two.
 */
#include "minigames/finalpuzzle/kaFinalPuzzleObject.h"

#include <algorithm>

#include "audio/xuiSFX.h"
#include "controls/xuiCursor.h"
#include "minigames/finalpuzzle/kaFinalPuzzle.h"
#include "render/xuiTexture.h"
#include "widgets/kaImageFade.h"

namespace lum {
namespace {

constexpr int kLeftButton = 1;

}  // namespace

kaFinalPuzzleObject* asFinalPuzzleObject(xuiNode* node) {
    if (node == nullptr) return nullptr;
    // Both kinds are asked for because a class answers isKindOf with its own fixed list.
    if (!node->isKindOf(kKindFinalPuzzleObject) && !node->isKindOf(kKindFinalSilhouetteObject)) return nullptr;
    return dynamic_cast<kaFinalPuzzleObject*>(node);
}

// The same rectangle is taken in both systems and subtracted: local (30, 40) and absolute (130,
// 90) give the origin (100, 50).
Point containerOriginOf(xuiControl* control) {
    const Rect local = control->getRect(false);
    const Rect absolute = control->getRect(true);
    return Point{absolute.x - local.x, absolute.y - local.y};
}

kaFinalPuzzleObject::kaFinalPuzzleObject(int type) : xuiImage(type) {}

bool kaFinalPuzzleObject::isKindOf(int kind) const {
    return kind == kKindFinalPuzzleObject || kind == kNodeImage || kind == kNodeControl;
}

void kaFinalPuzzleObject::setTextureSlot(int index, xuiTexture* texture) {
    if (index >= 0 && index < 3) textures_[index] = texture;
}

xuiTexture* kaFinalPuzzleObject::getTextureSlot(int index) const {
    return index >= 0 && index < 3 ? textures_[index] : nullptr;
}

// An empty or unknown slot falls back to kNoTexture, so getTextureIndex does not report a picture
// that was not there. The top left corner stays in place while the size follows the new texture.
void kaFinalPuzzleObject::selectTexture(int index) {
    xuiTexture* texture = index != kNoTexture ? getTextureSlot(index) : nullptr;
    if (texture == nullptr) {
        textureIndex_ = kNoTexture;
        xuiImage::setTexture(nullptr);
        return;
    }
    textureIndex_ = index;
    const Rect r = getRect(false);
    setRect(r.x, r.y, texture->getWidth(), texture->getHeight(), true);
    xuiImage::setTexture(texture);
    setFrameSize(texture->getWidth(), texture->getHeight());
    // A scaled or turned object needs its copy made from the new picture.
    if (isTransformed()) setAngle(getAngle());
}

void kaFinalPuzzleObject::takeInHand() {
    // The owner goes first because it may move the object to another container; kHeld is set last,
    // after that callback.
    if (owner_ != nullptr) owner_->onObjectPicked(this);
    selectTexture(kDragTexture);
    show();
    state_ = kHeld;
}

void kaFinalPuzzleObject::pickUp() {
    setScale(1.0f, 1.0f);
    setAngle(0.0f);
    takeInHand();
}

void kaFinalPuzzleObject::moveCentredTo(int x, int y) {
    // The frame size is that of the selected texture: an 80 by 60 picture carried to (200, 150) is
    // put at (160, 120).
    setPositionXY(x - getFrameWidth() / 2, y - getFrameHeight() / 2);
}

bool kaFinalPuzzleObject::applyCursor(xuiCursor* cursor) const {
    if (cursor == nullptr || state_ == kDisabled || state_ == kFixed) return false;
    cursor->setShape(L"hand");
    return true;
}

// Expects a point in the container's coordinates. The turned or scaled copy is preferred because
// it is what the player sees.
bool kaFinalPuzzleObject::isOpaqueAt(int x, int y) const {
    auto* self = const_cast<kaFinalPuzzleObject*>(this);
    const Rect r = self->getRect(false);
    if (!r.contains(x, y)) return false;
    const xuiTexture* picture = getTransformedCopy() != nullptr ? getTransformedCopy() : getTexture();
    return picture != nullptr && picture->getPixelAlpha(x - r.x, y - r.y) != 0;
}

void kaFinalPuzzleObject::playPlacedSound() {
    if (placedSound_ != nullptr) placedSound_->play();
}

Point kaFinalPuzzleObject::toAbsolute(int x, int y) {
    const Point origin = containerOriginOf(this);
    return Point{x + origin.x, y + origin.y};
}

bool kaFinalPuzzleObject::handleEvent(const InputEvent& event) {
    if (state_ == kClickable) {
        if (event.type != kInputButtonDown || event.button.button != kLeftButton || placed_) return false;
        if (!isOpaqueAt(event.button.x, event.button.y)) return false;
        // The owner's pick-up sound plays in its onObjectPicked.
        pickUp();
        return true;
    }
    if (state_ != kHeld) return false;
    if (event.type == kInputMouseMotion) {
        moveCentredTo(event.motion.x, event.motion.y);
        // Motion is followed but not consumed, so other nodes can still receive it.
        return false;
    }
    if (event.type != kInputButtonDown || event.button.button != kLeftButton) return false;
    onPress(event.button.x, event.button.y);
    return true;
}

void kaFinalPuzzleObject::onPress(int x, int y) {
    const Point p = toAbsolute(x, y);
    // The whole rectangle of the placed image accepts the drop, including its transparent parts.
    if (placedImage_ != nullptr && placedImage_->getRect(true).contains(p.x, p.y)) {
        place();
        return;
    }
    if (owner_ != nullptr) owner_->playSound(kaFinalPuzzle::kMissPlacedSound);
    flyBack();
}

// Needs a placed image, which onPress has checked. placed_ is true from here on, though the owner
// is told only after the fade.
void kaFinalPuzzleObject::place() {
    playPlacedSound();
    fadeImageTo(*this, 0.0f, kPlaceFadeSeconds);
    placed_ = true;
    state_ = kBeingPlaced;
    // Made transparent before it is shown, so it does not flash at full strength ahead of its
    // fade.
    placedImage_->setAlpha(0.0f);
    placedImage_->show();
    fadeImageTo(*placedImage_, 1.0f, kPlaceFadeSeconds);
}

void kaFinalPuzzleObject::flyBack() {
    const Rect r = getRect(false);
    flyStart_ = Point{r.x, r.y};
    flyDuration_ = kFlySeconds;
    flyTimer_ = 0.0f;
    state_ = kFlyingBack;
}

void kaFinalPuzzleObject::update(float dt) {
    xuiImage::update(dt);
    if (state_ == kFlyingBack) {
        flyTimer_ += dt;
        // Held at 1 so a long frame cannot overshoot the slot; a duration of zero lands at once.
        const float t = flyDuration_ > 0.0f ? std::min(flyTimer_ / flyDuration_, 1.0f) : 1.0f;
        // The slot is on the screen; the object moves in its container.
        const Point origin = containerOriginOf(this);
        const int slotX = slot_.x - origin.x;
        const int slotY = slot_.y - origin.y;
        // A straight line from start to slot: from x 100 to 40 at half time gives 100 - 30 = 70.
        setPositionXY(flyStart_.x + static_cast<int>((slotX - flyStart_.x) * t),
                      flyStart_.y + static_cast<int>((slotY - flyStart_.y) * t));
        if (flyTimer_ < flyDuration_) return;
        // Without an owner nobody takes it back: it rests where it landed.
        state_ = kInBox;
        // Comes after kInBox is set, because the owner may choose another state, as it does for
        // the motor.
        if (owner_ != nullptr) owner_->onObjectReturned(this);
    } else if (state_ == kBeingPlaced && getAlpha() <= 0.0f) {
        hide();
        if (owner_ != nullptr) owner_->onObjectPlaced(this);
    }
}

}  // namespace lum
