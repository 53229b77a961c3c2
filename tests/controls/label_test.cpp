// Labels: alignment inside the rectangle, captions and their redraws, the
// fading text alpha, and copies; drawn through the real rendering pass.
#include <gtest/gtest.h>

#include "font_image_canvas.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "traversal/xuiRenderingTraversal.h"

namespace lum {
namespace {

using canvas::Canvas;

// A document with an opaque black picture under the whole canvas and a
// label on it; glyphs are white, 4 wide, 10 high.
class LabelScene : public testing::Test {
protected:
    LabelScene() {
        std::vector<std::pair<int, int>> glyphs;
        for (int i = 0; i < 60; ++i) glyphs.push_back({5 * i, 4});
        strip_ = canvas::makeStrip(300, 10, glyphs);
        font_ = canvas::makeFont(strip_.get());
        black_ = canvas::makePicture(200, 120);
        canvas::paint(*black_, Rect{0, 0, 200, 120}, 0xFF000000);
        auto background = std::make_unique<xuiImage>();
        background->setRect(0, 0, 200, 120, false);
        background->setTexture(black_.get());
        doc_.addChild(std::move(background));
        auto label = std::make_unique<xuiLabel>();
        label->setRect(10, 20, 100, 30, false);
        label->setFont(font_.get());
        label->setCaption(L"!!");
        label_ = doc_.addChild(std::move(label));
    }

    void draw() {
        doc_.invalidateAll();
        xuiRenderingTraversal(canvas_.ctx()).traverse(&doc_);
    }

