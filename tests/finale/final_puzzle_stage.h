#pragma once
// The final puzzles put together in code as their page and level file hold
// them: the puzzle at the page's origin, the item box at (0, 473, 800, 90)
// first under it, then the level's nodes; pictures painted here, the real
// tzSDL driver on SDL's dummy video, input sent through the real event pass
// and frames stepped at 40 ms through the real update pass. A host stands in
// for the application and counts its calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../controls/font_image_canvas.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "controls/xuiUse.h"
#include "minigames/finalpuzzle/kaFinalPuzzle.h"
#include "minigames/finalpuzzle/kaFinalPuzzleHost.h"
#include "minigames/finalpuzzle/kaFinalPuzzleObject.h"
#include "minigames/finalpuzzle/kaFinalPuzzleScrollItemBox.h"
#include "test_screen.h"
#include "traversal/xuiEventTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"

namespace lum::finale_test {

constexpr float kFrame = 0.04f;
constexpr int kBoxY = 473;

struct Host : kaFinalPuzzleHost {
    int stage1 = 0, stage2 = 0, stage3 = 0, endMission = 0;
    bool stage3DialogOpen = false;
    void showFinalPuzzleStage1Complete() override { ++stage1; }
    void showFinalPuzzleStage2Complete() override { ++stage2; }
    void showFinalPuzzleStage3Complete() override {
        ++stage3;
        stage3DialogOpen = true;
    }
    void showEndMission() override { ++endMission; }
    bool isFinalPuzzleStage3DialogOpen() override { return stage3DialogOpen; }
};

class PuzzleStage : public testing::Test {
protected:
    PuzzleStage() : screen_(testing_support::openScreen()) {
        page_ = doc_.addChild(std::make_unique<xuiContainer>());
        page_->setRect(0, 0, 800, 600, false);
    }

    static std::unique_ptr<xuiTexture> solid(int w, int h, uint32_t argb = 0xFF806040) {
        auto texture = canvas::makePicture(w, h);
        canvas::paint(*texture, Rect{0, 0, w, h}, argb);
        return texture;
    }
    xuiTexture* picture(int w, int h) {
        textures_.push_back(solid(w, h));
        return textures_.back().get();
    }
    template <class T>
    T* add(xuiContainer* under, const wchar_t* id, Rect r) {
        auto* node = under->addChild(std::make_unique<T>());
        node->setName(id);
        // Sized as the content writes them: no container sizes itself.
        if constexpr (std::is_base_of_v<xuiContainer, T>) node->setAutoGeometry(false, false, false, false);
        node->setRect(r.x, r.y, r.w, r.h, false);
        return node;
    }
    xuiContainer* container(xuiContainer* under, const wchar_t* id) {
        return add<xuiContainer>(under, id, Rect{0, 0, 800, 600});
    }
    // The box first under the puzzle, with its arrows after the level's nodes.
    kaFinalPuzzleScrollItemBox* addBox(xuiContainer* puzzle, const wchar_t* id) {
        auto* box = add<kaFinalPuzzleScrollItemBox>(puzzle, id, Rect{0, kBoxY, 800, 90});
        return box;
    }
    void addArrows(xuiContainer* puzzle, kaFinalPuzzleScrollItemBox* box) {
        left_ = add<xuiButton>(puzzle, L"left", Rect{10, 500, 40, 40});
        right_ = add<xuiButton>(puzzle, L"right", Rect{750, 500, 40, 40});
        box->setArrows(left_, right_);
    }
    // A placed picture, hidden, where the object belongs.
    xuiImage* addPlaced(xuiContainer* under, const wchar_t* id, Rect r) {
        auto* image = add<xuiImage>(under, id, r);
        image->setTexture(picture(r.w, r.h));
        image->setFlags(kNodeTraverse);
        return image;
    }
    // An object as the reader leaves it: textures, item flag, available.
    template <class T>
    T* addObject(xuiContainer* under, const wchar_t* id, bool item, xuiImage* placed, int itemWidth = 140) {
        auto* object = add<T>(under, id, Rect{0, 0, 0, 0});
        object->setTextureSlot(kaFinalPuzzleObject::kItemTexture, picture(itemWidth, 100));
        object->setTextureSlot(kaFinalPuzzleObject::kDragTexture, picture(60, 60));
        object->setTextureSlot(kaFinalPuzzleObject::kSelectedTexture, picture(60, 60));
        object->setItem(item);
        object->selectTexture(item ? kaFinalPuzzleObject::kItemTexture : kaFinalPuzzleObject::kDragTexture);
        object->setPlacedImage(placed);
        object->setState(kaFinalPuzzleObject::kAvailable);
        return object;
    }

    bool send(const InputEvent& event) {
        xuiEventTraversal walk(event);
        return !walk.traverseChecked(&doc_);
    }
    bool press(int x, int y, int button = 1) {
        InputEvent e;
        e.type = kInputButtonDown;
        e.button.button = static_cast<uint8_t>(button);
        e.button.x = static_cast<int16_t>(x);
        e.button.y = static_cast<int16_t>(y);
        return send(e);
    }
    void moveTo(int x, int y) {
        InputEvent e;
        e.type = kInputMouseMotion;
        e.motion.x = static_cast<int16_t>(x);
        e.motion.y = static_cast<int16_t>(y);
        send(e);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) xuiUpdateTraversal(kFrame).traverse(&doc_);
    }
    static Point centre(xuiControl* control) {
        const Rect r = control->getRect(true);
        return Point{r.x + r.w / 2, r.y + r.h / 2};
    }
    // Takes the object from the box and drops it on its placed picture; the
    // frames then run out the fade.
    void carryHome(kaFinalPuzzleObject* object) {
        const Point from = centre(object);
        ASSERT_TRUE(press(from.x, from.y)) << "nothing taken at " << from.x << "," << from.y;
        ASSERT_EQ(object->getState(), kaFinalPuzzleObject::kHeld);
        const Point to = centre(object->getPlacedImage());
        moveTo(to.x, to.y);
        EXPECT_TRUE(press(to.x, to.y));
        step(10);
    }

    DriverScreen* screen_;
    // Before the document: its nodes point at them until the end.
    std::vector<std::unique_ptr<xuiTexture>> textures_;
    xuiDocument doc_;
    xuiContainer* page_ = nullptr;
    xuiButton* left_ = nullptr;
    xuiButton* right_ = nullptr;
    Host host_;
};

}  // namespace lum::finale_test
