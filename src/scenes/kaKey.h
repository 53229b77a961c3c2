#pragma once
// A collectable image of a hidden-object scene. A click on one of its opaque
// pixels picks it: it moves on top of the scene area, pulses twice around its
// place, then flies to its target rectangle (a lock icon of the heads-up
// panel), scaling to the target's size and fading out, and is collected.
//
// States: 0 waiting, 1 pulse growing, 2 pulse shrinking back, 4 flying,
// 6 collected. The pulse steps are per update; only the flight uses time.
#include "application/kaNodeKinds.h"
#include "base/Rect.h"
#include "controls/xuiImage.h"

namespace lum {

class kaEyeSpyArea;
class kaEyeSpyHost;
class xuiContainer;

class kaKey : public xuiImage {
public:
    enum State : int { kWaiting = 0, kGrowing = 1, kShrinking = 2, kFlying = 4, kCollected = 6 };

    kaKey() : xuiImage(kKindKey) {}
    kaKey(const kaKey&) = delete;
    kaKey& operator=(const kaKey&) = delete;

    bool isKindOf(int kind) const override { return kind == kKindKey || engineIsKindOf(kNodeImage, kind); }
    void update(float dt) override;
    bool handleEvent(const InputEvent& event) override;
    // Arrived at the target: nothing for a plain key.
    virtual void onCollected() {}

    void pick();
    // Back into the container it was picked from, at its old index (a
    // scene leaving takes its keys along).
    void restoreParent();

    kaEyeSpyHost* getHost() const { return host_; }
    void setHost(kaEyeSpyHost* host) { host_ = host; }
    kaEyeSpyArea* getArea() const { return area_; }
    void setArea(kaEyeSpyArea* area) { area_ = area; }
    void setTargetRect(const Rect& r) { target_ = r; }
    const Rect& getTargetRect() const { return target_; }
    int getState() const { return state_; }
    bool isPicked() const { return picked_; }
    int getPulseCount() const { return pulseCount_; }
    float getScale() const { return scale_; }
    xuiContainer* getSavedParent() const { return savedParent_; }

protected:
    explicit kaKey(int kind) : xuiImage(kind) {}
    // A left press on an opaque pixel while waiting.
    bool isPickingPress(const InputEvent& event);

private:
    void stepGrowing();
    void stepShrinking();
    void applyPulseScale();
    void stepFlight();

    kaEyeSpyHost* host_ = nullptr;
    kaEyeSpyArea* area_ = nullptr;
    xuiContainer* savedParent_ = nullptr;
    int state_ = kWaiting;
    int startX_ = 0;
    int startY_ = 0;
    Rect target_;
    float targetScaleX_ = 1.0f;
    float targetScaleY_ = 1.0f;
    bool picked_ = false;
    int savedIndex_ = -1;
    int pulseCount_ = 0;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    float scale_ = 1.0f;
    float scaleFrom_ = 1.0f;
    float scaleTarget_ = 1.0f;
    float scaleStep_ = 0.0f;
    float alphaFrom_ = 1.0f;
    float alphaTo_ = 0.0f;
};

}  // namespace lum
