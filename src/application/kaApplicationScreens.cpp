// Screens, the splash sequence and the screen fades.
#include "application/kaApplication.h"
#include "controls/xuiImage.h"
#include "tree/xuiContainer.h"

namespace lum {
namespace {

bool hasPicture(const xuiImage* image) {
    return image != nullptr && image->getTexture() != nullptr && image->getTexture()->getSurface() != nullptr;
}

}  // namespace

void kaApplication::changeScreen(int screen) { requestedScreen_ = screen; }

void kaApplication::fadeInScreen(int, float, bool) {}

void kaApplication::fadeOutScreen(int, float) {}

void kaApplication::startScreenTransition(float, float, float, xuiNode*, int, bool) {}

void kaApplication::captureScreenNode(xuiNode*) {}

void kaApplication::releaseScreenNode() {}

bool kaApplication::fadeOutStep(RenderContext&, kaApplication*, void*, float) { return true; }

bool kaApplication::fadeInStep(RenderContext&, kaApplication*, void*, float) { return true; }

void kaApplication::introTimerStep(kaApplication*, void*, float) {}

void kaApplication::onTransitionFinished(bool) {}

xuiNode* kaApplication::getScreenNode(int) const { return nullptr; }

int kaApplication::nextSplashScreen() const {
    if (currentScreen_ == 0) {
        if (hasPicture(distributorSplash_)) return 1;
        if (hasPicture(publisherSplash_)) return 2;
        if (hasPicture(velmoraSplash_)) return 3;
    } else if (currentScreen_ == 1) {
        if (publisherSplash_ != nullptr) return 2;
        if (velmoraSplash_ != nullptr) return 3;
    }
    if (titleBack_ != nullptr) return 4;
    if (title_ != nullptr) return 5;
    return 0;
}

bool kaApplication::hitDistributorLogo(int x, int y) const {
    if (page_ != 1 || distributorLogo_ == nullptr || distributorLink_.empty()) return false;
    return distributorLogo_->getRect(true).contains(x, y);
}

void kaApplication::openDistributorLink() {}

}  // namespace lum
