#pragma once
// One tile of the tile swap game: an image over one cell of the game's
// picture. Its pixels are the picture's own (no copy); the tile owns the
// texture that frames them. It slides to a target in a timed move, and its
// overlay ring and shadow follow it 6 px left and 4 px up.
//
// Move states: 0 idle, 1 moving, 2 arrived.
#include <memory>

#include "application/kaNodeKinds.h"
#include "base/Rect.h"
#include "controls/xuiImage.h"

namespace lum {

class kaPixelCopy;
class xuiTexture;

class kaTileGameObject : public xuiImage {
public:
    enum MoveState : int { kIdle = 0, kMoving = 1, kArrived = 2 };
    // Distance at which a move would take no time: a move of d px takes
    // speed x (1 - d / kFullSpeedDistance) seconds.
    static constexpr float kFullSpeedDistance = 1176.0f;

    kaTileGameObject();
    // A tile over the cell of the picture (clipped to its pixels).
    kaTileGameObject(const xuiTexture* picture, const Rect& cell);
    ~kaTileGameObject() override;
    kaTileGameObject(const kaTileGameObject&) = delete;

    bool isKindOf(int kind) const override;
    void update(float dt) override;

    void moveTo(int x, int y, float speed);
    // A placed tile, its overlay and its shadow are hidden.
    void setPlaced(bool placed);
    bool isPlaced() const { return placed_; }
    int getMoveState() const { return moveState_; }
    float getMoveDuration() const { return moveDuration_; }
    int getHomeIndex() const { return homeIndex_; }
    void setHomeIndex(int index) { homeIndex_ = index; }
    xuiImage* getOverlay() const { return overlay_; }
    void setOverlay(xuiImage* overlay) { overlay_ = overlay; }
    xuiImage* getShadow() const { return shadow_; }
    void setShadow(xuiImage* shadow) { shadow_ = shadow; }
    // The overlay and the shadow at (x - 6, y - 4).
    void placeDecorations(int x, int y);

private:
    std::unique_ptr<kaPixelCopy> cut_;
    float moveElapsed_ = 0.0f;
    float moveDuration_ = 0.0f;
    Point start_;
    Point target_;
    xuiImage* overlay_ = nullptr;
    xuiImage* shadow_ = nullptr;
    int homeIndex_ = 0;
    bool placed_ = false;
    int moveState_ = kIdle;
};

}  // namespace lum
