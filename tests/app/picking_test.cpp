// Pixel-exact picking over a small tree built in code: which node is under a
// point once transparent pixels, rotations, hidden nodes, sliders, check
// boxes, uses and the never-picked kinds are taken into account.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../controls/font_image_canvas.h"
#include "application/kaNodeKinds.h"
#include "controls/xuiButton.h"
#include "controls/xuiCheckbox.h"
#include "controls/xuiFrame.h"
#include "controls/xuiImage.h"
#include "controls/xuiSlider.h"
#include "controls/xuiUse.h"
#include "kind_image.h"
#include "test_screen.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "widgets/kaFloatingPoints.h"
#include "widgets/kaPickingTraversal.h"

namespace {

using namespace lum;
using app_test::KindImage;

constexpr uint32_t kInk = 0xFF806040;

// page at (50, 40); every child's rect is in page coordinates.
class Picking : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::openScreen(), nullptr);
        auto page = std::make_unique<xuiContainer>();
        page->setAutoGeometry(false, false, false, false);
        page->setRect(50, 40, 700, 500, false);
        page_ = document_.addChild(std::move(page));
        backdrop_ = add(std::make_unique<xuiFrame>(), Rect{0, 0, 700, 500});
        leftHalf_ = picture(40, 40, Rect{0, 0, 20, 40});
    }

    // A transparent picture with one opaque rectangle, kept by the fixture.
    xuiTexture* picture(int w, int h, const Rect& opaque) {
        auto texture = canvas::makePicture(w, h);
        canvas::paint(*texture, opaque, kInk);
        textures_.push_back(std::move(texture));
        return textures_.back().get();
    }
    template <class T>
    T* add(std::unique_ptr<T> control, const Rect& r) {
        control->setRect(r.x, r.y, r.w, r.h, true);
        return page_->addChild(std::move(control));
    }
    template <class T = xuiImage>
    T* addImage(const Rect& r, xuiTexture* texture, std::unique_ptr<T> image = std::make_unique<T>()) {
        image->setTexture(texture);
        return add(std::move(image), r);
    }
    // The point in page coordinates.
    xuiNode* pickAt(int x, int y, int maxDepth = -1) { return picking_.pick(&document_, x + 50, y + 40, maxDepth); }

    xuiDocument document_;
    xuiContainer* page_ = nullptr;
    xuiFrame* backdrop_ = nullptr;
    xuiTexture* leftHalf_ = nullptr;  // 40 x 40, opaque where x < 20
    kaPickingTraversal picking_;
    std::vector<std::unique_ptr<xuiTexture>> textures_;
};

TEST_F(Picking, ATransparentPixelFallsThroughToTheNodeBelow) {
    xuiImage* below = addImage(Rect{100, 100, 40, 40}, picture(40, 40, Rect{0, 0, 40, 40}));
    xuiImage* top = addImage(Rect{100, 100, 40, 40}, leftHalf_);
    EXPECT_EQ(pickAt(105, 120), top);
    EXPECT_EQ(pickAt(135, 120), below);
    EXPECT_EQ(pickAt(300, 300), backdrop_);  // a plain control: its rectangle
    EXPECT_EQ(pickAt(-10, 10), nullptr);     // outside the page
}

TEST_F(Picking, AnImageWithoutTextureIsNeverPicked) {
    addImage(Rect{100, 100, 40, 40}, nullptr);
    EXPECT_EQ(pickAt(105, 105), backdrop_);
}

TEST_F(Picking, AHiddenOrUnrenderedNodeIsNeverPicked) {
    xuiImage* image = addImage(Rect{100, 100, 40, 40}, leftHalf_);
    image->hide();
    EXPECT_EQ(pickAt(105, 120), backdrop_);
    image->show();
    image->setFlagBits(kNodeRender, false);
    EXPECT_EQ(pickAt(105, 120), backdrop_);
    image->freeze();  // frozen is still drawn
    image->setFlagBits(kNodeRender, true);
    EXPECT_EQ(pickAt(105, 120), image);
}

// Turned half round, the opaque left half of the picture is drawn on the right.
TEST_F(Picking, ARotatedImageIsTestedUnrotatedAJigsawPieceRotated) {
    xuiImage* image = addImage(Rect{100, 100, 40, 40}, leftHalf_);
    image->setAngle(180);
    ASSERT_NE(image->getTransformedCopy(), nullptr);
    EXPECT_EQ(pickAt(105, 120), image);
    EXPECT_EQ(pickAt(135, 120), backdrop_);

    KindImage* piece = addImage(Rect{300, 100, 40, 40}, leftHalf_, std::make_unique<KindImage>(kKindJigSawPiece));
    piece->setAngle(180);
    EXPECT_EQ(pickAt(305, 120), backdrop_);
    EXPECT_EQ(pickAt(335, 120), piece);
    // Not turned: the texture itself.
    KindImage* flat = addImage(Rect{400, 100, 40, 40}, leftHalf_, std::make_unique<KindImage>(kKindJigSawPiece));
    EXPECT_EQ(pickAt(405, 120), flat);
    EXPECT_EQ(pickAt(435, 120), backdrop_);

    // The rotated test on its own: the drawn copy, and a picture-less image is picked.
    const Rect r = image->getRect(false);
    EXPECT_EQ(picking_.pickRotatedImage(image, r.x + 35, r.y + 20), image);
    EXPECT_EQ(picking_.pickRotatedImage(image, r.x + 5, r.y + 20), nullptr);
    xuiImage bare;
    bare.setRect(0, 0, 10, 10, true);
    EXPECT_EQ(picking_.pickRotatedImage(&bare, 5, 5), &bare);
}

