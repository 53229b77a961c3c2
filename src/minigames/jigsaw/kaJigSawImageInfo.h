#pragma once
// How one jigsaw piece is cut: its mask (alpha), emboss and shadow, and its
// home on the screen (the position). A resource: the loader keeps it out of
// its container's children, found through the document it came in.
#include "tree/xuiResource.h"

namespace lum {

class xuiImage;
class xuiTexture;

class kaJigSawImageInfo : public xuiResource {
public:
    kaJigSawImageInfo();

    bool isKindOf(int kind) const override;

    int getX() const { return x_; }
    int getY() const { return y_; }
    void setHome(int x, int y);
    xuiTexture* getPiece() const { return piece_; }
    void setPiece(xuiTexture* texture) { piece_ = texture; }
    xuiTexture* getAlpha() const { return alpha_; }
    void setAlpha(xuiTexture* texture) { alpha_ = texture; }
    xuiTexture* getEmboss() const { return emboss_; }
    void setEmboss(xuiTexture* texture) { emboss_ = texture; }
    xuiImage* getShadow() const { return shadow_; }
    void setShadow(xuiImage* shadow) { shadow_ = shadow; }

private:
    int x_ = 0;
    int y_ = 0;
    // Nodes of the level document, not owned.
    xuiTexture* piece_ = nullptr;
    xuiTexture* alpha_ = nullptr;
    xuiTexture* emboss_ = nullptr;
    xuiImage* shadow_ = nullptr;
};

}  // namespace lum
