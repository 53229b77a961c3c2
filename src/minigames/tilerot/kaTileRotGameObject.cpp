/*
 * Cuts one tile out of the picture through a mask and animates its quarter turns around a fixed
 * cell. The constructor copies the masked pixels into a surface the tile owns, so later drawing no
 * longer reads the picture. A turn starts in rotateBy, which only records the angles and moves the
 * tile behind its siblings; update then carries it out frame by frame. The last frame sets the
 * exact end angle, puts the tile back at its old child index and shows its highlight again. The
 * cell position must be set beforehand, because every placement is computed from it.
 */
#include "minigames/tilerot/kaTileRotGameObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "driver/DisplayDriver.h"
#include "render/xuiTexture.h"
#include "tree/xuiContainer.h"

namespace lum {

namespace {

constexpr uint32_t kRed = 0x000000ff;
constexpr uint32_t kGreen = 0x0000ff00;
constexpr uint32_t kBlue = 0x00ff0000;
constexpr uint32_t kAlpha = 0xff000000;

const uint8_t* pixelAddress(const DriverSurface& s, int x, int y) {
    return static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch +
           static_cast<ptrdiff_t>(x) * ((s.bitsPerPixel + 7) / 8);
}

uint32_t readPixel(const DriverSurface& s, int x, int y) {
    uint32_t value = 0;
    std::memcpy(&value, pixelAddress(s, x, y), static_cast<size_t>(std::min((s.bitsPerPixel + 7) / 8, 4)));
    return value;
}

// Widens a channel to eight bits by shifting, so the lost low bits come back as zero. With five
// bits of red at shift 11 and loss 3, a full 0xf800 becomes 31, then 248, not 255.
uint32_t channel(uint32_t value, uint32_t mask, uint8_t shift, uint8_t loss) {
    return (((value & mask) >> shift) << loss) & 0xffu;
}

// The cell of the picture through the mask, in a new surface of the cell's
// size; null without both pictures' pixels or a surface.
DriverSurface* buildMaskedSurface(const xuiTexture* mask, const xuiTexture* picture, const Rect& cell) {
    DriverSurface* m = mask != nullptr ? mask->getSurface() : nullptr;
    DriverSurface* p = picture != nullptr ? picture->getSurface() : nullptr;
    if (m == nullptr || p == nullptr || cell.isEmpty() || cell.x < 0 || cell.y < 0) return nullptr;
    DriverSurface* out = driverCreateSurface(cell.w, cell.h, 32, kRed, kGreen, kBlue, kAlpha);
    if (out == nullptr) return nullptr;
    driverCall(&DisplayDriver::lockSurface, m);
    driverCall(&DisplayDriver::lockSurface, p);
    driverCall(&DisplayDriver::lockSurface, out);
    if (m->pixels != nullptr && p->pixels != nullptr && out->pixels != nullptr) {
        // Only what lies inside the picture and the mask is read; the rest of
        // the cell stays transparent.
        const int w = std::min({cell.w, m->w, p->w - cell.x});
        // Either limit can be negative when the cell starts beyond the picture, and then no pixel
        // passes the test below. For a picture 100 wide and a 20 wide cell at x 90, w is at most
        // 10 and columns 10 to 19 stay transparent.
        const int h = std::min({cell.h, m->h, p->h - cell.y});
        for (int y = 0; y < cell.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                    static_cast<ptrdiff_t>(y) * out->pitch);
            for (int x = 0; x < cell.w; ++x) {
                // The mask is indexed from its own corner, not from the cell's place in the
                // picture, so every tile cut with it gets the same outline. Just the first byte of
                // a mask pixel counts.
                const uint8_t cover = (x < w && y < h) ? *pixelAddress(*m, x, y) : 0;
                if (cover == 0) {
                    row[x] = 0;
                    continue;
                }
                const uint32_t v = readPixel(*p, cell.x + x, cell.y + y);
                row[x] = channel(v, p->rMask, p->rShift, p->rLoss) | channel(v, p->gMask, p->gShift, p->gLoss) << 8 |
                         channel(v, p->bMask, p->bShift, p->bLoss) << 16 | uint32_t{cover} << 24;
            }
        }
    }
    driverCall(&DisplayDriver::unlockSurface, out);
    driverCall(&DisplayDriver::unlockSurface, p);
    driverCall(&DisplayDriver::unlockSurface, m);
    return out;
}

}  // namespace

kaTileRotGameObject::kaTileRotGameObject() : xuiImage(kKindTileRotGameObject) {}

kaTileRotGameObject::kaTileRotGameObject(const xuiTexture* mask, const xuiTexture* picture, const Rect& cell)
    : xuiImage(kKindTileRotGameObject), cut_(std::make_unique<xuiTexture>(buildMaskedSurface(mask, picture, cell))) {
    // This waits for the constructor body because the base image is built before cut_ exists. The
    // image gets a bare pointer; cut_ keeps the ownership.
    setTexture(cut_.get());
}

