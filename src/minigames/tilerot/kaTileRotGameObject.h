#pragma once
// One tile of the tile rotation game: a cell of the picture cut through the
// level's mask into a 32-bit surface of its own, turned by quarters. While it
// turns it is drawn first among its siblings (under its neighbours); its
// highlight hides until the turn is done.
//
// Turn states: 0 idle, 1 turning, 2 done.
#include <memory>

#include "application/kaNodeKinds.h"
#include "base/Rect.h"
#include "controls/xuiImage.h"

namespace lum {

class kaTileRotGame;
class xuiContainer;
class xuiTexture;

class kaTileRotGameObject : public xuiImage {
public:
    enum TurnState : int { kIdle = 0, kTurning = 1, kDone = 2 };

    kaTileRotGameObject();
    // The cell of the picture through the mask: mask byte 0 gives a
    // transparent pixel, any other the picture's colour with that byte as its
    // alpha. Pixels outside the picture or the mask are transparent.
    kaTileRotGameObject(const xuiTexture* mask, const xuiTexture* picture, const Rect& cell);
    ~kaTileRotGameObject() override;
    kaTileRotGameObject(const kaTileRotGameObject&) = delete;

    bool isKindOf(int kind) const override;
    void update(float dt) override;

    void rotateBy(float delta, float duration);
    // Sets the angle and places the tile for it around its cell.
    void setRotation(float angle);
    bool isUpright() const { return getAngle() == 0.0f || getAngle() == 360.0f; }

    void setGame(kaTileRotGame* game) { game_ = game; }
    void setCellPosition(int x, int y) {
        cellX_ = x;
        cellY_ = y;
    }
    Point getCellPosition() const { return Point{cellX_, cellY_}; }
    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }
    int getTurnState() const { return turnState_; }
    bool isFixed() const { return fixed_; }
    // A fixed tile and its highlight are hidden.
    void fix();
    xuiImage* getHighlight() const { return highlight_; }
    void setHighlight(xuiImage* highlight) { highlight_ = highlight; }
    float getTargetAngle() const { return angleTo_; }

private:
    void placeForAngle();
    void returnHome();

    std::unique_ptr<xuiTexture> cut_;
    kaTileRotGame* game_ = nullptr;
    xuiContainer* homeParent_ = nullptr;
    int homeIndex_ = 0;
    float turnElapsed_ = 0.0f;
    float turnDuration_ = 0.0f;
    float angleFrom_ = 0.0f;
    float angleTo_ = 0.0f;
    int cellX_ = 0;
    int cellY_ = 0;
    xuiImage* highlight_ = nullptr;
    int index_ = 0;
    int turnState_ = kIdle;
    bool fixed_ = false;
};

}  // namespace lum
