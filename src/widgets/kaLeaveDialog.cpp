/*
 * Switches the three nodes between their open and closed arrangement, and closes the dialog from
 * update when the armed timer runs out. open and close follow the same pattern: nodes and hover
 * states first, then the sound, and the state last. The timer is handled by arm and update alone,
 * apart from the state.
 */
#include "widgets/kaLeaveDialog.h"

#include "application/kaNodeKinds.h"
#include "audio/xuiSFX.h"
#include "controls/xuiFrame.h"
#include "widgets/kaHoverStates.h"

namespace lum {

namespace {

void play(xuiSFX* sound) {
    if (sound != nullptr) sound->play();
}

}  // namespace

kaLeaveDialog::kaLeaveDialog() : xuiDialog(kKindLeaveDialog) {}

bool kaLeaveDialog::isKindOf(int kind) const {
    return kind == kKindLeaveDialog || kind == kNodeDialog || kind == kNodeControl;
}

void kaLeaveDialog::setSpecialSound(int number, xuiSFX* sound) {
    // Sounds count from 1 and slots from 0, so sound 4 sits in slot 3.
    if (number >= 1 && number <= kSpecialSounds) specialSounds_[number - 1] = sound;
}

xuiSFX* kaLeaveDialog::getSpecialSound(int number) const {
    return number >= 1 && number <= kSpecialSounds ? specialSounds_[number - 1] : nullptr;
}

void kaLeaveDialog::arm() {
    elapsed_ = 0.0f;
    timerArmed_ = true;
}

void kaLeaveDialog::open() {
    if (frame_ != nullptr) frame_->show();
    // The page behind stays drawn but takes no updates or events.
    if (underlay_ != nullptr) underlay_->freeze();
    if (overlay_ != nullptr) overlay_->show();
    setChildButtonHover(overlay_, false);
    play(openSound_);
    state_ = kOpen;
}

void kaLeaveDialog::close() {
    if (frame_ != nullptr) frame_->hide();
    // Showing sets the frozen bits again as well.
    if (underlay_ != nullptr) underlay_->show();
    setChildButtonHover(underlay_, false);
    if (overlay_ != nullptr) overlay_->hide();
    play(closeSound_);
    state_ = kClosed;
}

void kaLeaveDialog::update(float dt) {
    if (!timerArmed_) return;
    elapsed_ += dt;
    if (elapsed_ < time_) return;
    // Disarming here makes each arm close the dialog once; with a time of 0, the first update
    // after arm closes it.
    timerArmed_ = false;
    close();
}

}  // namespace lum
