#pragma once
// A hidden lock of a scene: a key that reports to the application. Found,
// it gets one of the scene's two lock slots and flies to that slot's icon;
// arrived, the application counts it.
#include "scenes/kaKey.h"

namespace lum {

class kaLock : public kaKey {
public:
    static constexpr int kNoSlot = 2;

    kaLock() : kaKey(kKindLock) {}

    bool isKindOf(int kind) const override { return kind == kKindLock || engineIsKindOf(kNodeImage, kind); }
    bool handleEvent(const InputEvent& event) override;
    void onCollected() override;

    int getSlot() const { return slot_; }
    void setSlot(int slot) { slot_ = slot; }

private:
    int slot_ = 0;
};

}  // namespace lum
