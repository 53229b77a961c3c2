#include "controls/xuiLabel.h"

#include <algorithm>

#include "base/Numbers.h"
#include "render/RenderContext.h"
#include "render/xuiFont.h"

namespace lum {

xuiLabel::xuiLabel() : xuiControl(kNodeLabel) {}

xuiLabel& xuiLabel::operator=(const xuiLabel& other) {
    if (this == &other) return *this;
    // A label's getRect(false) only reads its rect.
    Rect r = const_cast<xuiLabel&>(other).getRect(false);
    storeRect(r.x, r.y, r.w, r.h);
    setClip(other.getClip());
    setAutoInvalidate(other.getAutoInvalidate());
    setFlags(other.getFlags());
    caption_ = other.caption_;
    font_ = other.font_;
    halign_ = other.halign_;
    valign_ = other.valign_;
    textAlpha_ = other.textAlpha_;
    fadeTarget_ = other.fadeTarget_;
    fadeDuration_ = other.fadeDuration_;
    fadeElapsed_ = other.fadeElapsed_;
    fadeDone_ = other.fadeDone_;
    return *this;
}

void xuiLabel::setCaption(const wchar_t* caption) {
    caption_ = caption != nullptr ? caption : L"";
    invalidate();
}

void xuiLabel::setTextAlpha(float alpha) {
    if (alpha == textAlpha_) return;
    textAlpha_ = std::clamp(alpha, 0.0f, 1.0f);
    invalidate();
}

void xuiLabel::fadeTextAlpha(float target, float seconds) {
    if (target == textAlpha_) return;
    fadeTarget_ = target;
    fadeDuration_ = seconds;
    fadeElapsed_ = 0.0f;
    fadeDone_ = false;
    invalidate();
    // No time to fade in: the target holds at once.
    if (seconds <= 0.0f) finishFade();
}

void xuiLabel::finishFade() {
    setTextAlpha(fadeTarget_);
    fadeDone_ = true;
    fadeTarget_ = textAlpha_;
    fadeDuration_ = 0.0f;
    fadeElapsed_ = 0.0f;
}

void xuiLabel::update(float dt) {
    if (fadeDuration_ <= 0.0f) return;
    // 1-2. The update that reaches the duration lands on the target.
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) {
        finishFade();
        return;
    }
    // 3. Cover dt / (time left) of the remaining distance; a step longer
    // than the time left would carry the alpha past its target.
    float fraction = std::min(1.0f, dt / (fadeDuration_ - fadeElapsed_));
    setTextAlpha(textAlpha_ + fraction * (fadeTarget_ - textAlpha_));
}

void xuiLabel::render(RenderContext& ctx) {
    // 1-2. The label's font and alignment, in its container's coordinates.
    ctx.setFont(font_);
    ctx.setHAlign(halign_);
    Rect r = getRect(false);
    // 3. The x the text aligns on.
    int x = r.x;
    if (halign_ == kAlignCentre) x = clampedToInt(r.x + r.w * 0.5 - 1);
    if (halign_ == kAlignRight) x = r.x + r.w - 3;
    // 4. The y and how glyphs stand on it.
    int y = r.y;
    ctx.setVAlign(kGlyphTop);
    if (valign_ == kAlignMiddle) {
        y = r.y + r.h / 2 - 1;
        ctx.setVAlign(kGlyphCentre);
    } else if (valign_ == kAlignBottom) {
        y = r.y + r.h - 1;
        ctx.setVAlign(kGlyphBottom);
    }
    // 5. Drawn at the label's alpha.
    ctx.setTextAlpha(clampedToInt(textAlpha_ * 255.0, 0, 255));
    ctx.drawTextMultiline(caption_.c_str(), x, y);
}

}  // namespace lum
