#pragma once
// One cell of the word search: the letter placed there (0 while empty), the
// letter it shows (the placed one in either case), and its look: one of the
// level's backgrounds, selected, or locked once its word is found. At the end
// it fades out after a delay of its own. The grid container owns the tile.
#include "application/kaNodeKinds.h"
#include "controls/xuiControl.h"

namespace lum {

class xuiFont;
class xuiTexture;
class kaWordSearchGameTiles;

class kaWordSearchGameTile : public xuiControl {
public:
    enum Look : int { kLookNormal = 0, kLookSelected = 1, kLookLocked = 2 };
    static constexpr int kBackgrounds = 7;

    kaWordSearchGameTile() : xuiControl(kKindWordSearchTile) {}

    bool isKindOf(int kind) const override { return kind == kKindWordSearchTile || kind == kNodeControl; }

    // The backgrounds, selected and locked textures of the level.
    void setTextures(const kaWordSearchGameTiles& level);
    void setFont(xuiFont* font) { font_ = font; }
    xuiFont* getFont() const { return font_; }
    // A background among those set; with none set the index stays as it is.
    void pickBackground();
    int getBackgroundIndex() const { return backgroundIndex_; }

    wchar_t getLetter() const { return letter_; }
    wchar_t getShownLetter() const { return shown_[0]; }
    // A letter of a word: the cell becomes used.
    void placeLetter(wchar_t letter, wchar_t shown);
    // A filler letter: the cell stays unused.
    void setFiller(wchar_t letter);
    bool isUsed() const { return used_; }

    int getLook() const { return look_; }
    void setLook(int look);
    float getAlpha() const { return alpha_; }
    bool isFading() const { return fading_; }
    void fadeOut(float delay, float duration);

    void update(float dt) override;
    void render(RenderContext& ctx) override;

private:
    void invalidate() { invalidateRect(getRect(false)); }
    xuiTexture* lookTexture() const;

    float fadeElapsed_ = 0.0f;
    float fadeDelay_ = 0.0f;
    float fadeDuration_ = 0.0f;
    float alpha_ = 1.0f;
    float fadeTarget_ = 0.0f;
    xuiTexture* backgrounds_[kBackgrounds] = {};
    xuiTexture* selected_ = nullptr;
    xuiTexture* locked_ = nullptr;
    xuiFont* font_ = nullptr;
    bool used_ = false;
    bool fading_ = false;
    int look_ = kLookNormal;
    int backgroundIndex_ = 0;
    wchar_t shown_[2] = {0, 0};
    wchar_t letter_ = 0;
};

}  // namespace lum
