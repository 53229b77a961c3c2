#pragma once
// A match-three board put together in code under a document: the tiles,
// items and power-ups containers at the page's origin, tiles on the 58 px
// grid at (250, 77), pictures painted here, the real tzSDL driver on SDL's
// dummy video, frames stepped at 40 ms through the real update pass and
// drawn through the real rendering pass. The mouse position is the stage's.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "../controls/font_image_canvas.h"
#include "driver/DisplayDriver.h"
#include "minigames/matchthree/kaMatchThreeGameItem.h"
#include "minigames/matchthree/kaMatchThreeGameTile.h"
#include "surface_counter.h"
#include "test_screen.h"
#include "traversal/xuiRenderingTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"

namespace lum::matchthree_test {

constexpr float kFrame = 0.04f;
constexpr int kCell = 58;
constexpr int kLeft = 250;
constexpr int kTop = 77;

constexpr uint32_t kStill = 0xFFFF0000;
constexpr uint32_t kBomb = 0xFF0000FF;
constexpr uint32_t kNormalFace = 0xFF808080;
constexpr uint32_t kClearedFace = 0xFF00FF00;
// Frame i of the animation strip is (i * 16, 255, 0).
inline uint32_t animationFrame(int i) { return 0xFF00FF00 | static_cast<uint32_t>(i * 16) << 16; }

using testing_support::SurfaceCounter;

class Stage : public testing::Test {
protected:
    Stage() : screen_(testing_support::openScreen()), savedMouse_(displayDriver().getMouseState) {
        mouse() = Point{0, 0};
        displayDriver().getMouseState = [](int* x, int* y) -> uint8_t {
            *x = mouse().x;
            *y = mouse().y;
            return 0;
        };
        page_ = doc_.addChild(std::make_unique<xuiContainer>());
        page_->setRect(0, 0, 800, 600, false);
        tiles_ = addContainer();
        items_ = addContainer();
        powerUps_ = addContainer();
        still_ = solid(64, 64, kStill);
        bomb_ = solid(64, 64, kBomb);
        animated_ = canvas::makePicture(512, 64);
        for (int i = 0; i < 8; ++i) canvas::paint(*animated_, Rect{64 * i, 0, 64, 64}, animationFrame(i));
        normal_ = solid(kCell, kCell, kNormalFace);
        clearedOver_ = solid(kCell, kCell, kClearedFace);
        powerUpStrip_ = solid(516, 86, 0xFFFFFF00);
    }
    ~Stage() override { displayDriver().getMouseState = savedMouse_; }

    static Point& mouse() {
        static Point p;
        return p;
    }
    static std::unique_ptr<xuiTexture> solid(int w, int h, uint32_t argb) {
        auto texture = canvas::makePicture(w, h);
        canvas::paint(*texture, Rect{0, 0, w, h}, argb);
        return texture;
    }

    xuiContainer* addContainer() {
        xuiContainer* c = page_->addChild(std::make_unique<xuiContainer>());
        c->setRect(0, 0, 800, 600, false);
        return c;
    }

    // A tile of the grid, its faces set as the game sets them.
    kaMatchThreeGameTile* addTile(int column, int row) {
        auto* tile = tiles_->addChild(std::make_unique<kaMatchThreeGameTile>());
        tile->setRect(kLeft + kCell * column, kTop + kCell * row, kCell, kCell, false);
        tile->setNormalFace(normal_.get());
        tile->setClearedFace(clearedOver_.get());
        tile->setPowerUpContainer(powerUps_);
        tile->setCell(row, column);
        tile->updateName();
        return tile;
    }

    // An item standing on a tile as the board's createItem leaves it, at
    // rest (offset 4, 4 as in the sample content).
    kaMatchThreeGameItem* addItem(kaMatchThreeGameTile* tile, int key = 1) {
        auto* item = items_->addChild(
            std::make_unique<kaMatchThreeGameItem>(still_.get(), animated_.get(), bomb_.get()));
        item->setOffset(4, 4);
        item->setFrameSize(64, 64);
        item->setFrameTime(0.08f);
        item->setPlayCount(kPlayForever);
        item->setKey(key);
        item->setTile(tile);
        tile->setItem(item);
        Rect cell = tile->getRect(false);
        item->setRect(cell.x + 4 - 7, cell.y + 4 - 7, 64, 64, false);
        return item;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) xuiUpdateTraversal(kFrame).traverse(&doc_);
    }
    // Steps until the item's state is not `state`; the number of frames, or
    // -1 after `limit`.
    int framesWhile(const kaMatchThreeGameItem* item, int state, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            step();
            if (item->getState() != state) return n;
        }
        return -1;
    }
    void draw() {
        canvas_.clear();
        doc_.invalidateAll();
        xuiRenderingTraversal(canvas_.ctx()).traverse(&doc_);
    }
    static std::pair<int, int> position(kaMatchThreeGameItem* item) {
        Rect r = item->getRect(false);
        return {r.x, r.y};
    }

    DriverScreen* screen_;
    decltype(DisplayDriver::getMouseState) savedMouse_;
    std::unique_ptr<xuiTexture> still_, bomb_, animated_, normal_, clearedOver_, powerUpStrip_;
    xuiDocument doc_;
    xuiContainer* page_;
    xuiContainer* tiles_;
    xuiContainer* items_;
    xuiContainer* powerUps_;
    canvas::Canvas canvas_{800, 600, 0x000000};
};

}  // namespace lum::matchthree_test
