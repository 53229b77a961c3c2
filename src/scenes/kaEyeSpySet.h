#pragma once
// A set: one line of the item list. It names what to look for (one text per
// count of pieces still to find), refers to the pieces that answer to it and
// animates its line: fade in, dim and strike through when every piece is
// done, fade out when a queued successor takes its slot.
//
// Line states:
//   0 fading in after the start delay (area mode 3), then resting
//   1 fading in after a replacement (any mode)
//   2 every piece done: dimming to half (area mode 4)
//   3 strike-through wiping in (area mode 4)
//   4 cleared: half alpha; frozen, or on to 5 when a successor is queued
//   5 strike fading out
//   6 line fading out, then the successor takes the slot
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "controls/xuiControl.h"
#include "controls/xuiLabel.h"

namespace lum {

class kaEyeSpyArea;
class kaEyeSpyImage;
class kaEyeSpyPlaylist;
class kaImage;

class kaEyeSpySet : public xuiControl {
public:
    static constexpr int kMaxLineWidth = 125;

    kaEyeSpySet() : xuiControl(kKindEyeSpySet) {}
    kaEyeSpySet(const kaEyeSpySet&) = delete;
    kaEyeSpySet& operator=(const kaEyeSpySet&) = delete;

    bool isKindOf(int kind) const override { return kind == kKindEyeSpySet || engineIsKindOf(kNodeControl, kind); }
    void update(float dt) override;
    void render(RenderContext& ctx) override;

    void addLineText(const std::wstring& text);
    // The piece gets this set as its owner.
    void addPiece(kaEyeSpyImage* piece);
    int getTextCount() const { return static_cast<int>(texts_.size()); }
    const std::wstring& getLineText(int index) const { return texts_[index].getCaption(); }
    int getPieceCount() const { return static_cast<int>(pieces_.size()); }
    kaEyeSpyImage* getPiece(int index) const { return pieces_[index]; }

    // Also stored as the all-found flag. True without pieces.
    bool areAllPiecesFound();
    bool allPiecesDone() const;
    int countPiecesFound() const;
    // A piece's animation ended: with every piece done the line dims.
    void onPieceDone();
    // Drawn and clickable (only the pieces not done, when asked).
    void activatePieces(bool onlyNotDone);
    // Drawn but frozen: not shown in the list.
    void deactivatePieces();
    // The text that was on the line before the latest find; empty before any.
    std::wstring currentLineText() const;

    kaEyeSpyArea* getArea() const { return area_; }
    void setArea(kaEyeSpyArea* area) { area_ = area; }
    kaEyeSpyPlaylist* getList() const { return list_; }
    void setList(kaEyeSpyPlaylist* list) { list_ = list; }
    kaEyeSpySet* getNextSet() const { return next_; }
    void setNextSet(kaEyeSpySet* next) { next_ = next; }
    kaImage* getStrikeImage() const { return strike_; }
    void setStrikeImage(kaImage* strike) { strike_ = strike; }
    int getLineState() const { return state_; }
    void setLineState(int state) { state_ = state; }
    int getSlot() const { return slot_; }
    void setSlot(int slot) { slot_ = slot; }
    bool isCleared() const { return cleared_; }
    void setCleared(bool cleared) { cleared_ = cleared; }
    bool isAllFound() const { return allFound_; }
    void setAllFound(bool found) { allFound_ = found; }
    bool isTaken() const { return taken_; }
    void setTaken(bool taken) { taken_ = taken; }
    float getAlpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    float getFadeDuration() const { return fadeDuration_; }
    void setFadeDuration(float seconds) { fadeDuration_ = seconds; }
    float getStartDelay() const { return startDelay_; }
    void setStartDelay(float seconds) { startDelay_ = seconds; }
    float getTime() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    int getCurrentTextIndex() const { return currentText_; }

    // The strike image has wiped in (or never started a wipe).
    static bool isWipeFinished(const kaImage* strike);

protected:
    explicit kaEyeSpySet(int kind) : xuiControl(kind) {}

private:
    void invalidate() { invalidateRect(getRect(false)); }
    void changeAlpha(float alpha);
    void fadeIn(float elapsed, float strikeAlpha);
    void startStrike(float alpha);
    void stepDimming();
    void stepStrike();
    void stepCleared();
    void stepStrikeFade();
    void stepFadeOut();
    xuiFont* pickFont(RenderContext& ctx, const std::wstring& text) const;

    kaEyeSpyArea* area_ = nullptr;
    kaEyeSpyPlaylist* list_ = nullptr;
    kaEyeSpySet* next_ = nullptr;
    kaImage* strike_ = nullptr;
    std::vector<xuiLabel> texts_;
    std::vector<kaEyeSpyImage*> pieces_;
    int currentText_ = 0;
    int state_ = 0;
    int slot_ = -1;
    bool cleared_ = false;
    bool allFound_ = false;
    bool taken_ = false;
    float alpha_ = 1.0f;
    float fadeDuration_ = 0.0f;
    float startDelay_ = 0.0f;
    float time_ = 0.0f;
};

}  // namespace lum
