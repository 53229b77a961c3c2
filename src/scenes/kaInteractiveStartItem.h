#pragma once
// The start item of an interactive pair. Found by the scene area, it leaves
// its container for the top of the area and follows the pointer; a press on
// (or near) its end item completes the pair, a press anywhere else (but on
// the spot it was picked up) sends it flying back home in 0.25 s.
#include "base/Rect.h"
#include "scenes/kaInteractiveItem.h"

namespace lum {

class kaInteractiveStartItem : public kaInteractiveItem {
public:
    kaInteractiveStartItem() : kaInteractiveItem(kKindInteractiveStartItem) {}

    bool isKindOf(int kind) const override {
        return kind == kKindInteractiveStartItem || kaInteractiveItem::isKindOf(kind);
    }
    void update(float dt) override;
    bool handleEvent(const InputEvent& event) override;
    void setDone(bool done) override;
    void onFound(kaEyeSpyArea* area) override;
    bool isCarried() const override { return carried_; }

    // The end item's rectangle grown by half its size on every side.
    bool isNearEndItem(int x, int y) const;

    kaInteractiveEndItem* getEndItem() const { return endItem_; }
    void setEndItem(kaInteractiveEndItem* item) { endItem_ = item; }
    const Rect& getPickUpRect() const { return pickUp_; }

private:
    void handleCarriedEvent(const InputEvent& event);
    void onPress(int x, int y);
    void stepFlyBack(float dt);

    kaInteractiveEndItem* endItem_ = nullptr;
    kaEyeSpyArea* area_ = nullptr;
    bool carried_ = false;
    int flyFromX_ = 0;
    int flyFromY_ = 0;
    Rect pickUp_;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
};

}  // namespace lum
