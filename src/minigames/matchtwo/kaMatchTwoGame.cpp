/*
 * Swaps the page's backdrop by name; when no image matches, the old one is still hidden and none
 * is current.
 */
#include "minigames/matchtwo/kaMatchTwoGame.h"

#include "controls/xuiImage.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {

void kaMatchTwoGame::showOverlay(const std::wstring& levelName) {
    if (overlay_ != nullptr) overlay_->hide();
    overlay_ = static_cast<xuiImage*>(findNode(L"matchtwogame_" + levelName, kNodeImage, this));
    if (overlay_ != nullptr) overlay_->show();
}

}  // namespace lum
