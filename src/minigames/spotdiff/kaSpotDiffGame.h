#pragma once
// Spot the difference: a scene drawn twice side by side, some objects shown
// in one picture only. The player clicks a difference in either picture (the
// click is mapped into the left one); a crosshair mirrors the pointer into
// the other picture. A found difference pulses and flies off; once every one
// has gone and the effects have ended, the host hears that the game is over.
//
// The game takes input and runs its per-frame work only while enabled: off
// at every start until the application's how-to-play dialog is closed, off
// again at the end. A flying difference is a child of the game; reset (the
// page left by any way) puts it back in its picture.
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "minigames/picture/kaAnimationClones.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaClock;
class kaPictureGameHost;
class kaScore;
class kaSpotDiffObject;
class kaSpotDiffObjects;
class xuiImage;
class xuiSFX;

class kaSpotDiffGame : public xuiContainer {
public:
    static constexpr int kLeftEdge = 152;
    static constexpr int kSeam = 476;
    static constexpr int kPictureOffset = 324;
    static constexpr int kRightEdge = 810;
    static constexpr int kCrosshairHalf = 32;

    kaSpotDiffGame() : xuiContainer(kKindSpotDiffGame) {}
    ~kaSpotDiffGame() override;
    kaSpotDiffGame(const kaSpotDiffGame&) = delete;

    bool isKindOf(int kind) const override {
        return kind == kKindSpotDiffGame || kind == kNodeContainer || kind == kNodeControl;
    }

    void setHost(kaPictureGameHost* host) { host_ = host; }
    void setFoundSound(xuiSFX* sound) { foundSound_ = sound; }
    xuiSFX* getFoundSound() const { return foundSound_; }
    void setNotFoundSound(xuiSFX* sound) { notFoundSound_ = sound; }
    xuiSFX* getNotFoundSound() const { return notFoundSound_; }
    void setClock(kaClock* clock) { clock_ = clock; }
    kaClock* getClock() const { return clock_; }
    void setScorekeeper(kaScore* score) { scorekeeper_ = score; }
    kaScore* getScorekeeper() const { return scorekeeper_; }
    void setObjectsRoot(kaSpotDiffObjects* root) { objectsRoot_ = root; }
    kaSpotDiffObjects* getObjectsRoot() const { return objectsRoot_; }
    // Prefixed "unlimited_" in the unlimited mode.
    void setSceneName(const std::wstring& name, bool unlimited);
    const std::wstring& getSceneName() const { return sceneName_; }

    void bindAnimations();
    void start(int count);
    // Every flying difference back in its picture, every active one hidden.
    void reset();
    int countRemaining() const;
    void showHint();
    void setEnabled(bool enabled) { enabled_ = enabled ? 1 : 0; }
    bool isEnabled() const { return enabled_ == 1; }
    void placeCrosshair(int x, int y);

    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;

    // A found difference has flown off.
    void onDifferenceGone();

    int getCount() const { return count_; }
    int getPairCount() const { return pairCount_; }
    bool isComplete() const { return complete_; }
    const std::vector<kaSpotDiffObject*>& getActive() const { return active_; }
    xuiImage* getCrosshair() const { return crosshair_; }
    const kaAnimationClones& getAnimations() const { return animations_; }

private:
    void bindPictures(xuiNode* left);
    void checkCompleted();
    void playSuccessAnimation(const Rect& r);
    void playWrongAnimation(int x, int y);
    void returnFlyingObjects();

    kaPictureGameHost* host_ = nullptr;
    std::vector<kaSpotDiffObject*> active_;
    kaSpotDiffObjects* objectsRoot_ = nullptr;
    xuiImage* crosshair_ = nullptr;
    xuiImage* leftForeground_ = nullptr;
    xuiImage* rightForeground_ = nullptr;
    kaAnimationClones animations_;
    xuiSFX* foundSound_ = nullptr;
    xuiSFX* notFoundSound_ = nullptr;
    kaClock* clock_ = nullptr;
    kaScore* scorekeeper_ = nullptr;
    int enabled_ = 1;
    bool hintShowing_ = false;
    bool complete_ = false;
    int pairCount_ = 0;
    int count_ = 0;
    std::wstring sceneName_;
};

}  // namespace lum
