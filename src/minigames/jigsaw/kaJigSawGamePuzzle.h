#pragma once
// The jigsaw level's board: the containers "pieces" (the pieces still to
// place, each after its shadow) and "completed" (the placed ones), and the
// offsets the cut and the homes are shifted by.
#include "tree/xuiContainer.h"

namespace lum {

class kaJigSawGamePuzzle : public xuiContainer {
public:
    kaJigSawGamePuzzle();

    bool isKindOf(int kind) const override;

    int getMaskXOffset() const { return maskXOffset_; }
    int getMaskYOffset() const { return maskYOffset_; }
    int getXOffset() const { return xOffset_; }
    int getYOffset() const { return yOffset_; }
    void setMaskOffsets(int x, int y) {
        maskXOffset_ = x;
        maskYOffset_ = y;
    }
    void setHomeOffsets(int x, int y) {
        xOffset_ = x;
        yOffset_ = y;
    }

private:
    int maskXOffset_ = 0;
    int maskYOffset_ = 0;
    int xOffset_ = 0;
    int yOffset_ = 0;
};

}  // namespace lum
