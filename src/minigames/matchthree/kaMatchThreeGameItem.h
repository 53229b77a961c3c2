#pragma once
// The picture the player moves on the match-three board. It drops in from
// above, falls, swaps, lights up under the mouse or for a hint, turns into a
// bomb and shrinks away. Movement is counted per frame (25 a second).
//
// The item draws one of three private textures made over the pixels of its
// type's still, animated and bomb pictures, so each item fades and animates
// on its own surface alpha without copying pixels.
#include <memory>

#include "application/kaNodeKinds.h"
#include "controls/xuiImage.h"
#include "minigames/matchthree/kaPixelCopy.h"

namespace lum {

class kaMatchThreeGameTile;

class kaMatchThreeGameItem : public xuiImage {
public:
    enum State : int {
        kIdle = 0,
        kHint = 1,
        kTutorialHighlight = 2,
        kDropIn = 3,
        kFall = 5,
        kLanding = 6,
        kLandingBack = 7,
        kSwapMove = 8,
        kVanishStart = 9,
        kVanishing = 10,
        kVanished = 11,
    };

    // The three pictures are not owned; the item makes its copies over them.
    kaMatchThreeGameItem(const xuiTexture* still, const xuiTexture* animated, const xuiTexture* bomb);
    // Unlinks itself from its tile.
    ~kaMatchThreeGameItem() override;
    kaMatchThreeGameItem(const kaMatchThreeGameItem&) = delete;

    bool isKindOf(int kind) const override;

    // Each move links the item and the tile it moves to.
    // Swap: a straight move to the tile in 0.25 s.
    void startSwapMove(kaMatchThreeGameTile* tile);
    // Drop-in: from 526 px above the tile, accelerating, then a bounce.
    void startDropIn(kaMatchThreeGameTile* tile);
    // Fall: from where it is down to the tile, accelerating, then a bounce;
    // the power-up of the tile it leaves travels with it.
    void startFall(kaMatchThreeGameTile* tile);
    // Shrinks about its centre to a tenth and hides; fast takes 9 frames,
    // else 10.
    void startVanish(bool fast);
    // Shows the animated picture for 10 s, or until the mouse comes over it.
    void startHint();
    // Ends a running hint at once (a kept swap does): back to idle.
    void clearHint();

    // Nothing while armed; otherwise back from the animated or bomb picture
    // to the still one, from frame 0.
    void showStaticTexture();
    // Nothing while armed or showing the bomb or the animation already;
    // otherwise the animated picture, from its start.
    void showAnimatedTexture();
    // Arming shows the bomb picture from its start; disarming only clears
    // the flag (the picture stays until the next change).
    void arm();
    void disarm() { armed_ = false; }
    bool isArmed() const { return armed_; }

    int getState() const { return state_; }
    // The board's tutorial highlight and its end set the state directly.
    void setState(int state) { state_ = state; }
    bool isIdle() const { return state_ == kIdle; }
    bool hasVanished() const { return state_ == kVanished; }

    kaMatchThreeGameTile* getTile() const { return tile_; }
    void setTile(kaMatchThreeGameTile* tile) { tile_ = tile; }
    int getKey() const { return key_; }
    void setKey(int key) { key_ = key; }
    int getOffsetX() const { return ox_; }
    int getOffsetY() const { return oy_; }
    void setOffset(int x, int y) {
        ox_ = x;
        oy_ = y;
    }

    xuiTexture* getStaticCopy() { return still_.texture(); }
    xuiTexture* getAnimatedCopy() { return animated_.texture(); }
    xuiTexture* getBombCopy() { return bomb_.texture(); }

    float getTimer() const { return timer_; }
    float getDuration() const { return duration_; }
    float getItemScale() const { return scale_; }
    float getFallSpeed() const { return fallSpeed_; }
    float getExactX() const { return exactX_; }
    float getExactY() const { return exactY_; }
    Point getTarget() const { return Point{targetX_, targetY_}; }

    void update(float dt) override;

private:
    // Where an item sits in a tile's cell.
    void aimAt(kaMatchThreeGameTile* tile);
    void link(kaMatchThreeGameTile* tile);
    void restartAnimation();
    bool mouseOver();
    void moveTo(int x, int y);
    void stepDrop();
    void stepSwap();
    void stepVanish();

    kaMatchThreeGameTile* tile_ = nullptr;
    kaPixelCopy still_;
    kaPixelCopy animated_;
    kaPixelCopy bomb_;
    float timer_ = 0.0f;
    float duration_ = 0.0f;
    float scale_ = 1.0f;
    float shrinkStep_ = 0.0f;
    float scaleFloor_ = 0.0f;
    bool armed_ = false;
    int startX_ = 0;
    int startY_ = 0;
    int targetX_ = 0;
    int targetY_ = 0;
    int ox_ = 0;
    int oy_ = 0;
    float horizontalSpeed_ = 0.0f;
    float fallSpeed_ = 0.9f;
    float exactX_ = 0.0f;
    float exactY_ = 0.0f;
    int key_ = 0;
    int state_ = kIdle;
};

}  // namespace lum
