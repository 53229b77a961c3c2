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
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "minigames/tileswap/kaTileGameBase.h"

namespace lum {

class kaTileRotGameObject;
class kaTileRotGameObjects;
class xuiImage;

class kaTileRotGame : public kaTileGameBase {
public:
    enum State : int { kIdle = 0, kWaiting = 1, kTurning = 2, kFinished = 3 };
    static constexpr float kTurnSeconds = 0.2f;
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
    void setLevelRoot(kaTileRotGameObjects* level) { level_ = level; }
    kaTileRotGameObjects* getLevelRoot() const { return level_; }

    // --- State, for the application and tests ---
    int getState() const { return state_; }
    int getSelected() const { return selected_; }
    int getOriginX() const { return originX_; }
    int getOriginY() const { return originY_; }
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    int getTileWidth() const { return tileW_; }
    int getTileHeight() const { return tileH_; }
    const std::vector<kaTileRotGameObject*>& getTiles() const { return tiles_; }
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

    xuiContainer* tileContainer_ = nullptr;
    kaTileRotGameObjects* level_ = nullptr;
    std::vector<kaTileRotGameObject*> tiles_;  // owned by the tile container
    xuiImage* selectFrame_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
    int state_ = kIdle;
    int selected_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    int tileW_ = 0;
    int tileH_ = 0;
};

}  // namespace lum
