/*
 * Keeps one line of the item list in step with its pieces and plays the line's animations. When a
 * piece reports through onPieceDone() and no other is outstanding, update() takes the line through
 * states 2, 3 and 4: it dims, the strike-through wipes in and the list is told. If a successor is
 * queued by then, states 5 and 6 fade the old line out and replaceSet() hands the slot over. Each
 * step sets the next state itself. The fades share time_, so code that starts one from outside
 * must reset it too.
 */
#include "scenes/kaEyeSpySet.h"

#include <algorithm>

#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "widgets/kaImage.h"

namespace lum {

namespace {

constexpr float kDoneFadeSeconds = 0.12f;
constexpr float kStrikeWipeSeconds = 1.0f;
constexpr float kStrikeFadeSeconds = 0.5f;
// Taken off at each update, not per second: a cleared line goes from 0.5 to 0.15 and is gone at
// the second update.
constexpr float kFadeOutStep = 0.35f;
constexpr float kClearedAlpha = 0.5f;

}  // namespace

void kaEyeSpySet::addLineText(const std::wstring& text) {
    xuiLabel label;
    label.assignCaption(text);
    texts_.push_back(label);
}

void kaEyeSpySet::addPiece(kaEyeSpyImage* piece) {
    if (piece == nullptr) return;
    pieces_.push_back(piece);
    piece->setOwner(this);
}

bool kaEyeSpySet::areAllPiecesFound() {
    allFound_ = std::all_of(pieces_.begin(), pieces_.end(), [](const kaEyeSpyImage* p) { return p->isFound(); });
    return allFound_;
}

bool kaEyeSpySet::allPiecesDone() const {
    return std::all_of(pieces_.begin(), pieces_.end(), [](const kaEyeSpyImage* p) { return p->isDone(); });
}

int kaEyeSpySet::countPiecesFound() const {
    return static_cast<int>(
        std::count_if(pieces_.begin(), pieces_.end(), [](const kaEyeSpyImage* p) { return p->isFound(); }));
}

void kaEyeSpySet::onPieceDone() {
    if (!allPiecesDone()) return;
    state_ = 2;
    // stepDimming() measures from here and divides by fadeDuration_, so both must be set together
    // with the state.
    time_ = 0.0f;
    fadeDuration_ = kDoneFadeSeconds;
    alpha_ = 1.0f;
    invalidate();
}

void kaEyeSpySet::activatePieces(bool onlyNotDone) {
    for (kaEyeSpyImage* piece : pieces_) {
        if (!onlyNotDone || !piece->isDone()) piece->show();
    }
    invalidate();
}

void kaEyeSpySet::deactivatePieces() {
    for (kaEyeSpyImage* piece : pieces_) piece->freeze();
}

std::wstring kaEyeSpySet::currentLineText() const {
    // Texts are ordered by the number of finds: with one piece found, the line before that find
    // was text 0. The bounds check also covers more finds than texts.
    const int index = countPiecesFound() - 1;
    if (index < 0 || index >= getTextCount()) return std::wstring();
    return texts_[index].getCaption();
}

bool kaEyeSpySet::isWipeFinished(const kaImage* strike) { return strike->getMode() != kaImage::kModeWipe; }

void kaEyeSpySet::changeAlpha(float alpha) {
    // State 0 calls fadeIn() at every update while the list fades, so without this test a resting
    // line would be redrawn each time.
    if (alpha == alpha_) return;
    alpha_ = alpha;
    invalidate();
}

// ---- Drawing ----

xuiFont* kaEyeSpySet::pickFont(RenderContext& ctx, const std::wstring& text) const {
    // The first font in which the text fits, else the last.
    for (int i = 0; i < kaEyeSpyArea::kFontCount; ++i) {
        xuiFont* font = area_->getFont(i);
        if (font == nullptr) return nullptr;
        ctx.setFont(font);
        int w = 0;
        int h = 0;
        ctx.getStringExtent(text, &w, &h);
        if (w <= kMaxLineWidth || i == kaEyeSpyArea::kFontCount - 1) return font;
    }
    return nullptr;
}

void kaEyeSpySet::render(RenderContext& ctx) {
    if (area_ == nullptr) return;
    const int notDone = static_cast<int>(
        std::count_if(pieces_.begin(), pieces_.end(), [](const kaEyeSpyImage* p) { return !p->isDone(); }));
    // Counting at least one piece as open keeps the last text on the line while it is dimmed and
    // struck. With three pieces the index runs 0, 1, 2 and stays 2 once all are done; a set
    // without pieces gets -1 and draws nothing.
    currentText_ = getPieceCount() - std::max(notDone, 1);
    if (currentText_ < 0 || currentText_ >= getTextCount()) return;
    xuiLabel& label = texts_[currentText_];
    xuiFont* font = pickFont(ctx, label.getCaption());
    if (font == nullptr) return;
    const Rect r = getRect(false);
    label.setRect(r.x, r.y, r.w, r.h, false);
    label.setFont(font);
    label.setTextAlpha(alpha_);
    label.setHAlign(kAlignCentre);
    label.setVAlign(kAlignMiddle);
    Region area;
    area.addRect(r);
    label.addToUpdateRegion(area);
    label.renderUpdateRegion(ctx);
}

// ---- Line states ----

void kaEyeSpySet::update(float dt) {
    if (area_ == nullptr) return;
    time_ += dt;
    const int mode = area_->getMode();
    switch (state_) {
    case 0:
        if (mode == kaEyeSpyArea::kModeListFading && time_ >= startDelay_) fadeIn(time_ - startDelay_, 1.0f);
        break;
    case 1: fadeIn(time_, cleared_ ? kClearedAlpha : 1.0f); break;
    case 2:
        if (mode == kaEyeSpyArea::kModePlaying) stepDimming();
        break;
    case 3:
        if (mode == kaEyeSpyArea::kModePlaying) stepStrike();
        break;
    case 4: stepCleared(); break;
    case 5: stepStrikeFade(); break;
    case 6: stepFadeOut(); break;
    default: break;
    }
}

void kaEyeSpySet::fadeIn(float elapsed, float strikeAlpha) {
    const float target = cleared_ ? kClearedAlpha : 1.0f;
    // Progress is not scaled to the target, so a cleared line stops at 0.5 after half of
    // fadeDuration_. A duration of zero jumps to the target.
    const float progress = fadeDuration_ > 0.0f ? elapsed / fadeDuration_ : target;
    changeAlpha(std::clamp(progress, 0.0f, target));
    if (alpha_ < target) return;
    state_ = 0;
    // A set restored complete shows its strike-through again.
    if (cleared_) {
        state_ = 4;
        startStrike(strikeAlpha);
    }
}

void kaEyeSpySet::startStrike(float alpha) {
    if (strike_ == nullptr) return;
    strike_->setAlpha(alpha);
    strike_->setFadeDuration(0.0f);
    strike_->startValueTween(0.0f, 1.0f, kStrikeWipeSeconds);
    strike_->show();
}

void kaEyeSpySet::stepDimming() {
    // The dimming ends at half alpha, so with 0.12 s set it lasts about 0.06 s.
    changeAlpha(std::clamp(1.0f - std::min(time_ / fadeDuration_, 1.0f), 0.0f, 1.0f));
    if (alpha_ > kClearedAlpha) return;
    changeAlpha(kClearedAlpha);
    state_ = 3;
    startStrike(1.0f);
}

void kaEyeSpySet::stepStrike() {
    if (list_ == nullptr || strike_ == nullptr || !isWipeFinished(strike_)) return;
    // State and flag are set before the call, so the list sees a line that is already cleared.
    state_ = 4;
    cleared_ = true;
    list_->onSetCleared(this);
}

void kaEyeSpySet::stepCleared() {
    alpha_ = kClearedAlpha;
    invalidate();
    // This runs one update after onSetCleared(), so a successor queued during that call is found
    // here.
    if (next_ != nullptr) {
        state_ = 5;
        return;
    }
    freeze();
}

void kaEyeSpySet::stepStrikeFade() {
    if (strike_ != nullptr) {
        strike_->setFadeTarget(0.0f);
        strike_->setFadeDelay(0.0f);
        strike_->setFadeElapsed(0.0f);
        strike_->setFadeDuration(kStrikeFadeSeconds);
    }
    state_ = 6;
}

void kaEyeSpySet::stepFadeOut() {
    changeAlpha(alpha_ - kFadeOutStep);
    if (alpha_ > 0.0f) return;
    hide();
    if (list_ != nullptr) list_->replaceSet(this);
}

}  // namespace lum
