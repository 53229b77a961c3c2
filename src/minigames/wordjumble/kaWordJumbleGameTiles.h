#pragma once
// The word jumble's level root: the tiles' look (fonts and the normal,
// selected and locked textures) and the containers "phrases" (the phrases
// to pick from) and "tiles" (the tile area, which owns the tiles).
#include <string>

#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class xuiFont;
class xuiTexture;

class kaWordJumbleGameTiles : public xuiContainer {
public:
    kaWordJumbleGameTiles() : xuiContainer(kKindWordJumbleTiles) {}

    bool isKindOf(int kind) const override {
        return kind == kKindWordJumbleTiles || kind == kNodeContainer || kind == kNodeControl;
    }

    xuiFont* getFont1() const { return font1_; }
    void setFont1(xuiFont* font) { font1_ = font; }
    xuiFont* getFont2() const { return font2_; }
    void setFont2(xuiFont* font) { font2_ = font; }
    xuiTexture* getNormalTexture() const { return normal_; }
    void setNormalTexture(xuiTexture* texture) { normal_ = texture; }
    xuiTexture* getSelectedTexture() const { return selected_; }
    void setSelectedTexture(xuiTexture* texture) { selected_ = texture; }
    xuiTexture* getLockedTexture() const { return locked_; }
    void setLockedTexture(xuiTexture* texture) { locked_ = texture; }
    // Kept as read; the game does not show it.
    const std::wstring& getText() const { return text_; }
    void setText(const std::wstring& text) { text_ = text; }

private:
    xuiFont* font1_ = nullptr;
    xuiFont* font2_ = nullptr;
    xuiTexture* normal_ = nullptr;
    xuiTexture* selected_ = nullptr;
    xuiTexture* locked_ = nullptr;
    std::wstring text_;
};

}  // namespace lum
