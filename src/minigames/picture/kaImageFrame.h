#pragma once
// Small steps the picture games' images share: the frame size of an image
// (its frame, else its whole texture, else its rectangle), moves in screen
// coordinates, and the way back into the container an object flew out of.
#include <memory>

#include "controls/xuiImage.h"
#include "render/xuiTexture.h"
#include "tree/xuiContainer.h"

namespace lum {

inline int imageFrameWidth(xuiImage& image) {
    if (image.getFrameWidth() > 0) return image.getFrameWidth();
    if (image.getTexture() != nullptr && image.getTexture()->getWidth() > 0) return image.getTexture()->getWidth();
    return image.getRect(false).w;
}

inline int imageFrameHeight(xuiImage& image) {
    if (image.getFrameHeight() > 0) return image.getFrameHeight();
    if (image.getTexture() != nullptr && image.getTexture()->getHeight() > 0) return image.getTexture()->getHeight();
    return image.getRect(false).h;
}

// Moves a control to a point of the screen, whatever its parent's origin.
inline void moveToScreen(xuiControl& control, int x, int y, int w, int h) {
    int ox = 0, oy = 0;
    if (auto* parent = dynamic_cast<xuiControl*>(control.getParent())) {
        const Rect origin = parent->getRect(true);
        ox = origin.x;
        oy = origin.y;
    }
    control.setRect(x - ox, y - oy, w, h, true);
}

// Out of wherever it is and back into home at index; should home refuse it,
// it stays with fallback rather than being lost.
inline void returnToParent(xuiControl& node, xuiContainer* home, int index, xuiContainer* fallback) {
    if (home == nullptr || node.getParent() == home) return;
    std::unique_ptr<xuiControl> self = takeFromParent(&node);
    if (self == nullptr) return;
    std::unique_ptr<xuiControl> refused = home->insertChild(std::move(self), index);
    if (refused != nullptr && fallback != nullptr) fallback->addChild(std::move(refused));
}

}  // namespace lum
