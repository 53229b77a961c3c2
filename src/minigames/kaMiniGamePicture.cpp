/*
 * Moves a page from one background picture to the next, with the caller's alpha variable carrying
 * the resting alpha between calls.
 */
#include "minigames/kaMiniGamePicture.h"

#include "controls/xuiImage.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {

xuiImage* swapMiniGamePicture(xuiControl* holder, const std::wstring& id, xuiImage* shown, float& alpha) {
    if (shown != nullptr) {
        // Has to come before alpha is overwritten below, while it still belongs to the old
        // picture.
        shown->setAlpha(alpha);
        shown->hide();
    }
    if (holder == nullptr) return nullptr;
    auto* picture = dynamic_cast<xuiImage*>(findNode(id, kNodeImage, holder));
    if (picture == nullptr) return nullptr;
    alpha = picture->getAlpha();
    picture->setAlpha(alpha);
    picture->setFadeTarget(alpha);
    picture->setFadeDuration(0.0f);
    picture->show();
    picture->invalidateRect(picture->getRect(false));
    return picture;
}

}  // namespace lum
