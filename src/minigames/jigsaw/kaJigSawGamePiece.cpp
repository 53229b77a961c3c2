/*
 * Runs one piece through being picked up, turned, dropped, flown back, placed and faded. Picking
 * up stores the containers and indices of the piece and its shadow, and dropping or returning to
 * the picked place relies on those stored values. Turns and flights only set a state, a timer and
 * a duration, which update then advances. Both use the same timer and duration, so one piece can't
 * turn and fly at once. Each change of angle goes through setRotation, which brings emboss, shadow
 * and rectangle into line.
 */
#include "minigames/jigsaw/kaJigSawGamePiece.h"

#include <algorithm>

#include "application/kaNodeKinds.h"
#include "driver/DisplayDriver.h"
#include "minigames/jigsaw/kaJigSawCut.h"
#include "minigames/jigsaw/kaJigSawGame.h"
#include "render/RenderContext.h"
#include "render/xuiTexture.h"
#include "tree/xuiContainer.h"

namespace lum {

namespace {

DriverSurface* surfaceOf(const xuiTexture* texture) { return texture != nullptr ? texture->getSurface() : nullptr; }

// Takes a control out of its container and appends it to another.
void moveToEnd(xuiControl* control, xuiContainer* to) {
    if (control == nullptr || to == nullptr) return;
    if (std::unique_ptr<xuiControl> owned = takeFromParent(control)) to->addChild(std::move(owned));
}

// Takes a control out of its container and inserts it into another; an index
// the container refuses appends.
void moveToIndex(xuiControl* control, xuiContainer* to, int index) {
    if (control == nullptr || to == nullptr) return;
    std::unique_ptr<xuiControl> owned = takeFromParent(control);
    if (!owned) return;
    // A refused control comes back as its owner; if it were not appended, it would be destroyed
    // here.
    if (std::unique_ptr<xuiControl> refused = to->insertChild(std::move(owned), index))
        to->addChild(std::move(refused));
}

xuiContainer* containerOf(const xuiNode* node) {
    xuiNode* parent = node != nullptr ? node->getParent() : nullptr;
    // The kind check must come before the cast; a parent that is not a container counts as none.
    return parent != nullptr && parent->isKindOf(kNodeContainer) ? static_cast<xuiContainer*>(parent) : nullptr;
}

}  // namespace

kaJigSawGamePiece::kaJigSawGamePiece() : xuiImage(kKindJigSawPiece) {}

kaJigSawGamePiece::~kaJigSawGamePiece() = default;

bool kaJigSawGamePiece::isKindOf(int kind) const {
    return kind == kKindJigSawPiece || kind == kNodeImage || kind == kNodeControl;
}

// A turned copy made from the previous emboss is dropped; setRotation makes the next one.
void kaJigSawGamePiece::setEmboss(xuiTexture* emboss) {
    emboss_ = emboss;
    embossCopy_.reset();
}

void kaJigSawGamePiece::cutFromPicture(xuiTexture* mask, xuiTexture* picture, const Rect& source, int maskX,
                                       int maskY) {
    JigSawCut cut{source, maskX, maskY, kaJigSawGame::kPictureRows};
    auto texture = std::make_unique<xuiTexture>(cutJigSawPiece(surfaceOf(picture), surfaceOf(mask), cut));
    setTexture(texture.get());
    setFrameSize(texture->getWidth(), texture->getHeight());
    // The old cut goes only now: the image no longer draws it.
    own_ = std::move(texture);
    setAlpha(getAlpha());
    // Setting the same angle again is not idle: it fits the rectangle, the emboss and the shadow
    // to the new cut.
    setRotation(getAngle());
}

void kaJigSawGamePiece::setRotation(float angle) {
    // 1. The piece's own turned copy.
    setScale(scale_, scale_);
    setAngle(angle);
    // 2. The emboss turned the same way; upright and unscaled it is drawn as it is.
    embossCopy_.reset();
    DriverSurface* emboss = surfaceOf(emboss_);
    if (emboss != nullptr && (angle != 0.0f || scale_ != 1.0f)) {
        DriverSurface* copy = scale_ != 1.0f ? driverRotoZoomSurface(emboss, angle, scale_, scale_)
                                             : driverRotateSurface(emboss, angle);
        embossCopy_ = std::make_unique<xuiTexture>(copy);
    }
    // Without a turned copy this writes to the info's own emboss surface. An alpha of 0.5 gives
    // 127.
    if (DriverSurface* drawn = surfaceOf(embossCopy_ ? embossCopy_.get() : emboss_)) {
        drawn->alpha = static_cast<uint8_t>(std::clamp(static_cast<int>(getAlpha() * 255.0f), 0, 255));
    }
    // 3. The shadow turns along.
    if (shadow_ != nullptr) {
        shadow_->setScale(scale_, scale_);
        shadow_->setAngle(angle);
    }
    // 4. Turned, the piece takes the larger of both sizes.
    const xuiTexture* texture = getTexture();
    int w = texture != nullptr ? texture->getWidth() : 0;
    int h = texture != nullptr ? texture->getHeight() : 0;
    // A 60 by 40 cut whose turned copy is 40 by 60 gets a 60 by 60 rectangle. The top left corner
    // stays where it was.
    if (isTransformed()) {
        w = std::max(w, getImageWidth());
        h = std::max(h, getImageHeight());
    }
    const Rect r = getRect(false);
    setRect(r.x, r.y, w, h, true);
    if (shadow_ != nullptr) shadow_->setRect(r.x, r.y + shadowOffset(), w, h, true);
}

// Held at 90 degrees gives 2 + 4 = 6, lying at 180 gives 4, and held at 270 gives 2. The angles
// are compared exactly, so the extra 4 is missing while a turn is between them.
int kaJigSawGamePiece::shadowOffset() const {
    int offset = state_ == kHeld || state_ == kTurning ? 2 : 0;
    const float angle = getAngle();
    if (angle == 90.0f || angle == 180.0f) offset += 4;
    return offset;
}

void kaJigSawGamePiece::moveTo(int x, int y) {
    setPositionXY(x, y);
    moveShadow();
}

void kaJigSawGamePiece::moveShadow() {
    if (shadow_ == nullptr) return;
    const Rect r = getRect(false);
    shadow_->setPositionXY(r.x, r.y + shadowOffset());
}

bool kaJigSawGamePiece::isSnapped() {
    if (getAngle() != 0.0f) return false;
    const Rect r = getRect(false);
    const int cx = r.x + drawnWidth() / 2;
    const int cy = r.y + drawnHeight() / 2;
    // With home (100, 100) and a 60 by 40 piece, the centre must have x from 105 to 154 and y from
    // 105 to 134. A side of 10 pixels or less leaves no range, so such a piece never snaps.
    return cx >= home_.x + 5 && cx < home_.x + r.w - 5 && cy >= home_.y + 5 && cy < home_.y + r.h - 5;
}

void kaJigSawGamePiece::rotateTo(float angle, float duration) {
    targetAngle_ = angle;
    // For -90 the target becomes 270 and the piece is first set to 360, so it turns back a quarter
    // instead of forward three quarters.
    if (angle < 0.0f) {
        targetAngle_ = angle + 360.0f;
        setRotation(360.0f);
    }
    state_ = kTurning;
    startAngle_ = getAngle();
    timer_ = 0.0f;
    duration_ = duration;
}

void kaJigSawGamePiece::setHeld(bool held, bool overPicture) {
    if (game_ == nullptr) return;
    // The state is set before the shadow moves, because shadowOffset reads it.
    state_ = held ? kHeld : kLying;
    if (held) {
        pickUp();
        moveShadow();
        return;
    }
    drop();
    const Rect r = getRect(false);
    if (overPicture) {
        flightStart_ = Point{r.x, r.y};
        duration_ = 0.25f;
        state_ = kFlyingBack;
        timer_ = 0.0f;
    } else {
        // Only a drop off the picture changes the rest position; a flight needs the old one as its
        // target.
        rest_ = Point{r.x, r.y};
    }
    moveShadow();
}

void kaJigSawGamePiece::pickUp() {
    previousParent_ = containerOf(this);
    // Both indices are read before either control moves, so they describe the untouched list.
    index_ = previousParent_ != nullptr ? previousParent_->indexOf(this) : -1;
    shadowParent_ = containerOf(shadow_);
    shadowIndex_ = shadowParent_ != nullptr ? shadowParent_->indexOf(shadow_) : -1;
    // Drawn over everything else of the game, the shadow under the piece.
    if (previousParent_ == nullptr) return;
    moveToEnd(shadow_, game_);
    moveToEnd(this, game_);
}

void kaJigSawGamePiece::drop() {
    if (getParent() != game_ || previousParent_ == nullptr) return;
    // The shadow goes back first. With the shadow from index 4 and the piece from 5, inserting the
    // piece first would leave it one place too late.
    if (shadowParent_ != nullptr && shadow_ != nullptr && shadow_->getParent() == game_) {
        moveToIndex(shadow_, shadowParent_, shadowIndex_);
    }
    moveToIndex(this, previousParent_, index_);
}

void kaJigSawGamePiece::putBack() {
    drop();
    state_ = kLying;
    moveTo(rest_.x, rest_.y);
}

void kaJigSawGamePiece::returnTo(xuiContainer* pieces, bool atPickedIndex) {
    xuiContainer* completed = containerOf(this);
    if (pieces == nullptr || completed == nullptr) return;
    const bool withShadow = shadow_ != nullptr && shadow_->getParent() == completed;
    // The stored indices fit only if the list is as it was at pick-up, so pieces have to return in
    // the reverse order of their placing.
    if (atPickedIndex) {
        if (withShadow) moveToIndex(shadow_, pieces, shadowIndex_);
        moveToIndex(this, pieces, index_);
    } else {
        if (withShadow) moveToEnd(shadow_, pieces);
        moveToEnd(this, pieces);
    }
    state_ = kLying;
    moveShadow();
}

void kaJigSawGamePiece::placeHome(xuiContainer* completed) {
    if (completed == nullptr) return;
    moveToEnd(this, completed);
    // Index 0 keeps all shadows below the placed pieces, so none falls on a neighbour.
    if (shadow_ != nullptr) moveToIndex(shadow_, completed, 0);
    state_ = kPlaced;
    moveTo(home_.x, home_.y);
}

void kaJigSawGamePiece::fadeTo(float target, float duration) {
    fadeStart_ = getAlpha();
    setFadeTarget(target);
    setFadeElapsed(0.0f);
    setFadeDuration(duration);
}

void kaJigSawGamePiece::fadeStep(float dt) {
    const float duration = getFadeDuration();
    // A zero duration means no fade is running, so fadeTo with zero leaves the alpha unchanged.
    if (duration <= 0.0f) return;
    const float elapsed = getFadeElapsed() + dt;
    // Fading from 1 to 0 over 0.5 seconds, 0.125 elapsed gives 0.75, a surface alpha of 191.
    float alpha = fadeStart_ + (elapsed / duration) * (getFadeTarget() - fadeStart_);
    if (elapsed >= duration) {
        alpha = getFadeTarget();
        fadeStart_ = alpha;
        setFadeDuration(0.0f);
        setFadeElapsed(0.0f);
    } else {
        setFadeElapsed(elapsed);
    }
    const auto surfaceAlpha = static_cast<uint8_t>(std::clamp(static_cast<int>(alpha * 255.0f), 0, 255));
    if (DriverSurface* drawn = surfaceOf(embossCopy_ ? embossCopy_.get() : emboss_)) drawn->alpha = surfaceAlpha;
    setAlpha(alpha);
}

void kaJigSawGamePiece::turnStep(float dt) {
    timer_ += dt;
    const float t = duration_ > 0.0f ? std::min(timer_ / duration_, 1.0f) : 1.0f;
    float angle = std::clamp(startAngle_ + (targetAngle_ - startAngle_) * t, 0.0f, 360.0f);
    if (timer_ >= duration_) {
        angle = targetAngle_;
        state_ = kHeld;
    }
    // A full turn is stored as 0, since isSnapped and the unturned emboss both test for exactly 0.
    if (angle == 360.0f) angle = 0.0f;
    setRotation(angle);
}

void kaJigSawGamePiece::flightStep(float dt) {
    timer_ += dt;
    const float t = duration_ > 0.0f ? std::min(timer_ / duration_, 1.0f) : 1.0f;
    const int x = flightStart_.x + static_cast<int>(static_cast<float>(rest_.x - flightStart_.x) * t);
    const int y = flightStart_.y + static_cast<int>(static_cast<float>(rest_.y - flightStart_.y) * t);
    // The last step sets the rest position itself, so rounding leaves no error.
    if (timer_ >= duration_) {
        state_ = kLying;
        moveTo(rest_.x, rest_.y);
        return;
    }
    moveTo(x, y);
}

void kaJigSawGamePiece::update(float dt) {
    // The fade runs first, so an emboss copy rebuilt by the turn takes the new alpha.
    fadeStep(dt);
    if (state_ == kTurning) turnStep(dt);
    if (state_ == kFlyingBack) flightStep(dt);
}

void kaJigSawGamePiece::render(RenderContext& ctx) {
    xuiImage::render(ctx);
    xuiTexture* emboss = embossCopy_ ? embossCopy_.get() : emboss_;
    if (surfaceOf(emboss) == nullptr) return;
    const Rect r = getRect(false);
    ctx.drawTexture(Rect{0, 0, emboss->getWidth(), emboss->getHeight()}, emboss, r.x, r.y);
}

}  // namespace lum
