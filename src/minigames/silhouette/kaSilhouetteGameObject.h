#pragma once
// An object of the silhouette picture, and the black copy of it that waits in
// the panel. A found object pulses twice, flies onto its copy, shrinking to
// the copy's size, and fades there; then it goes back to where it was in the
// picture, hidden, and its copy counts as done.
//
// While it flies the object is a child of the game (drawn over everything);
// returnHome puts it back at once, wherever it is in its animation.
#include <memory>

#include "application/kaNodeKinds.h"
#include "controls/xuiImage.h"
#include "minigames/picture/kaPicturePulse.h"

namespace lum {

class kaSilhouetteGame;
class xuiContainer;
class xuiTexture;

class kaSilhouetteGameObject : public xuiImage {
public:
    enum State : int { kIdle = 0, kGrowing = 1, kShrinking = 2, kFlying = 3, kStartFading = 4, kFading = 5 };
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kArrivalFrameSeconds = 0.03f;

    kaSilhouetteGameObject() : xuiImage(kKindSilhouetteObject) {}
    // The black copy of a picture object: black wherever the source shows,
    // with the source's transparency, on a texture of its own.
    explicit kaSilhouetteGameObject(kaSilhouetteGameObject& source);
    ~kaSilhouetteGameObject() override;

    bool isKindOf(int kind) const override { return kind == kKindSilhouetteObject || engineIsKindOf(kNodeImage, kind); }

    void setGame(kaSilhouetteGame* game) { game_ = game; }
    kaSilhouetteGame* getGame() const { return game_; }
    kaSilhouetteGameObject* getPartner() const { return partner_; }
    void setPartner(kaSilhouetteGameObject* partner) { partner_ = partner; }
    bool isFound() const { return found_; }
    void setFound(bool found) { found_ = found; }
    bool isDone() const { return done_; }
    bool isEligible() const { return eligible_; }
    int getAnimationState() const { return state_; }
    float getScaleValue() const { return scale_; }
    void setScaleValue(float scale);

    // Out of the picture into the game, for the pulses and the flight.
    void startFoundAnimation();
    // Back into the picture at its place, hidden, its animation over.
    void returnHome();

    void update(float dt) override;

private:
    void fly();
    void arrive();
    Point copyPosition() const;

    kaSilhouetteGame* game_ = nullptr;
    kaSilhouetteGameObject* partner_ = nullptr;
    xuiContainer* homeParent_ = nullptr;
    std::unique_ptr<xuiTexture> black_;  // the copy's own texture
    kaPicturePulse pulse_;
    int state_ = kIdle;
    Point start_{};
    int homeIndex_ = 0;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    float scale_ = 1.0f;
    float scaleFrom_ = 1.0f;
    float scaleTo_ = 1.0f;
    bool found_ = false;
    bool done_ = false;
    bool eligible_ = true;
};

}  // namespace lum
