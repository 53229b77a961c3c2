#pragma once
// A picture of the match-one game: a board item on its tile, a wildcard, or
// the copy a target tile shows. It fades in and out after a delay and moves
// down its column, each in its own state:
//   0 idle, 1 waiting to fade in, 2 fading in, 3 waiting to fade out,
//   4 fading out, 5 moving.
// A fade or move of no duration ends at once, so nobody waits for it.
#include "application/kaNodeKinds.h"
#include "controls/xuiImage.h"

namespace lum {

class kaMatchOneGameTile;

class kaMatchOneGameItem : public xuiImage {
public:
    enum State : int {
        kIdle = 0,
        kWaitingToFadeIn = 1,
        kFadingIn = 2,
        kWaitingToFadeOut = 3,
        kFadingOut = 4,
        kMoving = 5,
    };

    kaMatchOneGameItem() : xuiImage(kKindMatchOneItem) {}
    // Takes over the tile, the textures, the group, the wildcard flag and the
    // state; timers and the move start from zero.
    kaMatchOneGameItem(const kaMatchOneGameItem& other);

    bool isKindOf(int kind) const override {
        return kind == kKindMatchOneItem || kind == kNodeImage || kind == kNodeControl;
    }
    void update(float dt) override;

    // To alpha 1 (state 1) or 0 (state 3) after delay seconds, over duration
    // seconds, from the alpha the item has.
    void startFadeIn(float duration, float delay) { startFade(1.0f, duration, delay, kWaitingToFadeIn); }
    void startFadeOut(float duration, float delay) { startFade(0.0f, duration, delay, kWaitingToFadeOut); }
    // To the node's position over duration seconds.
    void moveTo(xuiControl* node, float duration);

    kaMatchOneGameTile* getTile() const { return tile_; }
    void setTile(kaMatchOneGameTile* tile) { tile_ = tile; }
    int getGroup() const { return group_; }
    void setGroup(int group) { group_ = group; }
    bool isWildcard() const { return wildcard_; }
    void setWildcard(bool wildcard) { wildcard_ = wildcard; }
    int getState() const { return state_; }
    void setState(int state) { state_ = state; }
    bool isIdle() const { return state_ == kIdle; }
    float getDelay() const { return delay_; }
    float getDuration() const { return duration_; }
    // Update, render and event flags all set.
    bool isShown() const { return hasFlags(kNodeShownBits); }

private:
    void startFade(float target, float duration, float delay, int state);
    void startImageFade();
    void stepMove();

    kaMatchOneGameTile* tile_ = nullptr;
    float timer_ = 0.0f;
    float delay_ = 0.0f;
    float duration_ = 0.0f;
    int startX_ = 0;
    int startY_ = 0;
    int targetX_ = 0;
    int targetY_ = 0;
    int group_ = 0;
    bool wildcard_ = false;
    int state_ = kIdle;
};

}  // namespace lum