    std::unique_ptr<xuiTexture> strip_;
    std::unique_ptr<xuiFont> font_;
    std::unique_ptr<xuiTexture> black_;
    xuiDocument doc_;
    xuiLabel* label_;
    Canvas canvas_{200, 120};
};

TEST_F(LabelScene, EachAlignmentPlacesTheCaption) {
    // Rectangle (10, 20, 100, 30): x 10, 59 (centre) or 107 (right), the text
    // 8 wide starting there, centred on it or ending there; y 20 (top), 34
    // (middle, glyphs centred) or 49 (bottom, glyphs ending there).
    const int left[] = {10, 59 - 4, 107 - 8};
    const int top[] = {20, 34 - 5, 49 - 10};
    for (int halign = 0; halign < 3; ++halign) {
        for (int valign = 0; valign < 3; ++valign) {
            SCOPED_TRACE(testing::Message() << "halign " << halign << " valign " << valign);
            label_->setHAlign(halign);
            label_->setVAlign(valign);
            draw();
            EXPECT_EQ(canvas_.inkBox(), (Rect{left[halign], top[valign], 8, 10}));
        }
    }
}

TEST_F(LabelScene, MultiLineCaptionInAContainer) {
    auto box = std::make_unique<xuiContainer>();
    box->setAutoGeometry(false, false, false, false);
    box->setRect(50, 40, 150, 80, false);
    auto moved = takeFromParent(label_);
    moved->setRect(0, 0, 100, 60, false);
    moved->setHAlign(kAlignCentre);
    moved->setVAlign(kAlignTop);
    moved->setCaption(L"!!!\\h12!");
    box->addChild(std::move(moved));
    doc_.addChild(std::move(box));
    draw();
    // Centred on 50 + 49: "!!!" from 93, "!" from 97 twelve rows lower.
    EXPECT_EQ(canvas_.inkRuns(40), (std::vector<std::pair<int, int>>{{93, 12}}));
    EXPECT_EQ(canvas_.inkRuns(52), (std::vector<std::pair<int, int>>{{97, 4}}));
    EXPECT_EQ(canvas_.inkBox(), (Rect{93, 40, 12, 22}));
}

TEST_F(LabelScene, AFadedLabelDrawsFainter) {
    draw();
    EXPECT_EQ(canvas_.red(11, 30), 255);
    label_->fadeTextAlpha(0.5f, 0.5f);
    for (int frame = 0; frame < 20 && !label_->isFadeDone(); ++frame) label_->update(0.04f);
    ASSERT_TRUE(label_->isFadeDone());
    // Only the redraw the fade asked for: the background comes back first.
    xuiRenderingTraversal(canvas_.ctx()).traverse(&doc_);
    EXPECT_NEAR(canvas_.red(11, 30), 127, 1);
    label_->setTextAlpha(0.0f);
    xuiRenderingTraversal(canvas_.ctx()).traverse(&doc_);
    EXPECT_EQ(canvas_.inkBox(), Rect{});
}

TEST_F(LabelScene, CaptionChangesRedrawOnlyWhenAsked) {
    doc_.clearDirty();
    label_->assignCaption(L"!");
    EXPECT_TRUE(doc_.getDirtyRegion().isEmpty());
    EXPECT_EQ(label_->getCaption(), L"!");
    label_->setCaption(L"!!!");
    EXPECT_EQ(doc_.getDirtyRegion().rects(), std::vector<Rect>{(Rect{10, 20, 100, 30})});
    doc_.clearDirty();
    label_->setTextAlpha(1.0f);  // unchanged: no redraw
    label_->fadeTextAlpha(1.0f, 2.0f);
    EXPECT_TRUE(doc_.getDirtyRegion().isEmpty());
    EXPECT_TRUE(label_->isFadeDone());

    label_->setFont(nullptr);
    draw();
    EXPECT_EQ(canvas_.inkBox(), Rect{});
}

TEST(LabelAlpha, SetAndFade) {
    xuiLabel label;
    EXPECT_EQ(label.getTypeId(), kNodeLabel);
    EXPECT_EQ(label.getVAlign(), kAlignMiddle);
    label.setTextAlpha(1.5f);
    EXPECT_EQ(label.getTextAlpha(), 1.0f);
    label.setTextAlpha(-2.0f);
    EXPECT_EQ(label.getTextAlpha(), 0.0f);

    // Each update covers dt / (time left) of the way; the one that reaches
    // the duration lands on the target and ends the fade.
    struct Step {
        float dt;
        float alpha;
        bool done;
    };
    struct Case {
        float from, target, seconds;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {1.0f,
         0.0f,
         1.0f,
         {{0.25f, 2.0f / 3, false}, {0.25f, 1.0f / 3, false}, {0.25f, 0.0f, false}, {0.25f, 0.0f, true}}},
        // A step longer than the time left stops on the target, not past it.
        {0.0f, 0.5f, 1.0f, {{0.6f, 0.5f, false}, {0.6f, 0.5f, true}}},
        {0.0f, 0.8f, 0.1f, {{1.0f, 0.8f, true}}},
        // No time to fade: the target holds at once.
        {0.0f, 0.25f, 0.0f, {}},
        {0.0f, 0.25f, -1.0f, {}},
        // A target outside 0..1 ends on the alpha it could reach.
        {0.5f, 3.0f, 0.5f, {{0.5f, 1.0f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.target << " in " << c.seconds);
        label.setTextAlpha(c.from);
        label.fadeTextAlpha(c.target, c.seconds);
        if (c.seconds <= 0.0f) {
            EXPECT_EQ(label.getTextAlpha(), c.target);
            EXPECT_TRUE(label.isFadeDone());
            EXPECT_EQ(label.getFadeDuration(), 0.0f);
        }
        for (const Step& step : c.steps) {
            label.update(step.dt);
            EXPECT_NEAR(label.getTextAlpha(), step.alpha, 1e-6);
            EXPECT_EQ(label.isFadeDone(), step.done);
        }
        EXPECT_EQ(label.getFadeTarget(), label.getTextAlpha());
        label.update(1.0f);  // nothing runs any more
        EXPECT_TRUE(label.isFadeDone());
    }
}

TEST(LabelCopy, CopiesTheLabelAndAssignmentKeepsItsPlace) {
    xuiFont font;
    xuiLabel original;
    original.setName(L"score");
    original.setRect(5, 6, 70, 20, false);
    original.setCaption(L"Total %d");
    original.setFont(&font);
    original.setHAlign(kAlignRight);
    original.setVAlign(kAlignBottom);
    original.setTextAlpha(0.75f);
    original.fadeTextAlpha(0.25f, 2.0f);
    original.update(0.5f);

    xuiLabel copy(original);
    EXPECT_EQ(copy.getName(), L"");
    EXPECT_EQ(copy.getCaption(), L"Total %d");
    EXPECT_EQ(copy.getFont(), &font);
    EXPECT_EQ(copy.getHAlign(), kAlignRight);
    EXPECT_EQ(copy.getVAlign(), kAlignBottom);
    EXPECT_EQ(copy.getRect(false), (Rect{5, 6, 70, 20}));
    EXPECT_EQ(copy.getTextAlpha(), original.getTextAlpha());
    EXPECT_FALSE(copy.isFadeDone());
    copy.update(1.5f);  // the copy's fade runs on from where the original was
    EXPECT_EQ(copy.getTextAlpha(), 0.25f);

    xuiDocument doc;
    xuiLabel* placed = doc.addChild(std::make_unique<xuiLabel>());
    placed->setName(L"slot");
    *placed = original;
    EXPECT_EQ(placed->getName(), L"slot");
    EXPECT_EQ(placed->getParent(), &doc);
    EXPECT_EQ(placed->getRect(false), (Rect{5, 6, 70, 20}));
    EXPECT_EQ(placed->getCaption(), L"Total %d");
    EXPECT_EQ(placed->getTextAlpha(), original.getTextAlpha());
    EXPECT_EQ(placed->getFadeTarget(), 0.25f);
}

}  // namespace
}  // namespace lum
