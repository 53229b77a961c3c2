// What the button draws in each state, and when its click hook runs: in the
// update after the frame that redrew the released button, and never for a
// button that stopped being drawn meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control_stage.h"
#include "render/xuiFont.h"
#include "controls/xuiUse.h"

namespace controls_test {
namespace {

const Rect kButtonRect{100, 100, 80, 30};
const Point kIn{120, 110};
const Point kCentre{kButtonRect.x + 40, kButtonRect.y + 15};

// One texture colour per state, so the screen tells which state was drawn.
const uint32_t kStateColours[xuiButton::kStates] = {0xC00000, 0x00C000, 0x0000C0, 0xC0C000, 0x808080};

class ButtonOnStage : public ::testing::Test {
protected:
    void SetUp() override {
        button = stage.add(std::make_unique<CountingButton>(), kButtonRect);
        for (int s = 0; s < xuiButton::kStates; ++s)
            button->setTexture(s, stage.solid(kButtonRect.w, kButtonRect.h, 0xFF000000 | kStateColours[s]));
        stage.frame();
    }
    void pushAndRelease() {
        stage.move(kIn.x, kIn.y);
        stage.press(kIn.x, kIn.y);
        stage.frame();
        stage.release(kIn.x, kIn.y);
    }
    uint32_t shown() { return stage.pixel(kCentre.x, kCentre.y); }

    Stage stage;
    CountingButton* button = nullptr;
};

TEST_F(ButtonOnStage, EachStateDrawsItsTexture) {
    for (int s = 0; s < xuiButton::kStates; ++s) {
        SCOPED_TRACE(s);
        button->setState(s);
        stage.frame();
        EXPECT_EQ(shown(), kStateColours[s]);
        // Only the button's own area is covered.
        EXPECT_EQ(stage.pixel(kButtonRect.x - 1, kButtonRect.y), kBackground);
        EXPECT_EQ(stage.pixel(kButtonRect.x + kButtonRect.w, kButtonRect.y), kBackground);
    }
}

TEST_F(ButtonOnStage, ClickRunsInTheUpdateAfterTheReleaseIsDrawn) {
    pushAndRelease();
    EXPECT_TRUE(button->isClickPending());
    EXPECT_EQ(shown(), kStateColours[kButtonPushed]);

    // Frame 1: the update leaves the click alone; the rendering shows the
    // released button and fires the click.
    stage.update();
    EXPECT_EQ(button->clicks, 0);
    EXPECT_FALSE(button->isClickFired());
    stage.render();
    EXPECT_EQ(shown(), kStateColours[kButtonHover]);
    EXPECT_TRUE(button->isClickFired());
    EXPECT_EQ(button->clicks, 0);

    // Frame 2: the update calls the hook, once.
    stage.update();
    EXPECT_EQ(button->clicks, 1);
    EXPECT_FALSE(button->isClickPending());
    EXPECT_FALSE(button->isClickFired());
    stage.render();
    for (int i = 0; i < 3; ++i) stage.frame();
    EXPECT_EQ(button->clicks, 1);
}

TEST_F(ButtonOnStage, ClickOfAButtonHiddenBeforeItWasDrawnIsDropped) {
    struct Case {
        std::string name;
        std::function<void(Stage&, xuiButton&)> hide, show;
        bool afterFirstUpdate;  // hidden between the next update and its rendering
        int clicks;
    };
    const std::vector<Case> cases = {
        {"shown throughout", [](Stage&, xuiButton&) {}, [](Stage&, xuiButton&) {}, false, 1},
        {"the button hidden", [](Stage&, xuiButton& b) { b.hide(); }, [](Stage&, xuiButton& b) { b.show(); }, false, 0},
        {"the button hidden after the update", [](Stage&, xuiButton& b) { b.hide(); },
         [](Stage&, xuiButton& b) { b.show(); }, true, 0},
        {"its page hidden after the update", [](Stage& s, xuiButton&) { s.page()->hide(); },
         [](Stage& s, xuiButton&) { s.page()->show(); }, true, 0},
        {"its page no longer drawn, still updated",
         [](Stage& s, xuiButton&) { s.page()->setFlagBits(kNodeRender, false); },
         [](Stage& s, xuiButton&) { s.page()->setFlagBits(kNodeRender, true); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage local;
        auto* b = local.add(std::make_unique<CountingButton>(), kButtonRect);
        local.frame();
        local.move(kIn.x, kIn.y);
        local.press(kIn.x, kIn.y);
        local.frame();
        local.release(kIn.x, kIn.y);
        if (c.afterFirstUpdate) local.update();
        c.hide(local, *b);
        if (c.afterFirstUpdate) local.render();
        for (int i = 0; i < 3; ++i) local.frame();
        c.show(local, *b);
        for (int i = 0; i < 3; ++i) local.frame();
        EXPECT_EQ(b->clicks, c.clicks);
        EXPECT_FALSE(b->isClickPending());
    }
}

TEST(ButtonThroughAUse, UpdatedTwiceAFrameStillClicksOnce) {
    Stage stage;
    auto* button = stage.add(std::make_unique<CountingButton>(), kButtonRect);
    auto use = std::make_unique<xuiUse>();
    ASSERT_TRUE(use->setTarget(button));
    stage.add(std::move(use), Rect{});
    stage.frame();
    stage.move(kIn.x, kIn.y);
    stage.press(kIn.x, kIn.y);
    stage.frame();
    stage.release(kIn.x, kIn.y);
    ASSERT_TRUE(button->isClickPending());
    for (int i = 0; i < 4; ++i) stage.frame();
    EXPECT_EQ(button->clicks, 1);
    EXPECT_FALSE(button->isClickPending());
}

int red(uint32_t rgb) { return static_cast<int>(rgb >> 16); }

TEST(ButtonCaption, DrawnCentredWithoutATextureAndFainterWhenDisabled) {
    Stage stage;
    stage.addBackdrop();
    // One glyph, "!": four opaque white columns and a gap.
    auto font = canvas::makeFont(stage.keep(canvas::makeStrip(6, 8, {{0, 4}})));
    auto* button = stage.add(std::make_unique<xuiButton>(), kButtonRect);
    button->setDefaultFont(font.get());
    button->setCaption(L"!");
    stage.frame();
    // Centred on (w / 2 + x - 1, h / 2 + y - 1).
    const int cx = kButtonRect.w / 2 + kButtonRect.x - 1;
    const int cy = kButtonRect.h / 2 + kButtonRect.y - 1;
    EXPECT_EQ(stage.pixel(cx, cy), 0xFFFFFFu);
    EXPECT_EQ(stage.pixel(cx + 8, cy), kBackground);

    // Disabled: the caption at alpha 0.6 over the background.
    button->setState(kButtonDisabled);
    stage.frame();
    const int expected = static_cast<int>(0.6 * 255 + 0.4 * red(kBackground));
    EXPECT_NEAR(red(stage.pixel(cx, cy)), expected, 3);

    // A state offset and the global offset move the caption.
    button->setState(kButtonNormal);
    button->setCaptionOffset(kButtonNormal, Point{10, 0});
    button->setGlobalCaptionOffset(Point{5, 0});
    stage.frame();
    EXPECT_EQ(stage.pixel(cx, cy), kBackground);
    EXPECT_EQ(stage.pixel(cx + 15, cy), 0xFFFFFFu);
}

}  // namespace
}  // namespace controls_test
