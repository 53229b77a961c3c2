#pragma once
// The heads-up panel's hint button. A click asks the game of the current
// page for a hint and starts a recharge: until it ends the button ignores
// input and draws as a bar that fills from the left (the disabled look
// under the normal one revealed so far). Each full recharge makes the next
// 1.5 times longer, up to 90 s, unless hints are unlimited (1 s each).
#include "application/kaNodeKinds.h"
#include "controls/xuiButton.h"

namespace lum {

class kaEyeSpyArea;
class kaHintHost;
class kaMatchThreeGame;
class kaPlaceGame;
class kaSpotDiffGame;
class kaTileGame;
class kaWordSearchGame;
class xuiImage;

class kaHint : public xuiButton {
public:
    // The game of each page that offers hints; an empty one gives none.
    struct Targets {
        kaEyeSpyArea* area = nullptr;
        kaSpotDiffGame* spotDiff = nullptr;
        kaTileGame* tile = nullptr;
        kaPlaceGame* place = nullptr;
        kaWordSearchGame* wordSearch = nullptr;
        kaMatchThreeGame* matchThree = nullptr;
    };
    static constexpr float kBaseSeconds = 20.0f;
    static constexpr float kUnlimitedSeconds = 1.0f;
    static constexpr float kLongestSeconds = 90.0f;
    static constexpr float kGrowth = 1.5f;

    kaHint() : xuiButton(kKindHintButton) {}
    kaHint(const kaHint&) = delete;
    kaHint& operator=(const kaHint&) = delete;

    bool isKindOf(int kind) const override { return kind == kKindHintButton || engineIsKindOf(kNodeButton, kind); }
    void update(float dt) override;
    void render(RenderContext& ctx) override;
    bool handleEvent(const InputEvent& event) override;
    // Stores the state only: the caption keeps its alpha.
    void setState(int state) override;
    bool applyCursor(xuiCursor* cursor) override;
    void onClick() override;

    // Ready again at the base time.
    void reset();
    // The base time; a running recharge keeps its elapsed time.
    void resetRechargeTime();

    void setHost(kaHintHost* host) { host_ = host; }
    kaHintHost* getHost() const { return host_; }
    void setArea(kaEyeSpyArea* area) { targets_.area = area; }
    kaEyeSpyArea* getArea() const { return targets_.area; }
    void setTargets(const Targets& targets) { targets_ = targets; }
    const Targets& getTargets() const { return targets_; }
    void setDivider(xuiImage* divider) { divider_ = divider; }
    xuiImage* getDivider() const { return divider_; }
    float getRechargeTime() const { return rechargeTime_; }
    float getElapsed() const { return elapsed_; }
    bool isRecharging() const { return recharging_; }

private:
    float baseTime() const;
    void renderRecharge(RenderContext& ctx);
    void placeDivider(const Rect& r, float progress);
    void showPageHint();

    kaHintHost* host_ = nullptr;
    Targets targets_;
    xuiImage* divider_ = nullptr;
    float rechargeTime_ = kBaseSeconds;
    float elapsed_ = 0.0f;
    bool recharging_ = false;
};

}  // namespace lum
