#pragma once
// The game's dialog. It holds no widgets of its own: it names three nodes of
// the document and switches them. Opening shows the frame (the dimming or
// backdrop rectangle), freezes the underlay (the page behind, still drawn)
// and shows the overlay (the panel with the dialog's texts and buttons);
// closing hides frame and overlay and shows the underlay again. The buttons
// directly in the overlay (and, on close, in the underlay) take their hover
// state from the pointer at once, so the one under it lights up without any
// mouse motion. Each of the three may be missing (null), and overlay and
// underlay may be of any kind: what needs a missing node is skipped, the
// sounds still play and the state still changes.
//
// An armed timer closes the dialog once `time` seconds have gone by. Four
// extra sounds are kept for the application's dialog-specific moments.
//
// Traversals and searches see a plain control: the dialog answers kinds 2,
// 6 and its own, not the container kind 5.
#include "tree/xuiDialog.h"

namespace lum {

class xuiFrame;
class xuiSFX;

class kaLeaveDialog : public xuiDialog {
public:
    enum State : int { kNeverOpened = 0, kOpen = 1, kClosed = 2 };
    static constexpr int kSpecialSounds = 4;

    kaLeaveDialog();

    bool isKindOf(int kind) const override;

    // Neither tests the state: opening an open dialog plays its sound again
    // and sets the hover states afresh.
    void open() override;
    void close() override;
    xuiNode* getOverlay() override { return overlay_; }
    xuiNode* getUnderlay() override { return underlay_; }
    xuiFrame* getFrame() const { return frame_; }

    // The nodes belong to the document.
    void setFrame(xuiFrame* frame) { frame_ = frame; }
    void setUnderlay(xuiNode* node) { underlay_ = node; }
    void setOverlay(xuiNode* node) { overlay_ = node; }
    void setOpenSound(xuiSFX* sound) { openSound_ = sound; }
    xuiSFX* getOpenSound() const { return openSound_; }
    void setCloseSound(xuiSFX* sound) { closeSound_ = sound; }
    xuiSFX* getCloseSound() const { return closeSound_; }
    // Sounds 1 to 4; other numbers are ignored (null).
    void setSpecialSound(int number, xuiSFX* sound);
    xuiSFX* getSpecialSound(int number) const;

    void setTime(float seconds) { time_ = seconds; }
    float getTime() const { return time_; }
    float getElapsed() const { return elapsed_; }
    bool isTimerArmed() const { return timerArmed_; }
    // Starts the auto-close timer from 0; the application calls it before open().
    void arm();

    int getState() const { return state_; }
    bool isOpen() const { return state_ == kOpen; }

    // Runs the armed timer; the update that reaches `time` disarms it and closes.
    void update(float dt) override;

private:
    xuiFrame* frame_ = nullptr;
    xuiNode* underlay_ = nullptr;
    xuiNode* overlay_ = nullptr;
    xuiSFX* openSound_ = nullptr;
    xuiSFX* closeSound_ = nullptr;
    xuiSFX* specialSounds_[kSpecialSounds] = {};
    float time_ = 0.0f;
    float elapsed_ = 0.0f;
    bool timerArmed_ = false;
    int state_ = kNeverOpened;
};

}  // namespace lum
