#include "widgets/kaClock.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "widgets/kaClockHost.h"

namespace lum {

namespace {

// Seconds left at which the host is warned, and the warning of each.
struct Warning {
    int secondsLeft;
    int kind;
    bool alsoInUnlimitedSet;
};
constexpr Warning kWarnings[] = {{180, 3, true}, {120, 2, false}, {60, 1, false}, {10, 4, false}};

// Truncated towards zero and kept inside int; NaN counts as 0.
int wholeSeconds(float seconds) {
    if (std::isnan(seconds)) return 0;
    return static_cast<int>(std::clamp(seconds, -2.0e9f, 2.0e9f));
}

}  // namespace

kaClock::kaClock() : xuiControl(kKindClock) {}

bool kaClock::isKindOf(int kind) const { return kind == kKindClock || kind == kNodeControl; }

void kaClock::setElapsed(float seconds) {
    elapsed_ = seconds;
    invalidate();
}

bool kaClock::playsUnlimited() const {
    const kaPlayerProfile* profile = host_ != nullptr ? host_->getCurrentProfile() : nullptr;
    return profile != nullptr && profile->playingUnlimited;
}

void kaClock::update(float dt) {
    const int before = wholeSeconds(elapsed_);
    const float e = elapsed_ + dt;
    const int after = wholeSeconds(e);
    if (before != after) {
        invalidate();
        secondsPassed(before, after, e);
    }
    elapsed_ = e;
}

void kaClock::secondsPassed(int before, int after, float e) {
    // 1. Only a live, timed clock warns.
    if (host_ == nullptr || relaxed_ || playsUnlimited()) return;
    // 2. Again at every later whole second while the clock keeps running.
    if (e >= limit_) {
        host_->onTimeUp();
        return;
    }
    // 3. Each warning at the second its time left is reached, once, even
    // when this step went over several seconds.
    const int limit = wholeSeconds(limit_);
    for (const Warning& w : kWarnings) {
        const int at = limit - w.secondsLeft;
        if (before < at && at <= after && (w.alsoInUnlimitedSet || !host_->isUnlimitedLevelSet()))
            host_->onClockWarning(w.kind);
    }
}

std::wstring kaClock::formatSeconds(int seconds) {
    const int s = std::max(seconds, 0);
    wchar_t text[32];
    std::swprintf(text, sizeof text / sizeof text[0], L"%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::wstring kaClock::text() const {
    // The time played in an unlimited mode, else the whole seconds left.
    const float shown = playsUnlimited() ? elapsed_ : limit_ - static_cast<float>(wholeSeconds(elapsed_));
    return formatSeconds(wholeSeconds(shown));
}

void kaClock::render(RenderContext& ctx) {
    const Rect r = getRect(false);
    label_.assignCaption(text());
    label_.setRect(r.x, r.y, r.w, r.h, false);
    Region area;
    area.addRect(r);
    label_.addToUpdateRegion(area);
    label_.renderUpdateRegion(ctx);
}

}  // namespace lum
