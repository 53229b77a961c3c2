#pragma once
// The tile rotation mini-game (page 6): the scene's picture cut through a mask
// into a grid of tiles, each turned a quarter, a half or three quarters from
// the game's generator. The left button turns the tile under the pointer a
// quarter left, the right button a quarter right. A row or column standing
// upright is fixed (its tiles disappear over the picture); when every tile is
// fixed the picture fades in and the win is reported to the host.
//
// A press selects the tile whose own upright cell holds the point, so a
// turned tile's overhang never selects its neighbour.
//
// States: 0 idle, 1 waiting for a click, 2 a tile is turning, 3 finished. A
// level whose grid cannot be cut (no picture or mask, fewer than one row or
// column, cells under one pixel) starts nothing: the game stays idle.
#include <array>
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "minigames/tileswap/kaTileEffects.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaClock;
class kaGridGameHost;
class kaScore;
class kaTileRotGameObject;
class kaTileRotGameObjects;
class xuiFrame;
class xuiImage;
class xuiSFX;

class kaTileRotGame : public xuiContainer {
public:
    enum State : int { kIdle = 0, kWaiting = 1, kTurning = 2, kFinished = 3 };
    enum Sound : int { kFoundSound = 0, kClickedSound = 1 };
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kEndDelay = 2.0f;
    // The picture's border: the grid starts this far inside it.
    static constexpr int kBorder = 2;

    kaTileRotGame();
    ~kaTileRotGame() override;
    kaTileRotGame(const kaTileRotGame&) = delete;

    bool isKindOf(int kind) const override;
    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;

    // The tiles of an earlier start go first.
    void start(const std::wstring& sceneName);
    // Every tile leaves the tree and is deleted.
    void clear();
    // Button 1 turns the selected tile a quarter left, 4 a quarter right.
    void rotateSelected(int button);
    void checkRowAndColumn();
    bool isSolved() const;

    // --- Set up (the reader and the application) ---
    void setHost(kaGridGameHost* host) { host_ = host; }
    void setLevelRoot(kaTileRotGameObjects* level) { level_ = level; }
    kaTileRotGameObjects* getLevelRoot() const { return level_; }
    void setSound(int slot, xuiSFX* sound) { sounds_.at(static_cast<size_t>(slot)) = sound; }
    xuiSFX* getSound(int slot) const { return sounds_.at(static_cast<size_t>(slot)); }
    void setClock(kaClock* clock) { clock_ = clock; }
    kaClock* getClock() const { return clock_; }
    void setScorekeeper(kaScore* score) { score_ = score; }
    kaScore* getScorekeeper() const { return score_; }

    // --- State, for the application and tests ---
    int getState() const { return state_; }
    int getSelected() const { return selected_; }
    int getOriginX() const { return originX_; }
    int getOriginY() const { return originY_; }
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    int getTileWidth() const { return tileW_; }
    int getTileHeight() const { return tileH_; }
    bool isHovering() const { return hover_; }
    const std::vector<kaTileRotGameObject*>& getTiles() const { return tiles_; }
    xuiImage* getPicture() const { return picture_.picture(); }
    xuiImage* getThumbnail() const { return picture_.thumbnail(); }
    xuiImage* getSelectFrame() const { return selectFrame_; }
    // The screen rectangle of a cell.
    Rect cellRect(int index) const;

private:
    void cutTiles();
    void turnTiles();
    void attachHighlights();
    // The cell under the point when its tile is not fixed, else -1.
    int unfixedCellAt(int x, int y) const;
    // Fixes the tiles of the cells when all stand upright; true when it did.
    bool fixWhenUpright(const std::vector<int>& cells);
    void finish();
    void playSound(int slot);

    kaGridGameHost* host_ = nullptr;
    xuiContainer* tileContainer_ = nullptr;
    kaTileRotGameObjects* level_ = nullptr;
    std::vector<kaTileRotGameObject*> tiles_;  // owned by the tile container
    xuiImage* selectFrame_ = nullptr;
    kaTilePicture picture_;
    xuiFrame* backgroundFrame_ = nullptr;
    std::array<xuiSFX*, 2> sounds_{};
    kaClock* clock_ = nullptr;
    kaScore* score_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
    int state_ = kIdle;
    int selected_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    int tileW_ = 0;
    int tileH_ = 0;
    float endElapsed_ = 0.0f;
    float endDelay_ = 0.0f;
    bool hover_ = true;
};

}  // namespace lum
