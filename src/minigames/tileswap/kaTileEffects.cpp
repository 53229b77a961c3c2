/*
 * Starts and stops alpha fades on images and swaps the picture and thumbnail that belong to a
 * scene. The fade helpers only set an image's fade fields, so the movement itself happens as the
 * image is updated. kaTilePicture borrows its images from the tree and never deletes them.
 */
#include "minigames/tileswap/kaTileEffects.h"

#include <algorithm>

#include "audio/xuiSFX.h"
#include "controls/xuiImage.h"
#include "render/xuiTexture.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"

namespace lum {

void startFade(xuiImage& image, float target, float seconds) {
    image.setFadeTarget(target);
    image.setFadeDuration(seconds);
    image.setFadeElapsed(0.0f);
    image.setFadeDelay(0.0f);
}

void setAlphaStill(xuiImage& image, float alpha) {
    image.setFadeDuration(0.0f);
    image.setFadeElapsed(0.0f);
    image.setFadeTarget(alpha);
    image.setAlpha(alpha);
}

// Does nothing while the alpha lies strictly between low and 1, so it can be called every frame
// without restarting a running fade. With low 0.3, an alpha of 0.6 is left alone.
void pulse(xuiImage& image, float low, float seconds) {
    if (image.getAlpha() >= 1.0f) {
        startFade(image, low, seconds);
    } else if (image.getAlpha() <= low) {
        startFade(image, 1.0f, seconds);
    }
}

void playSound(xuiSFX* sound) {
    if (sound != nullptr) sound->play();
}

xuiNode* findInFirstChild(xuiContainer& game, const std::wstring& id, int kind) {
    xuiControl* first = game.getChild(0);
    return first != nullptr ? findNode(id, kind, first) : nullptr;
}

void kaTilePicture::select(xuiContainer& game, const std::wstring& prefix, const std::wstring& thumbPrefix,
                           const std::wstring& scene) {
    if (thumbnail_ != nullptr) thumbnail_->hide();
    thumbnail_ = dynamic_cast<xuiImage*>(findInFirstChild(game, thumbPrefix + scene, kNodeImage));
    if (thumbnail_ != nullptr) thumbnail_->show();
    if (picture_ != nullptr) {
        // The old alpha must go back before the next lookup. If the same scene is selected again
        // after a fade, alpha_ is then read from the restored value and not from the faded one.
        setAlphaStill(*picture_, alpha_);
        picture_->hide();
    }
    picture_ = dynamic_cast<xuiImage*>(findInFirstChild(game, prefix + scene, kNodeImage));
    if (picture_ == nullptr) return;
    alpha_ = picture_->getAlpha();
    setAlphaStill(*picture_, alpha_);
    picture_->show();
    picture_->invalidateRect(picture_->getRect(false));
}

Rect kaTilePicture::cutArea() const {
    if (picture_ == nullptr || picture_->getTexture() == nullptr) return Rect{};
    const xuiTexture& texture = *picture_->getTexture();
    // A frame larger than the pixels would cut tiles out of memory the picture
    // does not own.
    return Rect{0, 0, std::clamp(picture_->getFrameWidth(), 0, texture.getWidth()),
                std::clamp(picture_->getFrameHeight(), 0, texture.getHeight())};
}

}  // namespace lum
