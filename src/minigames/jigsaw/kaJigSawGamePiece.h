#pragma once
// One jigsaw piece: an image of its own texture, cut from the picture at
// start, with its info's emboss drawn over it and its info's shadow image
// following it a few pixels below. It lies (0), is held (1), turns while held
// (2), flies back to where it lay (7) or is placed (8).
//
// While held, the piece and its shadow are children of the game (drawn on
// top); dropping puts them back where they were picked up.
#include <memory>
#include <string>

#include "base/Rect.h"
#include "controls/xuiImage.h"

namespace lum {

class kaJigSawGame;
class xuiContainer;
class xuiTexture;

class kaJigSawGamePiece : public xuiImage {
public:
    enum State : int {
        kLying = 0,
        kHeld = 1,
        kTurning = 2,
        kFlyingBack = 7,
        kPlaced = 8,
    };

    kaJigSawGamePiece();
    ~kaJigSawGamePiece() override;
    kaJigSawGamePiece(const kaJigSawGamePiece&) = delete;

    bool isKindOf(int kind) const override;

    // Replaces the piece's texture by a cut of the picture along the mask
    // (kaJigSawCut.h); the rectangle keeps its position and takes the size.
    void cutFromPicture(xuiTexture* mask, xuiTexture* picture, const Rect& source, int maskX, int maskY);
    // The angle (degrees) with the emboss and the shadow turned to match.
    void setRotation(float angle);
    // Starts a turn from the current angle; a negative angle turns from 360.
    void rotateTo(float angle, float duration);
    // Picks up (true) or drops (false); a drop over the picture flies back to
    // the rest position, elsewhere the drop point becomes the rest position.
    void setHeld(bool held, bool overPicture);
    // Back where it was picked up, lying at its rest position (no flight).
    void putBack();
    // Out of "completed" (with its shadow) into pieces, lying: at the end, or
    // at the places it and its shadow were picked up from.
    void returnTo(xuiContainer* pieces, bool atPickedIndex);
    // Into "completed" at its home.
    void placeHome(xuiContainer* completed);
    // Moves, the shadow following.
    void moveTo(int x, int y);
    // The size drawn: of the turned copy, or of the texture.
    int drawnWidth() const { return getImageWidth(); }
    int drawnHeight() const { return getImageHeight(); }
    // A fade of the piece (and its emboss) from its alpha now.
    void fadeTo(float target, float duration);
    // Upright with its centre inside its home less a 5-pixel margin.
    bool isSnapped();

    void update(float dt) override;
    void render(RenderContext& ctx) override;

    int getState() const { return state_; }
    void setState(int state) { state_ = state; }
    bool isLocked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }
    Point getHome() const { return home_; }
    void setHome(Point home) { home_ = home; }
    Point getRest() const { return rest_; }
    void setRest(Point rest) { rest_ = rest; }
    const std::wstring& getImageInfoName() const { return imageInfoName_; }
    void setImageInfoName(const std::wstring& name) { imageInfoName_ = name; }
    xuiTexture* getEmboss() const { return emboss_; }
    void setEmboss(xuiTexture* emboss);
    xuiImage* getShadow() const { return shadow_; }
    void setShadow(xuiImage* shadow) { shadow_ = shadow; }
    kaJigSawGame* getGame() const { return game_; }
    void setGame(kaJigSawGame* game) { game_ = game; }
    float getTargetAngle() const { return targetAngle_; }
    // Pixels the shadow lies below the piece.
    int shadowOffset() const;

private:
    void moveShadow();
    void fadeStep(float dt);
    void turnStep(float dt);
    void flightStep(float dt);
    void pickUp();
    void drop();

    int state_ = kLying;
    bool locked_ = false;
    float duration_ = 0.0f;
    float timer_ = 0.0f;
    float startAngle_ = 0.0f;
    float targetAngle_ = 0.0f;
    float scale_ = 1.0f;
    float fadeStart_ = 1.0f;
    Point home_;
    Point flightStart_;
    Point rest_;
    std::wstring imageInfoName_;
    xuiTexture* emboss_ = nullptr;  // the info's, shared
    xuiImage* shadow_ = nullptr;    // the info's shadow image
    std::unique_ptr<xuiTexture> embossCopy_;
    std::unique_ptr<xuiTexture> own_;  // the cut
    kaJigSawGame* game_ = nullptr;
    // Where the piece and its shadow sat before being picked up.
    xuiContainer* previousParent_ = nullptr;
    xuiContainer* shadowParent_ = nullptr;
    int index_ = -1;
    int shadowIndex_ = -1;
};

}  // namespace lum
