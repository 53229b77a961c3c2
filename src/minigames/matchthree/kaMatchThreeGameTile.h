#pragma once
// One cell of the match-three board: its face, the cleared face that fades
// out once the cell is matched, the power-up it may carry and its wait for a
// passing blast. It holds the item standing on it, or none.
#include <memory>
#include <string>

#include "application/kaNodeKinds.h"
#include "controls/xuiControl.h"
#include "minigames/matchthree/kaPixelCopy.h"

namespace lum {

class xuiContainer;
class xuiImage;
class xuiTexture;
class kaMatchThreeGameItem;

class kaMatchThreeGameTile : public xuiControl {
public:
    enum PowerUpKind : int {
        kPowerUpColumn = 0,
        kPowerUpRow = 1,
        kPowerUpBoth = 2,
        kPowerUpNone = 4,
    };
    enum State : int {
        kNormal = 0,
        kCleared = 1,  // the cleared face is fading out
        kGone = 3,     // cleared; nothing drawn
    };
    enum Mode : int {
        kModeIdle = 0,
        kModeClearedFade = 1,
        kModeBlastWait = 2,
    };
    static constexpr float kClearedFadeSeconds = 1.15f;

    kaMatchThreeGameTile();
    // Takes its power-up image out of the power-up container and unlinks
    // its item.
    ~kaMatchThreeGameTile() override;
    kaMatchThreeGameTile(const kaMatchThreeGameTile&) = delete;

    bool isKindOf(int kind) const override;

    kaMatchThreeGameItem* getItem() const { return item_; }
    void setItem(kaMatchThreeGameItem* item) { item_ = item; }
    // The item's key, 0 without an item.
    int itemKey() const;

    // Face 0, shared with every tile.
    void setNormalFace(xuiTexture* texture) { normalFace_ = texture; }
    xuiTexture* getNormalFace() const { return normalFace_; }
    // Face 1: a private copy over the pixels of the board's cleared picture,
    // so that each tile fades on its own surface alpha. Null forgets it.
    void setClearedFace(const xuiTexture* source);
    xuiTexture* getClearedFace() const;

    void setPowerUpContainer(xuiContainer* container) { powerUpContainer_ = container; }
    xuiContainer* getPowerUpContainer() const { return powerUpContainer_; }
    void setShadow(xuiImage* shadow) { shadow_ = shadow; }
    xuiImage* getShadow() const { return shadow_; }

    int getRow() const { return row_; }
    int getColumn() const { return column_; }
    void setCell(int row, int column) {
        row_ = row;
        column_ = column;
    }
    // The name becomes "r<row>c<column>".
    void updateName();

    // Alpha of the face of the current state (normal or cleared), written as
    // its surface alpha.
    void setAlpha(float alpha);
    float getAlpha() const { return alpha_; }

    // The cell becomes cleared at alpha 1 and its cleared face fades out
    // over the given time.
    void startClearedFade(float seconds);
    // The cell waits until the blast animation reaches the frame `order`
    // (or has stopped, or is gone), then clears itself, hides its shadow,
    // drops its power-up and makes its item vanish.
    void startBlastWait(xuiImage* blast, int order);
    bool isWaitingForBlast() const { return mode_ == kModeBlastWait; }
    xuiImage* getBlastClone() const { return blast_; }
    int getBlastOrder() const { return blastOrder_; }

    // The board may take this cell's item away after a match: it has an
    // item that has vanished or is an armed bomb, and no blast is still on
    // its way to it.
    bool isReadyForRemoval() const;

    // The power-up as a swap or the power-up rules leave it: kind 4 hides
    // the image, any other shows it with the texture.
    void setPowerUp(int kind, xuiTexture* texture);
    // The power-up rules' setter: nothing for kind 4 or a null texture.
    void setPowerUpKind(int kind, xuiTexture* texture);
    void removePowerUp();
    void exchangePowerUps(kaMatchThreeGameTile& other);
    int getPowerUpKind() const { return powerUpKind_; }
    bool hasPowerUp() const { return powerUpKind_ != kPowerUpNone; }
    xuiTexture* getPowerUpTexture() const;
    // Null until the first power-up.
    xuiImage* getPowerUpImage() const;

    int getState() const { return state_; }
    int getMode() const { return mode_; }
    bool isCleared() const { return state_ == kCleared || state_ == kGone; }
    float getFadeTimer() const { return fadeTimer_; }
    float getClearedFadeTime() const { return clearedFadeTime_; }

    void update(float dt) override;
    void render(RenderContext& ctx) override;

private:
    class PowerUpImage;

    xuiTexture* currentFace() const;
    void showPowerUpImage(xuiTexture* texture);
    // The power-up image, made and added to the container on first use.
    xuiImage* ensurePowerUpImage();
    void forgetPowerUpImage() { powerUpImage_ = nullptr; }
    bool blastHasArrived() const;
    void clearByBlast();
    void stepClearedFade(float dt);

    kaMatchThreeGameItem* item_ = nullptr;
    xuiContainer* powerUpContainer_ = nullptr;
    xuiImage* shadow_ = nullptr;
    PowerUpImage* powerUpImage_ = nullptr;  // owned (see the destructor)
    xuiImage* blast_ = nullptr;
    xuiNode* blastParent_ = nullptr;  // where the blast clone lives while it plays
    xuiTexture* normalFace_ = nullptr;
    std::unique_ptr<kaPixelCopy> clearedFace_;
    int row_ = 0;
    int column_ = 0;
    int blastOrder_ = -1;
    float fadeTimer_ = 0.0f;
    float alpha_ = 1.0f;
    float targetAlpha_ = 1.0f;
    float clearedFadeTime_ = 0.0f;
    int powerUpKind_ = kPowerUpNone;
    int state_ = kNormal;
    int mode_ = kModeIdle;
};

}  // namespace lum
