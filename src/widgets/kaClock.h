#pragma once
// The level clock of the heads-up display: counts the seconds played, shows
// the time left as hh:mm:ss (the time played in an unlimited mode) and, at
// each new whole second, warns the host as the limit comes near and reports
// time up. Each warning fires once, when its whole second is reached, even
// when one update steps over several seconds. A relaxed clock never warns
// or runs out.
#include <string>

#include "controls/xuiControl.h"
#include "controls/xuiLabel.h"

namespace lum {

class kaClockHost;

class kaClock : public xuiControl {
public:
    static constexpr float kDefaultLimit = 600.0f;

    kaClock();

    bool isKindOf(int kind) const override;

    void setHost(kaClockHost* host) { host_ = host; }
    kaClockHost* getHost() const { return host_; }
    // The label that draws the text: its font and alignments are the clock's.
    xuiLabel& label() { return label_; }
    const xuiLabel& label() const { return label_; }

    // Redraws.
    void setElapsed(float seconds);
    float getElapsed() const { return elapsed_; }
    void setLimit(float seconds) { limit_ = seconds; }
    float getLimit() const { return limit_; }
    void setRelaxed(bool relaxed) { relaxed_ = relaxed; }
    bool isRelaxed() const { return relaxed_; }

    // The text drawn now.
    std::wstring text() const;
    // Whole seconds as "hh:mm:ss"; negative counts as 0.
    static std::wstring formatSeconds(int seconds);

    void update(float dt) override;
    void render(RenderContext& ctx) override;

private:
    void invalidate() { invalidateRect(getRect(false)); }
    bool playsUnlimited() const;
    // The whole seconds from (before, after] were entered; e is the new time.
    void secondsPassed(int before, int after, float e);

    kaClockHost* host_ = nullptr;
    xuiLabel label_;
    float elapsed_ = 0.0f;
    float limit_ = kDefaultLimit;
    bool relaxed_ = false;
};

}  // namespace lum
