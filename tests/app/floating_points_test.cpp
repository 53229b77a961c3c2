// Pop-up score texts: clones of a template drawn through the real rendering
// pass and stepped by the real update pass; pixels read back.
#include <gtest/gtest.h>

#include "../controls/font_image_canvas.h"
#include "traversal/xuiRenderingTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "widgets/kaFloatingPoints.h"

namespace lum {
namespace {

using canvas::Canvas;

// A screen-sized container holding the template; the font's glyphs are
// white, 6 wide and 10 high, so a caption of n characters is 6n wide.
class PopupScene : public testing::Test {
protected:
    PopupScene() {
        std::vector<std::pair<int, int>> glyphs;
        for (int i = 0; i < 94; ++i) glyphs.push_back({7 * i, 6});
        strip_ = canvas::makeStrip(7 * 94, 10, glyphs);
        font_ = canvas::makeFont(strip_.get());
        auto page = std::make_unique<xuiContainer>();
        page->setRect(0, 0, 800, 600, false);
        page_ = doc_.addChild(std::move(page));
        auto popup = std::make_unique<kaFloatingPoints>();
        popup->setFont(font_.get());
        template_ = page_->addChild(std::move(popup));
    }

    // Writes the template's lines as the scorekeeper does and spawns it.
    kaFloatingPoints* spawn(float seconds, std::vector<std::wstring> captions, int x, int y, int lines = -1) {
        for (size_t i = 0; i < captions.size() && i < 3; ++i) {
            template_->line(static_cast<int>(i)).assignCaption(captions[i]);
            template_->setLineRect(static_cast<int>(i), x + 10 * static_cast<int>(i), y + 25 * static_cast<int>(i), 20);
        }
        return template_->spawn(seconds, lines < 0 ? static_cast<int>(captions.size()) : lines);
    }

    void draw() {
        canvas_.clear();
        doc_.invalidateAll();
        xuiRenderingTraversal(canvas_.ctx()).traverse(&doc_);
    }
    void step(float dt) { xuiUpdateTraversal(dt).traverse(&doc_); }
    int popups() const { return page_->getChildCount() - 1; }

