#pragma once
// The tile swap mini-game (page 5): the scene's picture cut into a grid of
// tiles and shuffled; the player picks two tiles and they change places in a
// short slide. A tile that lands on its own cell is placed (hidden, the
// picture shows through); when every tile is placed the picture fades in and
// the win is reported to the host after a short delay.
//
// States: 0 idle, 1 choosing the first tile, 2 choosing the second, 3 swapping,
// 5 hint blinking, 6 finished. A hint asked during a swap waits for the swap
// to end. A level whose grid cannot be cut (no picture, fewer than one row or
// column, cells under one pixel) starts nothing: the game stays idle.
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "minigames/tileswap/kaTileGameBase.h"

namespace lum {

class kaTileGameObject;
class kaTileGameObjects;
class xuiImage;

class kaTileGame : public kaTileGameBase {
public:
    enum State : int { kIdle = 0, kChooseFirst = 1, kChooseSecond = 2, kSwapping = 3, kHint = 5, kFinished = 6 };
    static constexpr float kSwapSpeed = 0.45f;
    static constexpr float kHintSeconds = 2.0f;

    kaTileGame();
    ~kaTileGame() override;
    kaTileGame(const kaTileGame&) = delete;

    bool isKindOf(int kind) const override;
    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;

    // The tiles of an earlier start go first.
    void start(const std::wstring& sceneName);
    // Every tile leaves the tree and is deleted.
    void clear();
    void showHint();

    // --- Set up (the reader and the application) ---
    void setLevelRoot(kaTileGameObjects* level) { level_ = level; }
    kaTileGameObjects* getLevelRoot() const { return level_; }
    void setOrigin(int x, int y) {
        originX_ = x;
        originY_ = y;
    }

    // --- State, for the application and tests ---
    int getState() const { return state_; }
    int getOriginX() const { return originX_; }
    int getOriginY() const { return originY_; }
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    int getTileWidth() const { return tileW_; }
    int getTileHeight() const { return tileH_; }
    int getFirst() const { return first_; }
    int getSecond() const { return second_; }
    int getHintA() const { return hintA_; }
    int getHintB() const { return hintB_; }
    bool isHintPending() const { return hintPending_; }
    // Indexed by grid position; follows the tiles as they move.
    const std::vector<kaTileGameObject*>& getTiles() const { return tiles_; }
    xuiImage* getSelectFrame() const { return selectFrame_; }
    xuiImage* getSelectedMarker() const { return selectedMarker_; }
    // The screen position of a grid cell's top left corner.
    Point cellOrigin(int position) const;

private:
    void cutTiles();
    void shuffle();
    void layOutTiles();
    void attachDecorations();
    // The index of the unplaced tile under the point, -1 for none.
    int unplacedTileAt(int x, int y) const;
    bool insideGrid(int x, int y) const;
    void onMotion(int x, int y);
    // True when the press chose a tile or started a swap.
    bool onPress(int x, int y);
    void startSwap();
    void completeSwap();
    void beginHint();
    void updateHint(float dt);
    void finish();

    xuiContainer* tileContainer_ = nullptr;
    xuiContainer* overlays_ = nullptr;
    kaTileGameObjects* level_ = nullptr;
    std::vector<kaTileGameObject*> tiles_;  // owned by the tree: the tile container, or the level root mid-swap
    xuiImage* selectFrame_ = nullptr;
    xuiImage* selectedMarker_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
    int state_ = kIdle;
    int first_ = 0;
    int second_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    int tileW_ = 0;
    int tileH_ = 0;
    int hintA_ = 0;
    int hintB_ = 0;
    float hintTimer_ = 0.0f;
    bool hintPending_ = false;
};

}  // namespace lum
