/*
 * Gives tests a board they can drive frame by frame and look into: a document tree is built from a
 * small layout, filled from a fixed seed, and moved on by explicit steps. The order is to
 * construct a BoardScene, call start(), wait with settle(), then write keys or swap. A scorekeeper
 * given to the scene must be set before start(), which passes it on. The scene and the board share
 * the host: swap() writes the swapped tiles there and the board can ask for them. Cells are read
 * back through the board, so tests see its own state.
 */
#pragma once
// A match-three board built in code, as a level document gives it: tiles at
// the game's geometry, item types with small pictures, shadows, background
// tiles, the power-up container and the blast animations. A stand-in for the
// game holds the overlay and the swapped tiles and plays swaps the way the
// game does. Frames are stepped through the real update traversal at 40 ms,
// with the game's generator seeded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Random.h"
#include "controls/xuiImage.h"
#include "driver/DisplayDriver.h"
#include "minigames/matchthree/kaMatchThreeBoardHost.h"
#include "minigames/matchthree/kaMatchThreeGameBoard.h"
#include "minigames/matchthree/kaMatchThreeGameItem.h"
#include "minigames/matchthree/kaMatchThreeGameItemType.h"
#include "minigames/matchthree/kaMatchThreeGameTile.h"
#include "render/xuiTexture.h"
#include "traversal/xuiUpdateTraversal.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"

namespace lum::matchthree_test {

constexpr float kFrame = 0.04f;
// Top left corner of cell (0, 0). A cell starts at kLeft + col * kCell and kTop + row * kCell, and
// tests work out expected score positions from the same sums.
constexpr int kLeft = 250;
constexpr int kTop = 77;
constexpr int kCell = kaMatchThreeGameBoard::kCellSize;
// Frames of the blast animations: more than 6 + the largest side.
constexpr int kBlastFrames = 24;

class TestHost : public kaMatchThreeBoardHost {
public:
    xuiImage* getBoardOverlay() override { return overlay; }
    // The null test matters: before the first swap a and b are both null, and a null tile would
    // otherwise count as swapped.
    bool isSwappedTile(const kaMatchThreeGameTile* tile) const override { return tile && (tile == a || tile == b); }
    bool showSecondHelp() override {
        // Counts the calls and answers with holdOnRest, which stays false unless a test sets it.
        ++restCount;
        return holdOnRest;
    }

    xuiImage* overlay = nullptr;
    kaMatchThreeGameTile* a = nullptr;
    kaMatchThreeGameTile* b = nullptr;
    bool holdOnRest = false;
    int restCount = 0;
};

// The nodes are given raw pointers to these textures, so the caller has to keep the result for as
// long as the nodes are in use.
inline std::unique_ptr<xuiTexture> makeTexture(int w, int h) {
    auto texture = std::make_unique<xuiTexture>();
    texture->create(w, h);
    return texture;
}

struct BoardLayout {
    int rows = 8;
    int cols = 8;
    int itemTypes = 6;
    unsigned seed = 1;
    // Cells without a tile, as (col, row).
    std::vector<std::pair<int, int>> holes;
    // Sets the width of the blast strip: 24 frames of 20 pixels make 480. A test lowers it to get
    // an animation that ends before the farthest cell's turn.
    int blastFrames = kBlastFrames;
};

inline BoardLayout boardLayout(int rows, int cols, int itemTypes, unsigned seed) {
    BoardLayout layout;
    layout.rows = rows;
    layout.cols = cols;
    layout.itemTypes = itemTypes;
    layout.seed = seed;
    return layout;
}

class BoardScene {
public:
    explicit BoardScene(const BoardLayout& layout = BoardLayout()) : layout_(layout) {
        selectDisplayDriverTable("tzSDL");
        normal_ = makeTexture(kCell, kCell);
        clearedOver_ = makeTexture(kCell, kCell);
        powerUp_ = makeTexture(86, 86);
        blast_ = makeTexture(20 * layout.blastFrames, 20);
        auto board = std::make_unique<kaMatchThreeGameBoard>();
        board_ = doc_.addChild(std::move(board));
        // These are the sides asked for; init() may change them. Tiles are made from the layout,
        // so cells added by the board stay without a tile.
        board_->setRows(layout.rows);
        board_->setCols(layout.cols);
        board_->setNormalTexture(normal_.get());
        board_->setClearedOverTexture(clearedOver_.get());
        // The three power-up kinds share one picture, so tests tell them apart by getPowerUpKind()
        // and not by texture.
        board_->setPowerUpVTexture(powerUp_.get());
        board_->setPowerUpHTexture(powerUp_.get());
        board_->setPowerUpVHTexture(powerUp_.get());
        tiles_ = addContainer(L"tiles");
        addContainer(L"items");
        types_ = addContainer(L"itemtypes");
        shadows_ = addContainer(L"shadows");
        background_ = addContainer(L"backgroundtiles");
        addContainer(L"powerups");
        for (const wchar_t* id : {L"bombanim", L"bombanim_up", L"bombanim_down", L"bombanim_left", L"bombanim_right"}) {
            auto image = std::make_unique<xuiImage>();
            image->setName(id);
            image->setTexture(blast_.get());
            image->setFrameSize(20, 20);
            // Stopped and hidden, so that the five images neither play nor show by themselves when
            // the document is stepped.
            image->setPlayType(kPlayStopped);
            image->hide();
            board_->addChild(std::move(image));
        }
        auto overlay = std::make_unique<xuiImage>();
        // The overlay surrounds the cells with a margin of 10 pixels on each side, hence 20 more
        // in width and height. It belongs to the document, not to the board.
        overlay->setRect(kLeft - 10, kTop - 10, layout.cols * kCell + 20, layout.rows * kCell + 20, false);
        host_.overlay = doc_.addChild(std::move(overlay));
        for (int i = 0; i < layout.itemTypes; ++i) addItemType(i);
        for (int row = 0; row < layout.rows; ++row)
            for (int col = 0; col < layout.cols; ++col) addTile(col, row);
    }

