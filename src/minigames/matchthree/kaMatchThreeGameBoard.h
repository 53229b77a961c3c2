#pragma once
// The match-three board: the grid of tiles, the items on them and the rules.
// It fills the board (with the built-in tutorial move), tests and commits
// swaps, finds runs, gives power-ups, arms and detonates bombs, clears cells,
// lets items fall and refills, re-matches (cascades), scores the runs,
// reshuffles, looks for a possible move (hint) and plays the final clearing.
//
// Cells are (column, row) from the top left; the cells vector is row-major.
// The board owns its items: once restacked they sit in the "items"
// container, before that the board holds them itself.
//
// States: 0 at rest, 1 items dropping in, 2 removal, 3 falling and refill,
// 4 final clearing starts, 6 final items vanishing, 7 background fade,
// 8 the end.
//
// Every loop that draws random items until one fits is bounded: with too few
// item types the last draw is taken. A reshuffle asked while a step runs
// waits until the board is at rest.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "base/Exception.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaMatchThreeBoardHost;
class kaMatchThreeGameItem;
class kaMatchThreeGameItemType;
class kaMatchThreeGameTile;
class kaScore;
class xuiImage;
class xuiSFX;
class xuiTexture;

class kaMatchThreeGameBoard : public xuiContainer {
public:
    enum State : int {
        kAtRest = 0,
        kDroppingIn = 1,
        kRemoval = 2,
        kRefilling = 3,
        kFinalClearing = 4,
        kFinalVanishing = 6,
        kFinalFade = 7,
        kFinished = 8,
    };
    // Match flags of a cell in the current step.
    enum MatchFlag : int { kFlagRun = 2, kFlagBlast = 4, kFlagNewlyCleared = 0x10 };

    static constexpr int kCellSize = 58;
    // Rows and columns are kept within this; a board with the tutorial move
    // has at least kTutorialRows x kTutorialCols cells.
    static constexpr int kMaxSide = 16;
    static constexpr int kTutorialRows = 5;
    static constexpr int kTutorialCols = 4;
    // Draws of a random item before the last one is taken as it is.
    static constexpr int kMaxItemDraws = 64;
    static constexpr float kBlastFrameTime = 0.0675f;

    kaMatchThreeGameBoard();
    ~kaMatchThreeGameBoard() override;
    kaMatchThreeGameBoard(const kaMatchThreeGameBoard&) = delete;

    bool isKindOf(int kind) const override;
    void update(float dt) override;

    // --- Set up (the reader and the game) ---
    void setRows(int rows) { rows_ = rows; }
    void setCols(int cols) { cols_ = cols; }
    int getRows() const { return rows_; }
    int getCols() const { return cols_; }
    void setHost(kaMatchThreeBoardHost* host) { host_ = host; }
    kaMatchThreeBoardHost* getHost() const { return host_; }
    void setScorekeeper(kaScore* score) { scorekeeper_ = score; }
    void setDropInSound(xuiSFX* sound) { dropInSound_ = sound; }
    void setMatchSound(xuiSFX* sound) { matchSound_ = sound; }
    void setPowerUpSound(xuiSFX* sound) { powerUpSound_ = sound; }
    void setBombSound(xuiSFX* sound) { bombSound_ = sound; }
    void setNormalTexture(xuiTexture* t) { normal_ = t; }
    void setClearedTexture(xuiTexture* t) { cleared_ = t; }
    void setClearedOverTexture(xuiTexture* t) { clearedOver_ = t; }
    void setPowerUpVTexture(xuiTexture* t) { powerUpV_ = t; }
    void setPowerUpHTexture(xuiTexture* t) { powerUpH_ = t; }
    void setPowerUpVHTexture(xuiTexture* t) { powerUpVH_ = t; }
    xuiTexture* getNormalTexture() const { return normal_; }
    xuiTexture* getClearedTexture() const { return cleared_; }
    xuiTexture* getClearedOverTexture() const { return clearedOver_; }
    xuiTexture* getPowerUpVTexture() const { return powerUpV_; }
    xuiTexture* getPowerUpHTexture() const { return powerUpH_; }
    xuiTexture* getPowerUpVHTexture() const { return powerUpVH_; }
    // The game's "tiles" container.
    void setTilesContainer(xuiContainer* tiles) { tiles_ = tiles; }
    xuiContainer* getTilesContainer() const { return tiles_; }

    // --- Cells ---
    kaMatchThreeGameTile*& cellRef(int col, int row) {
        checkCell(col, row, __LINE__);
        return cells_[static_cast<size_t>(col + row * cols_)];
    }
    kaMatchThreeGameTile* cellAt(int col, int row) const {
        checkCell(col, row, __LINE__);
        return cells_[static_cast<size_t>(col + row * cols_)];
    }
    bool isInside(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }
    // The tile of a cell, null outside the board or before init.
    kaMatchThreeGameTile* tileAt(int col, int row) const;

    // --- The game's calls ---
    void init();
    void fill();
    void reshuffle();
    // Measured on the board as it stands after the swap move (each item
    // already on its new tile): true when either item makes a run there.
    bool swapMakesRun(kaMatchThreeGameTile* a, kaMatchThreeGameTile* b) const;
    void commitSwap(kaMatchThreeGameTile* a, kaMatchThreeGameTile* b);
    void findMatches();
    void showHintMove();
    bool allTilesCleared(int count) const;
    bool removeFinishedClones();
    void markTutorialTiles(kaMatchThreeGameTile*& a, kaMatchThreeGameTile*& b);
    void clearTutorialHighlight();
    bool allItemsIdle() const;
    void clear();