    std::unique_ptr<xuiTexture> strip_;
    std::unique_ptr<xuiFont> font_;
    xuiDocument doc_;
    xuiContainer* page_;
    kaFloatingPoints* template_;
    Canvas canvas_{800, 600};
};

TEST_F(PopupScene, TheTemplateIsNeverDrawnAndItsCopyIsLiveAndScreenSized) {
    template_->line(0).assignCaption(L"+ 100");
    template_->setLineRect(0, 100, 100, 20);
    draw();
    EXPECT_EQ(canvas_.inkBox(), Rect{});

    kaFloatingPoints* popup = template_->spawn(3.0f, 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popups(), 1);
    EXPECT_TRUE(popup->isActive());
    EXPECT_FALSE(template_->isActive());
    EXPECT_EQ(popup->getDirection(), 1);
    EXPECT_EQ(popup->getRect(false), (Rect{0, 0, 800, 600}));
    draw();
    // Left-aligned, centred on the line's middle (y 100 + 10 - 1).
    EXPECT_EQ(canvas_.inkBox().x, 100);
    EXPECT_EQ(canvas_.inkBox().y, 104);
    EXPECT_TRUE(popup->isPlaced());
}

TEST_F(PopupScene, WithoutAParentNothingIsSpawned) {
    kaFloatingPoints loose;
    EXPECT_EQ(loose.spawn(1.0f, 1), nullptr);
}

TEST_F(PopupScene, IsFittedInsideTheScreen) {
    struct Case {
        const char* name;
        int x, y;
        Rect firstLine;  // after the first drawing
    };
    // Three lines: 60, 12 and 12 wide at x, x + 10, x + 20; the box is 60
    // wide and 50 + 10 high.
    const Case cases[] = {
        {"right edge", 780, 100, Rect{740, 100, 200, 20}},
        {"above the top", 100, -15, Rect{100, 0, 200, 20}},
        {"below the bottom", 100, 590, Rect{100, 540, 200, 20}},
        {"left of the screen", -30, 100, Rect{0, 100, 200, 20}},
        {"inside", 300, 300, Rect{300, 300, 200, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kaFloatingPoints* popup = spawn(3.0f, {L"+123456789", L"++", L"++"}, c.x, c.y);
        draw();
        EXPECT_EQ(popup->line(0).getRect(false), c.firstLine);
        EXPECT_EQ(popup->line(2).getRect(false).x, c.firstLine.x + 20);
        Rect ink = canvas_.inkBox();
        EXPECT_GE(ink.x, 0);
        EXPECT_LE(ink.x + ink.w, 800);
        EXPECT_GE(ink.y, 0);
        EXPECT_LE(ink.y + ink.h, 600);
        // Fitted once: a second drawing leaves it where it is.
        draw();
        EXPECT_EQ(popup->line(0).getRect(false), c.firstLine);
        detachNode(popup);
    }
}

TEST_F(PopupScene, TheRightEdgeOfTheFittedCaptionIsTheScreensEdge) {
    spawn(3.0f, {L"0123456789", L"+", L"+"}, 780, 100);
    draw();
    Rect ink = canvas_.inkBox();
    EXPECT_EQ(ink.x, 740);
    EXPECT_EQ(ink.x + ink.w, 800);
}

TEST_F(PopupScene, FiveLinesShowThree) {
    kaFloatingPoints* popup = spawn(3.0f, {L"+", L"+", L"+"}, 100, 100, 5);
    EXPECT_EQ(popup->getLineCount(), 3);
    draw();
    // One glyph per line at x 100, 110 and 120.
    EXPECT_EQ(canvas_.inkRuns(104 + 5), (std::vector<std::pair<int, int>>{{100, 6}}));
    EXPECT_EQ(canvas_.inkRuns(129 + 5), (std::vector<std::pair<int, int>>{{110, 6}}));
    EXPECT_EQ(canvas_.inkRuns(154 + 5), (std::vector<std::pair<int, int>>{{120, 6}}));
}

TEST_F(PopupScene, RisesTwoPixelsAFrameFadesAndIsDeletedInTheFirstUpdateAfterItsTime) {
    kaFloatingPoints* popup = spawn(1.0f, {L"+ 5"}, 100, 300);
    // Not placed yet: no move before the first drawing.
    step(0.0f);
    EXPECT_EQ(popup->line(0).getRect(false).y, 300);
    draw();
    const int brightness = canvas_.red(100, 309);
    EXPECT_EQ(brightness, 255);
    // 1 s in steps of 0.25: alpha 1 - 1/3, then half that, then 0, and 0 at
    // the end of the time; the pop-up is gone in the update after.
    const float alphas[] = {2.0f / 3.0f, 1.0f / 3.0f, 0.0f, 0.0f};
    int previous = brightness;
    for (int i = 0; i < 4; ++i) {
        step(0.25f);
        ASSERT_EQ(popups(), 1) << "update " << i + 1;
        EXPECT_NEAR(popup->line(0).getTextAlpha(), alphas[i], 1e-5f);
        EXPECT_EQ(popup->line(0).getRect(false).y, 300 - 2 * (i + 1));
        draw();
        const int now = canvas_.red(100, 309 - 2 * (i + 1));
        if (alphas[i] > 0.0f)
            EXPECT_LT(now, previous);
        else
            EXPECT_EQ(now, 0);
        previous = now;
    }
    EXPECT_EQ(canvas_.inkBox(), Rect{});
    step(0.25f);
    EXPECT_EQ(popups(), 0);
}

TEST_F(PopupScene, AFadeStepLongerThanWhatRemainsEndsOnZero) {
    kaFloatingPoints* popup = spawn(0.5f, {L"+ 5"}, 100, 300);
    draw();
    step(0.25f);
    EXPECT_EQ(popup->line(0).getTextAlpha(), 0.0f);
    // Nothing left and a step to take: still exactly 0.
    step(0.25f);
    EXPECT_EQ(popup->line(0).getTextAlpha(), 0.0f);
    EXPECT_EQ(popups(), 1);
}

TEST_F(PopupScene, PopUpsDeleteThemselvesBesideLiveSiblings) {
    // The first and the last end in the same update walk; the middle one lives on.
    spawn(0.25f, {L"+ 1"}, 100, 100);
    kaFloatingPoints* lasting = spawn(2.0f, {L"+ 2"}, 100, 200);
    spawn(0.25f, {L"+ 3"}, 100, 300);
    draw();
    step(0.25f);
    step(0.25f);
    ASSERT_EQ(popups(), 1);
    EXPECT_EQ(page_->getChild(1), lasting);
    EXPECT_TRUE(lasting->isActive());
    EXPECT_EQ(lasting->line(0).getRect(false).y, 196);
}

TEST_F(PopupScene, PausedWithFreezeStaysDrawnAndStill) {
    kaFloatingPoints* popup = spawn(2.0f, {L"+ 5"}, 100, 300);
    draw();
    popup->setPaused(true, true);
    step(0.25f);
    draw();
    EXPECT_EQ(popup->line(0).getRect(false).y, 300);
    EXPECT_FLOAT_EQ(popup->getRemaining(), 2.0f);
    EXPECT_EQ(canvas_.inkBox().y, 304);
    popup->setPaused(false, true);
    step(0.25f);
    draw();
    EXPECT_EQ(popup->line(0).getRect(false).y, 298);
    EXPECT_EQ(canvas_.inkBox().y, 302);
}

TEST_F(PopupScene, PausedWithoutFreezeIsHiddenButKeepsMoving) {
    kaFloatingPoints* popup = spawn(2.0f, {L"+ 5"}, 100, 300);
    draw();
    popup->setPaused(true, false);
    draw();
    EXPECT_EQ(canvas_.inkBox(), Rect{});
    popup->setPaused(false, false);
    draw();
    EXPECT_NE(canvas_.inkBox(), Rect{});
}

TEST_F(PopupScene, PausingTheTemplateDoesNotHideLaterCopies) {
    // Pause and resume walk every pop-up of the page, the template among them.
    template_->setPaused(true, false);
    template_->setPaused(false, false);
    spawn(2.0f, {L"+ 5"}, 100, 300);
    draw();
    EXPECT_NE(canvas_.inkBox(), Rect{});
}

}  // namespace
}  // namespace lum
