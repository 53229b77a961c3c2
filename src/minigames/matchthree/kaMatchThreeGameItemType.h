#pragma once
// One kind of match-three item, as the level document describes it: its
// still, animated and bomb pictures, the animation's frame grid and frame
// time, the item's offset inside its cell and its key. Never drawn; the
// board makes items from it.
#include <string>

#include "application/kaNodeKinds.h"
#include "controls/xuiControl.h"

namespace lum {

class xuiTexture;

// The item type is built as kind 140 (as items are) but answers
// kKindMatchThreeItemType (141), which the element reader's dispatch looks for.

class kaMatchThreeGameItemType : public xuiControl {
public:
    kaMatchThreeGameItemType();

    bool isKindOf(int kind) const override;

    // 1 to 8 for the ids "item0" to "item7" (exact), 0 for any other.
    static int keyFromId(const std::wstring& id);

    int getFrameWidth() const { return frameWidth_; }
    int getFrameHeight() const { return frameHeight_; }
    void setFrameSize(int w, int h) {
        frameWidth_ = w;
        frameHeight_ = h;
    }
    float getFrameDuration() const { return frameDuration_; }
    void setFrameDuration(float seconds) { frameDuration_ = seconds; }
    int getOffsetX() const { return ox_; }
    int getOffsetY() const { return oy_; }
    void setOffset(int x, int y) {
        ox_ = x;
        oy_ = y;
    }
    int getKey() const { return key_; }
    void setKey(int key) { key_ = key; }

    // Not owned: resources of the level document.
    xuiTexture* getStaticTexture() const { return staticTexture_; }
    xuiTexture* getAnimatedTexture() const { return animatedTexture_; }
    xuiTexture* getBombTexture() const { return bombTexture_; }
    void setStaticTexture(xuiTexture* texture) { staticTexture_ = texture; }
    void setAnimatedTexture(xuiTexture* texture) { animatedTexture_ = texture; }
    void setBombTexture(xuiTexture* texture) { bombTexture_ = texture; }

private:
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    float frameDuration_ = 0.0f;
    int ox_ = 0;
    int oy_ = 0;
    int key_ = 0;
    xuiTexture* staticTexture_ = nullptr;
    xuiTexture* animatedTexture_ = nullptr;
    xuiTexture* bombTexture_ = nullptr;
};

}  // namespace lum