    // As the game starts the board.
    void start() {
        board_->setHost(&host_);
        board_->setScorekeeper(score_);
        // The cells exist only after init(), and cellRef() raises before it, so the tiles are
        // entered below and not in the constructor.
        board_->init();
        board_->setTilesContainer(tiles_);
        for (int i = 0; i < tiles_->getChildCount(); ++i) {
            auto* tile = static_cast<kaMatchThreeGameTile*>(tiles_->getChild(i));
            // cellRef() returns the cell itself and the tile is written into it. A hole has no
            // tile in the container, so its cell stays null.
            board_->cellRef(tile->getColumn(), tile->getRow()) = tile;
        }
        // Seeded right before the fill, so the same layout and seed give the same board whatever
        // was drawn earlier in the process.
        seedGameRandom(layout_.seed);
        board_->fill();
    }

    void step(int frames = 1) {
        // The whole document is traversed, so nodes added beside the board, such as floating
        // points, move on as well.
        for (int i = 0; i < frames; ++i) xuiUpdateTraversal(kFrame).traverse(&doc_);
    }
    // Frames until done holds; false at the cap.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // The condition is tested before each step, so nothing moves if it already holds. The
        // default of 2000 frames is 80 seconds of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    bool settle(int maxFrames = 2000) {
        // Both halves are needed: a board at rest can still have an item in a swap move or
        // highlighted.
        return runUntil([&] { return board_->getState() == kaMatchThreeGameBoard::kAtRest && board_->allItemsIdle(); },
                        maxFrames);
    }

    kaMatchThreeGameTile* tile(int col, int row) const { return board_->tileAt(col, row); }
    int key(int col, int row) const {
        kaMatchThreeGameTile* t = tile(col, row);
        // 0 stands for a cell without a tile and is no item type's key, since those start at 1. A
        // search along a line of equal keys therefore stops at a hole.
        return t ? t->itemKey() : 0;
    }
    // Writes keys row by row: a digit is a key, anything else leaves the cell.
    void setKeys(const std::vector<std::string>& rows) {
        // Rows and strings may be shorter than the board; what they do not reach keeps its key.
        // For example "    111" as the third string writes key 1 into columns 4 to 6 of row 2.
        for (int row = 0; row < static_cast<int>(rows.size()); ++row)
            for (int col = 0; col < static_cast<int>(rows[row].size()); ++col) {
                char c = rows[row][col];
                kaMatchThreeGameTile* t = tile(col, row);
                if (c >= '0' && c <= '9' && t && t->getItem()) t->getItem()->setKey(c - '0');
            }
    }
    // Keys that make no run anywhere, for the cells a test does not write.
    void setCheckerKeys() {
        for (int row = 0; row < layout_.rows; ++row)
            for (int col = 0; col < layout_.cols; ++col)
                if (kaMatchThreeGameTile* t = tile(col, row))
                    if (t->getItem()) t->getItem()->setKey(5 + ((col + 2 * row) % 3));
    }
    // True when some cell's item makes a run of three.
    bool anyRun() const {
        for (int row = 0; row < layout_.rows; ++row)
            for (int col = 0; col < layout_.cols; ++col)
                if (board_->makesRun(key(col, row), row, col)) return true;
        return false;
    }

