#pragma once
// A board or target tile of the match-one game: a locked or unlocked face
// and the item shown on it. Its alpha is the surface alpha of its current
// face, which every tile shares.
#include "application/kaNodeKinds.h"
#include "controls/xuiControl.h"

namespace lum {

class kaMatchOneGameItem;
class xuiTexture;

class kaMatchOneGameTile : public xuiControl {
public:
    enum Face : int { kLocked = 0, kUnlocked = 1 };

    kaMatchOneGameTile() : xuiControl(kKindMatchOneTile) {}

    bool isKindOf(int kind) const override { return kind == kKindMatchOneTile || kind == kNodeControl; }
    // The tile-sized top-left part of the current face; a missing face is a
    // content fault ("bad").
    void render(RenderContext& ctx) override;

    kaMatchOneGameItem* getItem() const { return item_; }
    void setItem(kaMatchOneGameItem* item) { item_ = item; }
    float getAlpha() const { return alpha_; }
    void setAlpha(float alpha);
    int getState() const { return state_; }
    void setState(int state);
    bool isUnlocked() const { return state_ == kUnlocked; }
    void setFaces(xuiTexture* locked, xuiTexture* unlocked);
    xuiTexture* getFace(int face) const { return faces_[face == kUnlocked ? 1 : 0]; }

private:
    kaMatchOneGameItem* item_ = nullptr;
    float alpha_ = 1.0f;
    int state_ = kLocked;
    xuiTexture* faces_[2] = {};
};

}  // namespace lum
