/*
 * Runs a cell from its normal face through an optional wait for a blast and a fade of its cleared
 * face to the point where nothing is drawn. The mode picks what update() does, while the state
 * picks the face that setAlpha() and render() use, so the two change together when a fade starts.
 * A blast that arrives starts the fade, makes the item vanish and drops the power-up in one go.
 * Power-up images stay with their cells; an exchange passes only kinds and textures between tiles.
 */
#include "minigames/matchthree/kaMatchThreeGameTile.h"

#include <algorithm>

#include "controls/xuiImage.h"
#include "driver/DisplayDriver.h"
#include "minigames/matchthree/kaMatchThreeGameItem.h"
#include "render/RenderContext.h"
#include "tree/xuiContainer.h"
#include "tree/xuiGroup.h"

namespace lum {

namespace {

constexpr int kPowerUpFrameSize = 86;
constexpr float kPowerUpFrameSeconds = 0.07f;
// The power-up picture is larger than the cell and centred over it.
constexpr int kPowerUpOverhang = 15;

// Whether a node is still a child of the container or group it was in.
bool stillHolds(const xuiNode* parent, const xuiNode* child) {
    // The child may already be destroyed, so it serves only as a pointer to look up. The parent is
    // called, so it has to outlive the wait.
    if (parent == nullptr) return true;  // never attached: nobody can take it away
    if (parent->isKindOf(kNodeContainer)) return static_cast<const xuiContainer*>(parent)->indexOf(child) >= 0;
    if (parent->isKindOf(kNodeGroup)) return static_cast<const xuiGroup*>(parent)->indexOf(child) >= 0;
    return true;
}

}  // namespace

// The power-up image lives in the board's power-up container, which owns it
// as a child, but it belongs to the tile: whichever of the two goes first
// tells the other.
class kaMatchThreeGameTile::PowerUpImage : public xuiImage {
public:
    explicit PowerUpImage(kaMatchThreeGameTile* tile) : tile_(tile) {}
    PowerUpImage(const PowerUpImage&) = delete;
    ~PowerUpImage() override {
        if (tile_ != nullptr) tile_->forgetPowerUpImage();
    }
    void forgetTile() { tile_ = nullptr; }

private:
    kaMatchThreeGameTile* tile_;
};

kaMatchThreeGameTile::kaMatchThreeGameTile() : xuiControl(kKindMatchThreeTile) {}

kaMatchThreeGameTile::~kaMatchThreeGameTile() {
    // The item may have moved on to another tile, and that newer link must stay.
    if (item_ != nullptr && item_->getTile() == this) item_->setTile(nullptr);
    if (powerUpImage_ != nullptr) {
        // The back link is cut first, because an image destroyed on leaving its parent would
        // otherwise call back into this tile.
        powerUpImage_->forgetTile();
        takeFromParent(powerUpImage_);
    }
}

bool kaMatchThreeGameTile::isKindOf(int kind) const { return kind == kKindMatchThreeTile || kind == kNodeControl; }

int kaMatchThreeGameTile::itemKey() const { return item_ != nullptr ? item_->getKey() : 0; }

void kaMatchThreeGameTile::setClearedFace(const xuiTexture* source) {
    clearedFace_ = source != nullptr ? std::make_unique<kaPixelCopy>(source) : nullptr;
}

xuiTexture* kaMatchThreeGameTile::getClearedFace() const { return clearedFace_ ? clearedFace_->texture() : nullptr; }

xuiImage* kaMatchThreeGameTile::getPowerUpImage() const { return powerUpImage_; }

xuiTexture* kaMatchThreeGameTile::getPowerUpTexture() const {
    return powerUpImage_ != nullptr ? powerUpImage_->getTexture() : nullptr;
}

// setCell() leaves the name alone, so this has to follow it.
void kaMatchThreeGameTile::updateName() { setName(L"r" + std::to_wstring(row_) + L"c" + std::to_wstring(column_)); }

xuiTexture* kaMatchThreeGameTile::currentFace() const { return state_ == kNormal ? normalFace_ : getClearedFace(); }

// In the normal state this writes to the face shared between tiles, so the change shows wherever
// that face is used. Once cleared, the tile writes to its own copy. The product is cut to a whole
// number: 0.5 gives 127.
void kaMatchThreeGameTile::setAlpha(float alpha) {
    alpha_ = alpha;
    xuiTexture* face = currentFace();
    if (face != nullptr && face->getSurface() != nullptr) {
        face->getSurface()->alpha = static_cast<uint8_t>(std::clamp(static_cast<int>(alpha * 255.0f), 0, 255));
    }
    invalidateRect(getRect(false));
}

void kaMatchThreeGameTile::startClearedFade(float seconds) {
    // Set before setAlpha(), which would otherwise pick the shared normal face.
    state_ = kCleared;
    setAlpha(1.0f);
    clearedFadeTime_ = seconds;
    mode_ = kModeClearedFade;
    targetAlpha_ = 0.0f;
    fadeTimer_ = 0.0f;
}

void kaMatchThreeGameTile::startBlastWait(xuiImage* blast, int order) {
    blast_ = blast;
    // Noted now, because a blast that is gone later can no longer be asked for its parent. With a
    // null blast the wait ends on the next update.
    blastParent_ = blast != nullptr ? blast->getParent() : nullptr;
    blastOrder_ = order;
    mode_ = kModeBlastWait;
}

bool kaMatchThreeGameTile::isReadyForRemoval() const {
    if (mode_ == kModeBlastWait || item_ == nullptr) return false;
    return item_->hasVanished() || item_->isArmed();
}

xuiImage* kaMatchThreeGameTile::ensurePowerUpImage() {
    // Without a container this stays null, and the callers then keep the kind but show nothing.
    if (powerUpImage_ == nullptr && powerUpContainer_ != nullptr) {
        powerUpImage_ = powerUpContainer_->addChild(std::make_unique<PowerUpImage>(this));
    }
    return powerUpImage_;
}

void kaMatchThreeGameTile::showPowerUpImage(xuiTexture* texture) {
    xuiImage* image = ensurePowerUpImage();
    if (image == nullptr) return;
    image->setTexture(texture);
    image->setFrameSize(kPowerUpFrameSize, kPowerUpFrameSize);
    image->setFrameTime(kPowerUpFrameSeconds);
    image->setPlayCount(kPlayForever);
    image->setPlayType(kPlayRepeat);
    Rect cell = getRect(false);
    const int w = texture != nullptr ? texture->getWidth() : 0;
    const int h = texture != nullptr ? texture->getHeight() : 0;
    // Placed from this tile's own cell: a cell at (100, 200) puts the image at (85, 185). The
    // rectangle spans the whole texture, while the frame size set above picks one frame of it.
    image->setRect(cell.x - kPowerUpOverhang, cell.y - kPowerUpOverhang, w, h, true);
    image->show();
}

void kaMatchThreeGameTile::setPowerUp(int kind, xuiTexture* texture) {
    powerUpKind_ = kind;
    xuiImage* image = ensurePowerUpImage();
    if (image == nullptr) return;
    if (kind != kPowerUpNone)
        showPowerUpImage(texture);
    else
        image->hide();
}

void kaMatchThreeGameTile::setPowerUpKind(int kind, xuiTexture* texture) {
    // A refused call leaves an existing power-up in place; taking one away is left to
    // removePowerUp() or setPowerUp().
    if (texture == nullptr || kind == kPowerUpNone) return;
    powerUpKind_ = kind;
    showPowerUpImage(texture);
}

void kaMatchThreeGameTile::removePowerUp() {
    powerUpKind_ = kPowerUpNone;
    if (powerUpImage_ != nullptr) powerUpImage_->hide();
}

void kaMatchThreeGameTile::exchangePowerUps(kaMatchThreeGameTile& other) {
    if (&other == this) return;
    // This side is saved first, since the next call overwrites it. With a column power-up here and
    // none there, this image is hidden and the other tile shows the column texture.
    const int kind = powerUpKind_;
    xuiTexture* texture = getPowerUpTexture();
    setPowerUp(other.powerUpKind_, other.getPowerUpTexture());
    other.setPowerUp(kind, texture);
}

bool kaMatchThreeGameTile::blastHasArrived() const {
    // A blast that is gone, or has stopped short of this cell's frame, has
    // passed: waiting on would hold the board for ever.
    if (blast_ == nullptr || !stillHolds(blastParent_, blast_)) return true;
    if (blast_->getPlayType() == kPlayStopped) return true;
    // With order 3, frame 2 still waits and frame 3 clears the cell. The test is "at least", so a
    // frame skipped between two updates does no harm.
    return blast_->getCurrentFrame() >= blastOrder_;
}

void kaMatchThreeGameTile::clearByBlast() {
    if (shadow_ != nullptr) shadow_->hide();
    blast_ = nullptr;
    blastParent_ = nullptr;
    // Also ends the blast wait by changing the mode, so the clearing runs once.
    startClearedFade(kClearedFadeSeconds);
    if (item_ != nullptr) {
        // isReadyForRemoval() accepts an armed item at once; disarmed, the item counts as ready
        // only after it has finished shrinking.
        item_->disarm();
        item_->startVanish(false);
    }
    removePowerUp();
}

void kaMatchThreeGameTile::stepClearedFade(float dt) {
    fadeTimer_ += dt;
    // A time of zero would divide by zero, so it counts as a finished fade. With 1.15 s, 0.46 s
    // gone gives t = 0.4 and alpha 0.6.
    const float t = clearedFadeTime_ > 0.0f ? std::min(fadeTimer_ / clearedFadeTime_, 1.0f) : 1.0f;
    setAlpha(std::clamp(1.0f + (targetAlpha_ - 1.0f) * t, 0.0f, 1.0f));
    if (fadeTimer_ < clearedFadeTime_) return;
    setAlpha(targetAlpha_);
    state_ = kGone;
    // Resets only the stored number; the cleared face's surface keeps the target alpha written
    // above.
    alpha_ = 1.0f;
    mode_ = kModeIdle;
}

void kaMatchThreeGameTile::update(float dt) {
    if (mode_ == kModeBlastWait) {
        // The fade begun here takes its first step on the next update, as only one branch runs per
        // call.
        if (blastHasArrived()) clearByBlast();
    } else if (mode_ == kModeClearedFade) {
        stepClearedFade(dt);
    }
}

void kaMatchThreeGameTile::render(RenderContext& ctx) {
    if (state_ == kGone) return;
    xuiTexture* face = currentFace();
    if (face == nullptr || face->getSurface() == nullptr) return;
    Rect r = getRect(false);
    // The smaller of cell and face is drawn, so a large face does not spill over its neighbours
    // and a small one is not read past its edge.
    Rect source{0, 0, std::min(r.w, face->getWidth()), std::min(r.h, face->getHeight())};
    ctx.drawTexture(source, face, r.x, r.y);
}

}  // namespace lum
