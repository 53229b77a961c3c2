// Pages, music themes, and pausing and resuming the game.
#include "application/kaApplication.h"

namespace lum {

void kaApplication::switchPage(int page) { page_ = page; }

void kaApplication::setPageInteractive(bool) {}

xuiNode* kaApplication::getPageNode(int) const { return nullptr; }

void kaApplication::playTheme(int theme) { musicTheme_ = theme; }

void kaApplication::playTrack(const std::wstring&) {}

void kaApplication::stopMusicTheme() { musicTheme_ = 0; }

void kaApplication::pauseGame() { paused_ = true; }

void kaApplication::resumeGame() { paused_ = false; }

void kaApplication::setFloatingPointsPaused(bool, bool) {}

void kaApplication::setPageAnimationsPaused(bool) {}

}  // namespace lum
