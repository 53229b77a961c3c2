#pragma once
// The pieces of an interactive pair: a start item that the player picks up
// and carries to its end item, which stays hidden until the pair completes.
// Neither plays the found animation of plain pieces.
//
// Item states: 0 in place, 2 carried, 3 dropped on target (fading out),
// 4 done, 5 flying back.
#include "scenes/kaEyeSpyImage.h"

namespace lum {

class kaInteractiveItem : public kaEyeSpyImage {
public:
    enum ItemState : int { kInPlace = 0, kCarried = 2, kDropped = 3, kDone = 4, kFlyingBack = 5 };

    bool isKindOf(int kind) const override { return kind == kKindInteractiveItem || engineIsKindOf(kNodeImage, kind); }
    void update(float dt) override { xuiImage::update(dt); }

    int getItemState() const { return itemState_; }

protected:
    explicit kaInteractiveItem(int kind) : kaEyeSpyImage(kind) {}
    void setItemState(int state) { itemState_ = state; }

private:
    int itemState_ = kInPlace;
};

// Where a carried start item is dropped; shown and faded in when its pair completes.
class kaInteractiveEndItem : public kaInteractiveItem {
public:
    kaInteractiveEndItem() : kaInteractiveItem(kKindInteractiveEndItem) {}

    bool isKindOf(int kind) const override {
        return kind == kKindInteractiveEndItem || kaInteractiveItem::isKindOf(kind);
    }
};

}  // namespace lum