TEST_F(Picking, AFinalPuzzleObjectWithoutPictureIsPickedOnItsRectangle) {
    KindImage* bare = addImage(Rect{100, 100, 40, 40}, nullptr, std::make_unique<KindImage>(kKindFinalPuzzleObject));
    KindImage* silhouette = addImage(Rect{300, 100, 40, 40}, leftHalf_,
                                     std::make_unique<KindImage>(kKindFinalSilhouetteObject));
    EXPECT_EQ(pickAt(135, 135), bare);
    EXPECT_EQ(pickAt(305, 120), silhouette);
    EXPECT_EQ(pickAt(335, 120), backdrop_);
}

TEST_F(Picking, TheItemListAndFloatingTextsAreNeverPicked) {
    std::unique_ptr<xuiControl> controls[] = {std::make_unique<app_test::KindControl>(kKindItemList),
                                              std::make_unique<kaFloatingPoints>()};
    for (auto& made : controls) {
        xuiControl* control = add(std::move(made), Rect{100, 100, 40, 40});
        EXPECT_EQ(pickAt(105, 120), backdrop_);
        page_->removeChild(control);
    }
}

TEST_F(Picking, AButtonIsPickedOnItsRectangle) {
    auto* button = add(std::make_unique<xuiButton>(), Rect{100, 100, 60, 30});
    EXPECT_EQ(pickAt(100, 100), button);
    EXPECT_EQ(pickAt(159, 129), button);
    EXPECT_EQ(pickAt(160, 129), backdrop_);
}

TEST_F(Picking, ACheckboxTestsThePictureOfItsState) {
    auto* box = add(std::make_unique<xuiCheckbox>(), Rect{100, 100, 40, 40});
    EXPECT_EQ(pickAt(105, 120), backdrop_);  // no picture for the state
    box->setTexture(0, leftHalf_);
    box->setTexture(1, picture(40, 40, Rect{20, 0, 20, 40}));
    box->setState(0);
    EXPECT_EQ(pickAt(105, 120), box);
    EXPECT_EQ(pickAt(135, 120), backdrop_);
    box->setState(1);
    EXPECT_EQ(pickAt(105, 120), backdrop_);
    EXPECT_EQ(pickAt(135, 120), box);
}

TEST_F(Picking, ASliderTestsItsBackThenTheKnobAtItsCorner) {
    auto* slider = add(std::make_unique<xuiSlider>(), Rect{100, 100, 200, 30});
    slider->setBackTexture(picture(200, 30, Rect{0, 10, 200, 10}));  // the groove
    slider->setKnobTexture(kKnobNormal, picture(20, 30, Rect{0, 0, 20, 30}));
    slider->setKnobTexture(kKnobHover, picture(200, 30, Rect{0, 0, 200, 30}));
    EXPECT_EQ(pickAt(250, 115), slider);     // on the groove
    EXPECT_EQ(pickAt(105, 102), slider);     // off the groove, over the normal knob's picture at the corner
    EXPECT_EQ(pickAt(250, 102), backdrop_);  // neither; the hover knob's picture counts for nothing
}

TEST_F(Picking, AUseIsPickedThroughItsTargetAndSaysSo) {
    xuiImage* image = addImage(Rect{100, 100, 40, 40}, leftHalf_);
    image->hide();
    auto* use = add(std::make_unique<xuiUse>(), Rect{0, 0, 0, 0});
    ASSERT_TRUE(use->setTarget(image));
    EXPECT_EQ(pickAt(105, 120), backdrop_);  // the hidden target is not drawn
    image->setFlagBits(kNodeRender, true);
    EXPECT_EQ(pickAt(105, 120), image);
    EXPECT_TRUE(picking_.pickedThroughUse());
    EXPECT_EQ(pickAt(300, 300), backdrop_);
    EXPECT_FALSE(picking_.pickedThroughUse());
}

TEST_F(Picking, NothingAtOrPastTheDepthLimit) {
    xuiImage* image = addImage(Rect{100, 100, 40, 40}, leftHalf_);
    EXPECT_EQ(pickAt(105, 120, 2), image);  // page at depth 0, image at 1
    EXPECT_EQ(pickAt(105, 120, 1), nullptr);
}

}  // namespace