    // The game's swap: power-ups exchanged, both items move, then the
    // board's test; kept swaps are committed and matched, others go back.
    bool swap(kaMatchThreeGameTile* a, kaMatchThreeGameTile* b) {
        kaMatchThreeGameItem* itemA = a->getItem();
        kaMatchThreeGameItem* itemB = b->getItem();
        if (!itemA || !itemB) return false;
        // Both stay set after the swap, through the removal that follows, until the next swap
        // replaces them.
        host_.a = a;
        host_.b = b;
        a->exchangePowerUps(*b);
        itemA->startSwapMove(b);
        itemB->startSwapMove(a);
        runUntil([&] { return itemA->isIdle() && itemB->isIdle(); }, 100);
        // The test comes before the commit: the tiles still hold their old items here, so a
        // refused swap only has to move the pictures back and exchange the power-ups once more.
        if (!board_->swapMakesRun(a, b)) {
            a->exchangePowerUps(*b);
            itemA->startSwapMove(a);
            itemB->startSwapMove(b);
            runUntil([&] { return itemA->isIdle() && itemB->isIdle(); }, 100);
            return false;
        }
        // The commit must come first: it puts the items into their new tiles and derives the
        // power-up from the shape of the run, which findMatches() then starts to remove.
        board_->commitSwap(a, b);
        board_->findMatches();
        return true;
    }

    int tileCount() const { return tiles_->getChildCount(); }

    kaMatchThreeGameBoard& board() { return *board_; }
    TestHost& host() { return host_; }
    xuiContainer& shadows() { return *shadows_; }
    xuiContainer& background() { return *background_; }
    xuiDocument& doc() { return doc_; }
    void setScorekeeper(kaScore* score) { score_ = score; }
    int typeKey(int index) const { return static_cast<kaMatchThreeGameItemType*>(types_->getChild(index))->getKey(); }

private:
    xuiContainer* addContainer(const wchar_t* id) {
        auto container = std::make_unique<xuiContainer>();
        container->setName(id);
        return board_->addChild(std::move(container));
    }

    void addItemType(int index) {
        auto type = std::make_unique<kaMatchThreeGameItemType>();
        type->setName(L"item" + std::to_wstring(index));
        // Index and key differ by one: the type at index 3 has key 4. Use typeKey() to get from
        // one to the other.
        type->setKey(index + 1);
        pictures_.push_back(makeTexture(8, 8));
        type->setStaticTexture(pictures_.back().get());
        pictures_.push_back(makeTexture(16, 8));
        type->setAnimatedTexture(pictures_.back().get());
        pictures_.push_back(makeTexture(16, 8));
        type->setBombTexture(pictures_.back().get());
        // The animated and bomb pictures are 16 by 8, so this size gives them two frames, while
        // the static one has a single frame.
        type->setFrameSize(8, 8);
        type->setFrameDuration(0.1f);
        type->setOffset(7, 7);
        types_->addChild(std::move(type));
    }

    void addTile(int col, int row) {
        // A hole gets no tile, shadow or background image, and tileCount() leaves it out: an 8 by
        // 8 layout with two holes has 62 tiles.
        for (auto hole : layout_.holes)
            if (hole.first == col && hole.second == row) return;
        int x = kLeft + col * kCell;
        int y = kTop + row * kCell;
        auto tile = std::make_unique<kaMatchThreeGameTile>();
        tile->setRect(x, y, kCell, kCell, false);
        tile->setNormalFace(normal_.get());
        tile->setClearedFace(clearedOver_.get());
        // setCell() takes the row first, the reverse of this method's parameters.
        tile->setCell(row, col);
        tile->updateName();
        tiles_->addChild(std::move(tile));
        auto shadow = std::make_unique<xuiImage>();
        // The same rectangle as the tile's, because a tile is matched with its shadow by position.
        shadow->setRect(x, y, kCell, kCell, false);
        shadows_->addChild(std::move(shadow));
        auto back = std::make_unique<xuiImage>();
        back->setRect(x, y, kCell, kCell, false);
        background_->addChild(std::move(back));
    }

    BoardLayout layout_;
    std::unique_ptr<xuiTexture> normal_;
    std::unique_ptr<xuiTexture> clearedOver_;
    std::unique_ptr<xuiTexture> powerUp_;
    std::unique_ptr<xuiTexture> blast_;
    std::vector<std::unique_ptr<xuiTexture>> pictures_;
    TestHost host_;
    kaScore* score_ = nullptr;
    // Declared after the textures and the host, so it is destroyed before them: the nodes it owns
    // hold raw pointers to both. The pointers below refer to nodes inside this tree and own
    // nothing.
    xuiDocument doc_;
    kaMatchThreeGameBoard* board_ = nullptr;
    xuiContainer* tiles_ = nullptr;
    xuiContainer* types_ = nullptr;
    xuiContainer* shadows_ = nullptr;
    xuiContainer* background_ = nullptr;
};

}  // namespace lum::matchthree_test