    int getState() const { return state_; }
    void setState(int state) { state_ = state; }
    int getCascade() const { return cascade_; }
    void setCascade(int cascade) { cascade_ = cascade; }
    void setFinalStep(int step) { finalStep_ = step; }
    bool isReshufflePending() const { return reshufflePending_; }

    // --- Rules, also used by the tests ---
    // Length minus one of the run through (col, row) of that key.
    int horizontalRun(int row, int key, int col, bool acrossPowerUps) const;
    int verticalRun(int key, int row, int col, bool acrossPowerUps) const;
    bool makesRun(int key, int row, int col) const;
    // The hint shape at a cell: the cell beyond a line's end and the item
    // diagonally beside it.
    bool findMoveAt(int col, int row, kaMatchThreeGameTile*& a, kaMatchThreeGameTile*& b) const;
    bool noMovesLeft() const;

    const std::vector<kaMatchThreeGameItem*>& getItems() const { return items_; }
    const std::vector<xuiImage*>& getClones() const { return clones_; }
    const std::map<std::wstring, kaMatchThreeGameTile*>& getClearSet() const { return clearSet_; }
    int getMatchFlags(const std::wstring& tileName) const;
    xuiContainer* getItemsContainer() const { return itemsContainer_; }
    xuiContainer* getPowerUpsContainer() const { return powerUps_; }

private:
    [[noreturn]] static void raise(const char* message, int line) { throw ArgumentException(__FILE__, line, message); }
    void checkCell(int col, int row, int line) const {
        if (cells_.empty()) raise("board has not been initialized", line);
        if (row < 0 || row >= rows_ || col < 0 || col >= cols_) raise("subscript out of bounds", line);
    }
    int keyAt(int col, int row) const;
    bool hasPowerUpAt(int col, int row) const;
    xuiContainer* findContainer(const wchar_t* id);
    xuiImage* findImage(const wchar_t* id);
    void clampSize();
    bool tutorialPatternFits() const;

    // Items.
    kaMatchThreeGameItemType* randomItemType() const;
    // A random type that makes no run at the cell (nor has avoidKey, when
    // not 0); after a bounded number of draws the best there is.
    kaMatchThreeGameItemType* fittingItemType(int col, int row, int avoidKey = 0) const;
    kaMatchThreeGameItem* createItem(kaMatchThreeGameItemType* type, kaMatchThreeGameTile* tile);
    void firstFill();
    void refillAll();
    void restackItems();
    void deleteItem(kaMatchThreeGameItem* item);
    void deleteAllItems();
    void findShadow(kaMatchThreeGameTile* tile);
    void playSound(xuiSFX* sound);

    // Matching.
    void makePowerUpAfterSwap(kaMatchThreeGameTile* tile);
    void powerUpsFromRuns();
    void detonate(kaMatchThreeGameTile* tile, int row, int col);
    void blastColumn(kaMatchThreeGameTile* tile, int row, int col);
    void blastRow(kaMatchThreeGameTile* tile, int row, int col);
    xuiImage* spawnVerticalBomb(kaMatchThreeGameTile* tile, xuiImage*& down);
    xuiImage* spawnHorizontalBomb(kaMatchThreeGameTile* tile, xuiImage*& right);
    xuiImage* cloneAnimation(xuiImage* image);
    void markBlasted(int row, int col, xuiImage* clone, int order);
    void clearTile(kaMatchThreeGameTile* tile);
    void scoreRuns(int bit, int& newly);
    void scoreLine(int bit, bool rowWise, int line, int& newly);
    void reportRun(kaMatchThreeGameTile* last, bool rowWise, int length, int newly);

    // States.
    bool clearSetReady() const;
    void removeClearedItems();
    void applyGravity();
    void startFinalClearing();
    bool allItemsGone() const;
    void fadeBackgroundTiles();
    bool atRestForShuffle() const;

    kaMatchThreeBoardHost* host_ = nullptr;
    int rows_ = 0;
    int cols_ = 0;
    int cascade_ = 0;
    int finalStep_ = 0;
    float stateTimer_ = 0.0f;
    float stateLimit_ = 0.0f;
    kaScore* scorekeeper_ = nullptr;
    xuiSFX* dropInSound_ = nullptr;
    xuiSFX* matchSound_ = nullptr;
    xuiSFX* powerUpSound_ = nullptr;
    xuiSFX* bombSound_ = nullptr;
    std::vector<kaMatchThreeGameTile*> cells_;
    xuiContainer* tiles_ = nullptr;
    xuiContainer* itemsContainer_ = nullptr;
    xuiContainer* itemTypes_ = nullptr;
    xuiContainer* shadows_ = nullptr;
    xuiContainer* backgroundTiles_ = nullptr;
    xuiContainer* powerUps_ = nullptr;
    xuiImage* bombAnim_ = nullptr;
    xuiImage* bombAnimUp_ = nullptr;
    xuiImage* bombAnimDown_ = nullptr;
    xuiImage* bombAnimLeft_ = nullptr;
    xuiImage* bombAnimRight_ = nullptr;
    std::vector<xuiImage*> clones_;
    std::vector<kaMatchThreeGameItem*> items_;
    // Items not yet in "items" (before the first restack, or without it).
    std::vector<std::unique_ptr<kaMatchThreeGameItem>> unplaced_;
    std::map<std::wstring, kaMatchThreeGameTile*> clearSet_;
    std::map<std::wstring, int> matchFlags_;
    xuiTexture* normal_ = nullptr;
    xuiTexture* cleared_ = nullptr;
    xuiTexture* clearedOver_ = nullptr;
    xuiTexture* powerUpV_ = nullptr;
    xuiTexture* powerUpH_ = nullptr;
    xuiTexture* powerUpVH_ = nullptr;
    int state_ = kAtRest;
    bool reshufflePending_ = false;
};

}  // namespace lum
