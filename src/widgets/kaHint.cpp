/*
 * Drives the hint button's cycle from click to recharge and back. onClick asks the page's game for
 * a hint and sets recharging_; update then counts elapsed_ up to rechargeTime_, and render swaps
 * the usual button for the bar while that flag is set. The divider is shared between the two:
 * update makes it transparent every time, and placeDivider, called from render, makes it visible
 * again where it belongs, so a frame has to update before it renders.
 */
#include "widgets/kaHint.h"

#include <algorithm>

#include "base/Numbers.h"
#include "controls/xuiCursor.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
#include "minigames/place/kaPlaceGame.h"
#include "minigames/spotdiff/kaSpotDiffGame.h"
#include "minigames/tileswap/kaTileGame.h"
#include "minigames/wordsearch/kaWordSearchGame.h"
#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "scenes/kaEyeSpyArea.h"
#include "widgets/kaHintHost.h"

namespace lum {

namespace {

// The pages whose games give hints.
constexpr int kEyeSpyPage = 3;
constexpr int kSpotDiffPage = 4;
constexpr int kTilePage = 5;
constexpr int kPlacePage = 7;
constexpr int kWordSearchPage = 10;
constexpr int kMatchThreePage = 14;
// The divider stays off the bar's first and last pixels.
constexpr int kDividerStart = 8;
constexpr int kDividerEndMargin = 6;
constexpr int kDividerHalf = 3;

}  // namespace

// Without a host the limited time of 20 seconds applies. The result is read only by reset and
// resetRechargeTime, so a change of the host's unlimited setting does not alter rechargeTime_
// until one of them runs.
float kaHint::baseTime() const {
    return host_ != nullptr && host_->hasUnlimitedHints() ? kUnlimitedSeconds : kBaseSeconds;
}

void kaHint::reset() {
    elapsed_ = 0.0f;
    recharging_ = false;
    rechargeTime_ = baseTime();
    setState(kButtonNormal);
}

// A recharge that has run 30 of 90 seconds is already past a new base of 20, so the next update
// that counts time ends it.
void kaHint::resetRechargeTime() { rechargeTime_ = baseTime(); }

void kaHint::setState(int state) {
    // Saved and put back around the base call, so that whatever the base does to the caption alpha
    // does not last.
    const float caption = getCaptionAlpha();
    xuiButton::setState(state);
    setCaptionAlpha(caption);
}

bool kaHint::applyCursor(xuiCursor* cursor) {
    if (recharging_ || getState() == kButtonDisabled) return false;
    if (cursor != nullptr) cursor->setShape(L"hand");
    return true;
}

bool kaHint::handleEvent(const InputEvent& event) { return recharging_ ? false : xuiButton::handleEvent(event); }

void kaHint::showPageHint() {
    if (host_ == nullptr) return;
    switch (host_->getPage()) {
    case kEyeSpyPage:
        if (targets_.area != nullptr) targets_.area->showHint();
        break;
    case kSpotDiffPage:
        if (targets_.spotDiff != nullptr) targets_.spotDiff->showHint();
        break;
    case kTilePage:
        if (targets_.tile != nullptr) targets_.tile->showHint();
        break;
    case kPlacePage:
        if (targets_.place != nullptr) targets_.place->showHint();
        break;
    case kWordSearchPage:
        if (targets_.wordSearch != nullptr) targets_.wordSearch->showHint();
        break;
    case kMatchThreePage:
        if (targets_.matchThree != nullptr) targets_.matchThree->showHint();
        break;
    default: break;
    }
}

void kaHint::onClick() {
    // Every page starts the recharge, whether its game gave a hint or not.
    showPageHint();
    elapsed_ = 0.0f;
    recharging_ = true;
    if (divider_ != nullptr) divider_->show();
    invalidate();
}

void kaHint::update(float dt) {
    xuiButton::update(dt);
    if (divider_ != nullptr) divider_->setAlpha(0.0f);
    // A disabled button stops the clock but keeps elapsed_ and recharging_, so the recharge goes
    // on from the same point once it is enabled.
    if (!recharging_ || getState() == kButtonDisabled) return;
    elapsed_ += dt;
    if (elapsed_ >= rechargeTime_) {
        // Growth is applied when a recharge ends, so it affects the next one: 20, 30, 45, 67.5,
        // then 90, because 101.25 is capped.
        if (host_ == nullptr || !host_->hasUnlimitedHints())
            rechargeTime_ = std::min(rechargeTime_ * kGrowth, kLongestSeconds);
        if (divider_ != nullptr) divider_->hide();
        recharging_ = false;
        setState(kButtonNormal);
    }
    invalidate();
}

void kaHint::render(RenderContext& ctx) {
    if (!recharging_ || getState() == kButtonDisabled) {
        xuiButton::render(ctx);
        return;
    }
    renderRecharge(ctx);
}

void kaHint::renderRecharge(RenderContext& ctx) {
    const Rect r = getRect(false);
    // A recharge time of 0 counts as complete, which avoids the division.
    const float p = rechargeTime_ > 0.0f ? std::min(elapsed_ / rechargeTime_, 1.0f) : 1.0f;
    const Rect source{0, 0, r.w, r.h};
    ctx.saveClip();
    ctx.pushClip(r);
    if (xuiTexture* disabled = getTexture(kButtonDisabled)) ctx.drawTexture(source, disabled, r.x, r.y);
    ctx.popClip();
    // The normal look revealed from the left as the recharge goes on.
    const int filled = static_cast<int>(r.w * p);
    if (filled > 0) {
        ctx.saveClip();
        ctx.pushClip(Rect{r.x, r.y, filled, r.h});
        if (xuiTexture* normal = getTexture(kButtonNormal)) ctx.drawTexture(source, normal, r.x, r.y);
        ctx.popClip();
    }
    ctx.saveClip();
    ctx.pushClip(r);
    xuiFont* font = getFont(kButtonDisabled) != nullptr ? getFont(kButtonDisabled) : getDefaultFont();
    ctx.setFont(font);
    ctx.setHAlign(kAlignCentre);
    ctx.setVAlign(kGlyphCentre);
    ctx.setTextAlpha(clampedToInt(getCaptionAlpha() * 128.0, 0, 255));
    const Point offset = getCaptionOffset(kButtonNormal);
    const Point global = getGlobalCaptionOffset();
    ctx.drawTextMultiline(getCaption().c_str(), r.w / 2 + r.x - 1 + offset.x + global.x,
                          r.h / 2 + r.y - 1 + offset.y + global.y);
    ctx.popClip();
    // Only positions the divider; nothing here draws it.
    placeDivider(r, p);
}

void kaHint::placeDivider(const Rect& r, float progress) {
    if (divider_ == nullptr) return;
    const int b = static_cast<int>(r.w * progress);
    // Returning early leaves the alpha at the 0 set by update. A bar 100 wide shows the divider
    // for b from 8 to 93; at b 50 with r.x 10 it lands at x 57.
    if (b < kDividerStart || b >= r.w - kDividerEndMargin) return;
    divider_->setAlpha(1.0f);
    const Rect d = divider_->getRect(false);
    divider_->setRect(b + r.x - kDividerHalf, r.y, d.w, d.h, false);
}

}  // namespace lum
