#pragma once
// One letter of the word jumble. Its place in the phrase (current position)
// and the place it belongs to (home position) index the phrase; it draws the
// texture of its look and its letter over it. The tile area owns the tile;
// the game only points at it, and a tile going away tells its game.
#include "application/kaNodeKinds.h"
#include "controls/xuiControl.h"

namespace lum {

class kaWordJumbleGame;
class xuiFont;
class xuiTexture;

class kaWordJumbleGameTile : public xuiControl {
public:
    enum Look : int { kLookNormal = 0, kLookSelected = 1, kLookLocked = 2 };
    // A move of this many pixels takes no time at all.
    static constexpr float kInstantDistance = 1176.0f;

    kaWordJumbleGameTile() : xuiControl(kKindWordJumbleTile) {}
    ~kaWordJumbleGameTile() override;
    kaWordJumbleGameTile(const kaWordJumbleGameTile&) = delete;

    bool isKindOf(int kind) const override { return kind == kKindWordJumbleTile || kind == kNodeControl; }

    kaWordJumbleGame* getGame() const { return game_; }
    void setGame(kaWordJumbleGame* game) { game_ = game; }
    void setTextures(xuiTexture* normal, xuiTexture* selected, xuiTexture* locked);
    void setFont(xuiFont* font) { font_ = font; }
    xuiFont* getFont() const { return font_; }

    wchar_t getLetter() const { return letter_[0]; }
    void setLetter(wchar_t letter) { letter_[0] = letter; }
    // The number of characters before it in the phrase that are not letters:
    // the same for every letter of a word.
    int getWord() const { return word_; }
    void setWord(int word) { word_ = word; }
    int getHomePosition() const { return homePosition_; }
    void setHomePosition(int position) { homePosition_ = position; }
    int getCurrentPosition() const { return currentPosition_; }
    void setCurrentPosition(int position) { currentPosition_ = position; }

    int getLook() const { return look_; }
    void setLook(int look);
    bool isLocked() const { return locked_; }
    void lock();
    float getAlpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }

    // Flies to (x, y) in speed x (1 - distance / kInstantDistance) seconds.
    void moveTo(int x, int y, float speed);
    bool isMoving() const { return moving_; }

    void update(float dt) override;
    void render(RenderContext& ctx) override;

private:
    void invalidate() { invalidateRect(getRect(false)); }
    xuiTexture* lookTexture() const;
    void arrive();

    kaWordJumbleGame* game_ = nullptr;
    xuiTexture* textures_[3] = {};
    xuiFont* font_ = nullptr;
    int word_ = 0;
    int homePosition_ = 0;
    int currentPosition_ = 0;
    float moveElapsed_ = 0.0f;
    float moveDuration_ = 0.0f;
    float alpha_ = 1.0f;
    bool locked_ = false;
    Point moveStart_;
    Point moveTarget_;
    bool moving_ = false;
    int look_ = kLookNormal;
    wchar_t letter_[2] = {0, 0};
};

}  // namespace lum