// Defined here, where xuiTexture is a complete type, since the header only declares it and cut_
// has to delete one.
kaTileRotGameObject::~kaTileRotGameObject() = default;

bool kaTileRotGameObject::isKindOf(int kind) const {
    return kind == kKindTileRotGameObject || engineIsKindOf(kNodeImage, kind);
}

void kaTileRotGameObject::fix() {
    fixed_ = true;
    if (highlight_ != nullptr) highlight_->hide();
    hide();
}

void kaTileRotGameObject::setRotation(float angle) {
    if (angle != getAngle()) setAngle(angle);
    placeForAngle();
}

// The exact comparisons work because quarter angles are whole numbers that a float holds without
// rounding. Any other angle leaves the rectangle as it was, which is why update places a turning
// tile itself.
void kaTileRotGameObject::placeForAngle() {
    const float angle = getAngle();
    const int w = getImageWidth();
    const int h = getImageHeight();
    if (angle == 0.0f || angle == 360.0f) {
        const int tw = getTexture() != nullptr ? getTexture()->getWidth() : 0;
        const int th = getTexture() != nullptr ? getTexture()->getHeight() : 0;
        setRect(cellX_, cellY_, tw, th, true);
    } else if (angle == 90.0f) {
        setRect(cellX_ - 1, cellY_ - 2, w, h, true);
    } else if (angle == 180.0f) {
        setRect(cellX_ - 2, cellY_ - 2, w, h, true);
    } else if (angle == 270.0f) {
        setRect(cellX_ - 2, cellY_ - 1, w, h, true);
    }
}

void kaTileRotGameObject::rotateBy(float delta, float duration) {
    float start = getAngle();
    // 0 and 360 are the same upright position, so the start is switched to the end that leaves
    // room for the turn. A quarter right from 360 runs 0 to 90, and a quarter left from 0 runs 360
    // to 270, which keeps quarter turns within 0 to 360.
    if (delta > 0.0f && start == 360.0f) start = 0.0f;
    if (delta < 0.0f && start == 0.0f) start = 360.0f;
    angleFrom_ = start;
    angleTo_ = start + delta;
    turnState_ = kTurning;
    turnElapsed_ = 0.0f;
    turnDuration_ = duration;
    if (game_ != nullptr) {
        homeParent_ = dynamic_cast<xuiContainer*>(getParent());
        if (homeParent_ != nullptr) {
            // The index has to be read before sendToBack changes it, as returnHome relies on it.
            homeIndex_ = homeParent_->indexOf(this);
            homeParent_->sendToBack(homeIndex_);
        }
    }
    if (highlight_ != nullptr) highlight_->hide();
}

void kaTileRotGameObject::returnHome() {
    if (homeParent_ == nullptr || getParent() != homeParent_) return;
    xuiContainer* parent = homeParent_;
    std::unique_ptr<xuiControl> self = parent->removeChild(this);
    std::unique_ptr<xuiControl> refused = parent->insertChild(std::move(self), homeIndex_);
    // A refused tile comes back as an owning pointer and would be deleted at the end of this
    // scope, so it is appended instead, at the cost of its old drawing position.
    if (refused) parent->addChild(std::move(refused));
}

void kaTileRotGameObject::update(float dt) {
    xuiImage::update(dt);
    if (turnState_ != kTurning) return;
    turnElapsed_ += dt;
    // A duration of zero gives t = 1 and finishes on the first update. At the end t is exactly 1,
    // so the angle reaches its target and placeForAngle recognises it.
    const float t = turnDuration_ > 0.0f ? std::min(turnElapsed_ / turnDuration_, 1.0f) : 1.0f;
    const float angle = angleFrom_ + t * (angleTo_ - angleFrom_);
    if (turnElapsed_ >= turnDuration_) {
        turnState_ = kDone;
        setRotation(angle);
        returnHome();
        if (highlight_ != nullptr) highlight_->show();
        return;
    }
    setAngle(angle);
    const int tw = getTexture() != nullptr ? getTexture()->getWidth() : 0;
    const int th = getTexture() != nullptr ? getTexture()->getHeight() : 0;
    const int w = getImageWidth();
    const int h = getImageHeight();
    // Keeps the growing bounds centred on the cell. A 40 wide tile whose turned image is 56 wide,
    // in a cell at x 100, is placed at 100 - 8 - 1 = 91.
    setRect(static_cast<int>(static_cast<float>(cellX_) - static_cast<float>(w - tw) * 0.5f - 1.0f),
            static_cast<int>(static_cast<float>(cellY_) - static_cast<float>(h - th) * 0.5f - 1.0f), w, h, true);
}

}  // namespace lum
