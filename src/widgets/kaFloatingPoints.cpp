/*
 * Runs a score pop-up from cloning to removal. spawn copies the template, arms the copy and gives
 * it a rect the size of the screen; the first render uses that rect to shift the lines inside and
 * sets placed_. Until then update only runs the clock and the fade, so a pop-up that is not drawn
 * still expires, but its lines do not move before they have been fitted. When the time is up,
 * update hands over to finish, which takes the object out of the tree.
 */
#include "widgets/kaFloatingPoints.h"

#include <algorithm>
#include <memory>

#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "tree/xuiContainer.h"
#include "tree/xuiGroup.h"

namespace lum {

namespace {
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kRisePerFrame = 2;
constexpr int kTrail = 10;
constexpr int kLineFlags = kNodeUpdate | kNodeRender;
}  // namespace

kaFloatingPoints::kaFloatingPoints() : xuiControl(kNodeFloatingPoints) {
    for (xuiLabel& label : lines_) {
        label.setHAlign(kAlignLeft);
        label.setVAlign(kAlignMiddle);
    }
}

// Memberwise: spawn relies on it to carry over the template's lines, then overwrites the timing
// and placement fields itself.
kaFloatingPoints::kaFloatingPoints(const kaFloatingPoints& other) = default;

bool kaFloatingPoints::isKindOf(int kind) const { return kind == kNodeFloatingPoints || kind == kNodeControl; }

void kaFloatingPoints::setFont(xuiFont* font) {
    for (xuiLabel& label : lines_) label.setFont(font);
}

void kaFloatingPoints::setLineRect(int i, int x, int y, int h) {
    if (i < 0 || i >= kMaxLines) return;
    lines_[i].setRect(x, y, kLineWidth, h, false);
}

kaFloatingPoints* kaFloatingPoints::spawn(float seconds, int lines) {
    // 1-2. The copy joins the template's parent; without one it is discarded.
    xuiNode* parent = getParent();
    if (parent == nullptr) return nullptr;
    auto copy = std::make_unique<kaFloatingPoints>(*this);
    kaFloatingPoints* live = nullptr;
    // addChild takes ownership, so live is only a borrowed pointer. A parent of neither kind
    // leaves copy holding the clone, which is freed on return.
    if (parent->isKindOf(kNodeContainer))
        live = static_cast<xuiContainer*>(parent)->addChild(std::move(copy));
    else if (parent->isKindOf(kNodeGroup))
        live = static_cast<xuiGroup*>(parent)->addChild(std::move(copy));
    if (live == nullptr) return nullptr;
    // 3-4.
    live->remaining_ = seconds;
    live->direction_ = 1;
    // A count of 5 becomes 3 and -1 becomes 0. With 0 the pop-up runs out its time without drawing
    // a line.
    live->lineCount_ = std::clamp(lines, 0, kMaxLines);
    for (int i = 0; i < live->lineCount_; ++i) {
        live->lines_[i].setTextAlpha(1.0f);
        live->lines_[i].setFlagBits(kLineFlags, true);
    }
    live->active_ = true;
    live->placed_ = false;
    // fitToScreen reads this rect as the bounds the text must stay within.
    live->setRect(0, 0, kScreenWidth, kScreenHeight, false);
    return live;
}

void kaFloatingPoints::setPaused(bool pause, bool freeze) {
    // Only live pop-ups: a paused template would hand its cleared flag to
    // every later copy, and resuming never reaches an inactive one.
    if (!active_) return;
    // Just one of the two bits changes per call, so a resume must pass the same freeze value as
    // its pause; otherwise the bit that was cleared stays cleared.
    const int bit = freeze ? kNodeUpdate : kNodeRender;
    for (int i = 0; i < lineCount_; ++i) lines_[i].setFlagBits(bit, !pause);
    setFlagBits(bit, !pause);
}

void kaFloatingPoints::moveLine(int i, int dx, int dy) {
    xuiLabel& label = lines_[i];
    Rect r = label.getRect(false);
    invalidateRect(r);
    label.setRect(r.x + dx, r.y + dy, r.w, r.h, false);
    invalidateRect(label.getRect(false));
}

void kaFloatingPoints::fitToScreen(RenderContext& ctx) {
    ctx.setFont(lines_[0].getFont());
    const Rect first = lines_[0].getRect(false);
    const int stripHeight = ctx.getFont() != nullptr ? ctx.getFont()->getStripHeight() : 0;
    int right = first.x;
    int bottom = first.y;
    for (int i = 0; i < lineCount_; ++i) {
        const Rect r = lines_[i].getRect(false);
        int w = 0;
        int h = 0;
        if (i == 0)
            ctx.getStringExtent(lines_[i].getCaption(), &w, &h);
        else
            ctx.getTextExtent(lines_[i].getCaption().c_str(), &w, &h);
        right = std::max(right, r.x + w);
        bottom = std::max(bottom, r.y + stripHeight);
    }
    const Rect box{first.x, first.y, right - first.x, bottom - first.y};
    const Rect o = getRect(false);
    int left = std::max(box.x, o.x);
    // Tested after the left edge, so the right edge wins: in a rect 800 wide, text 100 wide at x
    // 750 gets left 700 and shiftX_ -50.
    if (box.x + box.w > o.x + o.w) left = o.x + o.w - box.w;
    int top = box.y;
    if (box.y < o.y)
        top = o.y;
    else if (box.y + box.h > o.y + o.h)
        top = o.y + o.h - box.h;
    shiftX_ = left - box.x;
    shiftY_ = top - box.y;
    if (shiftX_ == 0 && shiftY_ == 0) return;
    for (int i = 0; i < lineCount_; ++i) moveLine(i, shiftX_, shiftY_);
}

void kaFloatingPoints::render(RenderContext& ctx) {
    if (!active_) return;
    if (!placed_) fitToScreen(ctx);
    for (int i = 0; i < lineCount_; ++i) {
        xuiLabel& label = lines_[i];
        if (!label.hasFlags(kNodeRender)) continue;
        // The lines are members that this class draws itself, so each gets its own full rect as
        // the region to redraw.
        Region area;
        area.addRect(label.getRect(false));
        label.addToUpdateRegion(area);
        label.renderUpdateRegion(ctx);
    }
    if (!placed_) {
        placed_ = true;
        shiftX_ = 0;
        shiftY_ = 0;
    }
}

void kaFloatingPoints::update(float dt) {
    if (!active_) return;
    // 1. The move is per frame; the trail below the line is erased.
    if (placed_) {
        const int dy = direction_ == 2 ? kRisePerFrame : -kRisePerFrame;
        for (int i = 0; i < lineCount_; ++i) {
            xuiLabel& label = lines_[i];
            Rect r = label.getRect(false);
            label.setRect(r.x, r.y + dy, r.w, r.h, false);
            // One rect covers the old and the new position: going up from y 100 with height 20, it
            // spans 98 to 128.
            invalidateRect(Rect{r.x, std::min(r.y, r.y + dy), r.w, r.h + kTrail});
        }
    }
    // 2-3. A fade to 0 that lands on 0 when the time runs out; the step never
    // goes past what remains.
    remaining_ -= dt;
    if (remaining_ >= 0.0f) {
        // Dividing by what remains after this frame keeps the fade linear. With 1 second and dt
        // 0.25, alpha goes 1, 2/3, 1/3, 0. The test also keeps a remaining time of 0 out of the
        // division.
        const float fraction = remaining_ > dt ? dt / remaining_ : 1.0f;
        for (int i = 0; i < lineCount_; ++i) {
            xuiLabel& label = lines_[i];
            const float alpha = label.getTextAlpha();
            label.setTextAlpha(alpha + fraction * (0.0f - alpha));
            if (label.getTextAlpha() != alpha) invalidateRect(label.getRect(false));
        }
        return;
    }
    // Has to stay the last statement, since the object may be gone when finish returns.
    finish();
}

void kaFloatingPoints::finish() {
    // 4. Lines out, then the pop-up removes and deletes itself: nothing of
    // this object may be touched once the owner lets go.
    active_ = false;
    for (xuiLabel& label : lines_) {
        if (label.getTextAlpha() != 0.0f) invalidateRect(label.getRect(false));
        label.setTextAlpha(0.0f);
        label.setFlagBits(kLineFlags, false);
    }
    detachNode(this);
}

}  // namespace lum
