// The check box driven through the real event traversal, read back from
// the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_sounds.h"
#include "control_stage.h"
#include "controls/xuiCheckbox.h"

namespace controls_test {
namespace {

// Puts a check box on a stage page, sends it mouse events and compares whether they were consumed,
// the state the box reports and the colour that reaches the screen. Each state gets a texture of
// its own colour, so a single pixel tells which state was drawn. Positions are page coordinates,
// which the stage shifts to screen coordinates.
const Rect kBoxRect{200, 100, 20, 20};
const Point kIn{205, 105};
const Point kOut{400, 400};
// Indexed by state: 0 off, 1 off under the pointer, 2 on under the pointer, 3 on.
const uint32_t kColours[xuiCheckbox::kStates] = {0xC00000, 0xFF4040, 0x40FF40, 0x00C000};

class CheckboxOnStage : public ::testing::Test {
protected:
    void SetUp() override {
        stage.addBackdrop();
        box = stage.add(std::make_unique<xuiCheckbox>(), kBoxRect);
        // The colours carry no alpha, because pixel() returns 0xRRGGBB; the OR makes the texture
        // opaque.
        for (int s = 0; s < xuiCheckbox::kStates; ++s)
            box->setTexture(s, stage.solid(kBoxRect.w, kBoxRect.h, 0xFF000000 | kColours[s]));
        stage.frame();
    }
    uint32_t shown() { return stage.pixel(kBoxRect.x + 10, kBoxRect.y + 10); }

    Stage stage;
    // Owned by the page that stage.add moves it into.
    xuiCheckbox* box = nullptr;
};

TEST_F(CheckboxOnStage, ScriptedMouseInput) {
    enum Action { kMove, kDrag, kPress, kRelease };
    struct Step {
        std::string name;
        Action action;
        bool inside;
        int state;
        bool consumed;
    };
    // Each step starts from the state the previous one left, so the order matters: the second
    // press gives 0 only because the box is on by then.
    const std::vector<Step> steps = {
        {"pointer over the off box", kMove, true, 1, true},
        {"a press switches it on, shown plain", kPress, true, 3, true},
        {"its release goes on", kRelease, true, 3, false},
        {"the next motion shows on-hover", kMove, true, 2, true},
        {"leaving shows on", kMove, false, 3, false},
        {"a press outside changes nothing", kPress, false, 3, false},
        {"a drag over it hovers too", kDrag, true, 2, true},
        {"a press switches it off", kPress, true, 0, true},
        {"leaving an off box", kMove, false, 0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const Point p = step.inside ? kIn : kOut;
        bool consumed = false;
        switch (step.action) {
        case kMove: consumed = stage.move(p.x, p.y); break;
        case kDrag: consumed = stage.move(p.x, p.y, true); break;
        case kPress: consumed = stage.press(p.x, p.y); break;
        case kRelease: consumed = stage.release(p.x, p.y); break;
        }
        EXPECT_EQ(consumed, step.consumed);
        EXPECT_EQ(box->getState(), step.state);
        // The screen changes only when a frame is drawn, so the pixel is read after it.
        stage.frame();
        EXPECT_EQ(shown(), kColours[step.state]);
    }
}

TEST_F(CheckboxOnStage, OtherButtonsDoNotToggle) {
    EXPECT_FALSE(stage.press(kIn.x, kIn.y, 4));
    EXPECT_FALSE(stage.press(kIn.x, kIn.y, 2));
    EXPECT_FALSE(box->isChecked());
}

TEST_F(CheckboxOnStage, FixedHitRectSurvivesResizing) {
    // The box's label to its left is part of the hit area, the box itself not.
    box->setHitRectFixed(true);
    // Relative to the box: it covers page x 140 to 199, so kIn, at local 5,5, misses and the press
    // at x 170, local -30, hits.
    box->setHitRect(Rect{-60, 0, 60, 20});
    box->setRect(kBoxRect.x, kBoxRect.y, 30, 30, true);
    EXPECT_EQ(box->getHitRect(), (Rect{-60, 0, 60, 20}));
    EXPECT_FALSE(stage.press(kIn.x, kIn.y));
    EXPECT_TRUE(stage.press(kBoxRect.x - 30, kBoxRect.y + 5));
    EXPECT_TRUE(box->isChecked());

    // Unfixed, the hit area follows the size.
    box->setHitRectFixed(false);
    // The size is the same as before; this call is what brings the hit area back to the box.
    box->setRect(kBoxRect.x, kBoxRect.y, 30, 30, true);
    EXPECT_EQ(box->getHitRect(), (Rect{0, 0, 30, 30}));
}

TEST_F(CheckboxOnStage, StateOffsetMovesTheTexture) {
    box->setOffset(kCheckboxOn, Point{0, 6});
    box->setState(kCheckboxOn);
    stage.frame();
    // The texture starts 6 pixels lower; the box's own area is all that's redrawn.
    EXPECT_EQ(stage.pixel(kBoxRect.x + 10, kBoxRect.y + 2), kBackground);
    EXPECT_EQ(stage.pixel(kBoxRect.x + 10, kBoxRect.y + 8), kColours[kCheckboxOn]);
}

TEST_F(CheckboxOnStage, SwitchingOnPlaysBothSoundsSwitchingOffOnlyTheToggle) {
    EffectSounds sounds({"on", "toggle", "onToo", "toggleToo"});
    box->setSwitchOnSound(sounds["on"]);
    box->setToggleSound(sounds["toggle"]);
    auto* checked = stage.add(std::make_unique<xuiCheckbox>(), Rect{300, 100, 20, 20});
    // Set before the sounds are attached, so this change can't play them.
    checked->setState(kCheckboxOn);
    // played() only asks whether an effect holds a channel, so this box needs its own pair to be
    // told apart from the first.
    checked->setSwitchOnSound(sounds["onToo"]);
    checked->setToggleSound(sounds["toggleToo"]);

    // Hovering changes the state too, from 0 to 1, but must not count as a toggle.
    stage.move(kIn.x, kIn.y);
    EXPECT_FALSE(sounds.played("toggle"));
    EXPECT_TRUE(stage.press(kIn.x, kIn.y));
    EXPECT_TRUE(sounds.played("on"));
    EXPECT_TRUE(sounds.played("toggle"));

    EXPECT_TRUE(stage.press(305, 105));
    EXPECT_EQ(checked->getState(), kCheckboxOff);
    EXPECT_FALSE(sounds.played("onToo"));
    EXPECT_TRUE(sounds.played("toggleToo"));
}

}  // namespace
}  // namespace controls_test
