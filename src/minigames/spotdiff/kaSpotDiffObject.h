#pragma once
// An object of one of the two spot-the-difference pictures. A found
// difference pulses twice, then flies straight up, fading, over both
// pictures as a child of the game; near the top of the screen it goes back
// to its place in its picture, hidden.
#include "application/kaNodeKinds.h"
#include "controls/xuiImage.h"
#include "minigames/picture/kaPicturePulse.h"

namespace lum {

class kaSpotDiffGame;
class xuiContainer;

class kaSpotDiffObject : public xuiImage {
public:
    enum State : int { kIdle = 0, kGrowing = 1, kShrinking = 2, kFlying = 3 };
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kFlightFadeSeconds = 15.0f;
    static constexpr float kAcceleration = 0.5f;
    static constexpr float kSpeed = 15.0f;
    static constexpr int kFlightEnd = 20;

    kaSpotDiffObject() : xuiImage(kKindSpotDiffObject) {}

    bool isKindOf(int kind) const override { return kind == kKindSpotDiffObject || engineIsKindOf(kNodeImage, kind); }

    int getSide() const { return side_; }
    void setSide(int side) { side_ = side; }
    bool isFound() const { return found_; }
    int getAnimationState() const { return state_; }
    kaSpotDiffObject* getLeftTwin() const { return leftTwin_; }
    void setLeftTwin(kaSpotDiffObject* twin) { leftTwin_ = twin; }
    kaSpotDiffObject* getRightTwin() const { return rightTwin_; }
    void setRightTwin(kaSpotDiffObject* twin) { rightTwin_ = twin; }
    // Found off: a new game may show it again.
    void setFound(bool found) { found_ = found; }

    // Out of its picture into the game. Without a game among its container's
    // ancestors it is only marked found and hidden where it is.
    void startFoundAnimation();
    // Back into its picture at its place, hidden, its animation over.
    void returnHome();

    void update(float dt) override;

private:
    void startFlight();
    void fly();

    kaPicturePulse pulse_;
    bool found_ = false;
    int state_ = kIdle;
    int side_ = 0;
    float elapsed_ = 0.0f;
    float velocityX_ = 0.0f, velocityY_ = 0.0f;
    float accelerationX_ = 0.0f, accelerationY_ = 0.0f;
    Point start_{};
    xuiContainer* homeParent_ = nullptr;
    int homeIndex_ = 0;
    kaSpotDiffGame* game_ = nullptr;
    kaSpotDiffObject* leftTwin_ = nullptr;
    kaSpotDiffObject* rightTwin_ = nullptr;
};

}  // namespace lum
