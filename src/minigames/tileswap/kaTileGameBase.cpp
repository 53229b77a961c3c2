/*
 * Handles the end of a game: beginEnd restarts the closing delay, endDelayRanOut must then be fed
 * each dt until it returns true, and reportWin does nothing without a host.
 */
#include "minigames/tileswap/kaTileGameBase.h"

#include "controls/xuiFrame.h"
#include "minigames/kaGridGameHost.h"

namespace lum {

// A slot outside 0..1 makes at() throw std::out_of_range.
void kaTileGameBase::playSound(int slot) { lum::playSound(sounds_.at(static_cast<size_t>(slot))); }

xuiFrame* kaTileGameBase::showBackgroundFrame() {
    backgroundFrame_ = dynamic_cast<xuiFrame*>(findInFirstChild(*this, L"tile_background_overlay", kNodeFrame));
    if (backgroundFrame_ != nullptr) backgroundFrame_->show();
    return backgroundFrame_;
}

void kaTileGameBase::beginEnd() {
    if (host_ != nullptr) host_->setPdaButtonsEnabled(false);
    if (backgroundFrame_ != nullptr) backgroundFrame_->hide();
    endElapsed_ = 0.0f;
    endDelay_ = kEndDelay;
}

bool kaTileGameBase::endDelayRanOut(float dt) {
    endElapsed_ += dt;
    // Stays true on later calls until beginEnd restarts the delay.
    return endElapsed_ > endDelay_;
}

void kaTileGameBase::reportWin() {
    if (host_ != nullptr) host_->onMiniGameWon();
}

}  // namespace lum
