#pragma once
// The final puzzle's controller. Stage 2: the objects wait in the item box
// and are dropped on their places in the airship's frame; once the propeller
// is in, the motor comes into play; nine placed objects end the stage.
// Stage 3: five dials turned to hidden targets (the symbol hints tell left
// or right), helped by a needle that shows their total, and a row of
// switches; with all right a green light comes on, the throttle runs and the
// mission ends. Its level content (the stages) is moved in by the
// application and taken out again after resetObjects.
#include <string>

#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaFinalPuzzleHost;
class kaFinalPuzzleObject;
class kaFinalPuzzleScrollItemBox;
class kaScore;
class xuiImage;
class xuiSFX;

class kaFinalPuzzle : public xuiContainer {
public:
    enum Sound : int { kPickedSound = 0, kMissPlacedSound = 1, kCompletedSound = 2, kSounds = 3 };
    enum Stage : int { kStage2 = 0, kStage3 = 1 };
    enum Step : int { kPlaying = 0, kAllRight = 1, kThrottle = 2, kComplete = 3, kEnded = 4 };
    static constexpr int kDials = 5;
    static constexpr int kFaces = 4;
    static constexpr int kStage2Objects = 9;
    static constexpr float kThrottleDelaySeconds = 1.0f;
    // The needle's pivot on the cockpit panel.
    static constexpr int kNeedleCentreX = 462;
    static constexpr int kNeedleCentreY = 261;

    struct Dial {
        int values[kFaces] = {0, 0, 0, 0};
        int shown = 0;
        int target = 1;
    };

    kaFinalPuzzle() : kaFinalPuzzle(kKindFinalPuzzle) {}
    kaFinalPuzzle(const kaFinalPuzzle&) = delete;
    kaFinalPuzzle& operator=(const kaFinalPuzzle&) = delete;

    bool isKindOf(int kind) const override;
    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;

    virtual void onObjectPicked(kaFinalPuzzleObject* object);
    virtual void onObjectPlaced(kaFinalPuzzleObject* object);
    virtual void onObjectReturned(kaFinalPuzzleObject* object);

    // --- Set by the reader and the application ---
    void setHost(kaFinalPuzzleHost* host) { host_ = host; }
    kaFinalPuzzleHost* getHost() const { return host_; }
    void setSound(int i, xuiSFX* sound);
    xuiSFX* getSound(int i) const { return i >= 0 && i < kSounds ? sounds_[i] : nullptr; }
    void setScorekeeper(kaScore* score) { scorekeeper_ = score; }
    kaScore* getScorekeeper() const { return scorekeeper_; }

    // --- The application's calls ---
    // Each stage shows the panel node through its "usecontrol".
    void startStage2(xuiControl* panel);
    void startStage3(xuiControl* panel);
    // Every object unplaced and back where the level put it; the puzzle
    // forgets the level's nodes, which may go now.
    virtual void resetObjects();

    void playSound(int i);
    int getStage() const { return stage_; }
    int getStep() const { return step_; }
    kaFinalPuzzleScrollItemBox* getItemBox() const { return box_; }
    kaFinalPuzzleObject* getMotor() const { return motor_; }
    kaFinalPuzzleObject* getPropeller() const { return propeller_; }
    kaFinalPuzzleObject* getGas() const { return gas_; }
    xuiContainer* getStage2() const { return stage2_; }
    xuiContainer* getStage3() const { return stage3_; }
    xuiImage* getNeedle() const { return needle_; }
    xuiImage* getThrottle() const { return throttle_; }
    const Dial& getDial(int i) const { return dials_[i]; }
    int getDialTotal() const { return dialTotal_; }
    xuiContainer* getDialContainer(int i) const { return i >= 0 && i < kDials ? dialNodes_[i] : nullptr; }
    xuiContainer* getSwitches() const { return switches_; }
    // Stage 3: the dial shows the face; checkDials sees whether all are right.
    void setDial(int dial, int face, bool withSound);
    void checkDials();
    bool allDialsRight() const;
    bool allSwitchesOn() const;
    // The face object a dial shows now; null when the dial lacks it.
    kaFinalPuzzleObject* shownFace(int dial) const;

protected:
    explicit kaFinalPuzzle(int type);
    // The item box of that id under the puzzle's parent, owned by this puzzle.
    kaFinalPuzzleScrollItemBox* bindItemBox(const std::wstring& id);
    void showPanel(xuiContainer* under, xuiControl* panel);
    void setBox(kaFinalPuzzleScrollItemBox* box) { box_ = box; }
    // The objects still carried or flying go home, so the box can take them back.
    void bringHome(xuiContainer* holder);

private:
    void onStageComplete();
    void bindStage3();
    void chooseDialTargets();
    void showSymbolHints();
    void turnNeedle(float degrees);
    bool pressDial(int x, int y, int button);
    bool pressSwitch(int x, int y);
    void updateStage3(float dt);
    void forgetLevelNodes();
    int placedInStage2() const;

    kaFinalPuzzleHost* host_ = nullptr;
    kaScore* scorekeeper_ = nullptr;
    xuiSFX* sounds_[kSounds] = {nullptr, nullptr, nullptr};
    kaFinalPuzzleScrollItemBox* box_ = nullptr;
    float limit_ = 0.0f;
    float timer_ = 0.0f;
    int step_ = kPlaying;
    int stage_ = kStage2;
    // The level's nodes, while its content stands under the puzzle.
    xuiContainer* stage2_ = nullptr;
    xuiContainer* stage3_ = nullptr;
    xuiContainer* dialNodes_[kDials] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    xuiContainer* switches_ = nullptr;
    xuiImage* needle_ = nullptr;
    xuiImage* throttle_ = nullptr;
    kaFinalPuzzleObject* propeller_ = nullptr;
    kaFinalPuzzleObject* gas_ = nullptr;
    kaFinalPuzzleObject* motor_ = nullptr;
    Dial dials_[kDials];
    int dialTotal_ = 0;
};

}  // namespace lum
