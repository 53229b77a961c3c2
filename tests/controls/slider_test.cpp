// Smooth and discrete sliders: knob placement, drags through the real event
// traversal (also ending far outside the slider, or over a button), and what
// reaches the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_sounds.h"
#include "control_stage.h"
#include "controls/xuiButton.h"
#include "controls/xuiSlider.h"

namespace controls_test {
namespace {

const Rect kSliderRect{100, 200, 200, 10};
constexpr int kKnobWidth = 20;
constexpr int kSpan = 200 - kKnobWidth;
constexpr uint32_t kBack = 0x404040;
const uint32_t kKnobColours[xuiSlider::kKnobStates] = {0xC00000, 0x00C000, 0x0000C0};

class CountingSlider : public xuiSlider {
public:
    void onValueChanged() override { ++changes; }
    int changes = 0;
};

class SliderOnStage : public ::testing::Test {
protected:
    void SetUp() override {
        stage.addBackdrop();
        slider = stage.add(std::make_unique<CountingSlider>(), kSliderRect);
        slider->setBackTexture(stage.solid(kSliderRect.w, kSliderRect.h, 0xFF000000 | kBack));
        for (int s = 0; s < xuiSlider::kKnobStates; ++s)
            slider->setKnobTexture(s, stage.solid(kKnobWidth, kSliderRect.h, 0xFF000000 | kKnobColours[s]));
        slider->setRange(0, 100);
        stage.frame();
    }
    // Presses the knob `grab` pixels from its left edge.
    void grabKnob(int grab) {
        const Rect k = slider->getKnobRect();
        stage.move(k.x + grab, k.y + 2);
        ASSERT_TRUE(stage.press(k.x + grab, k.y + 2));
        ASSERT_EQ(slider->getKnobState(), kKnobDragging);
    }
    // Drags so that the knob's left edge would sit at u (from the slider's left).
    bool dragTo(int u, int grab, int y = kSliderRect.y + 2) { return stage.move(kSliderRect.x + u + grab, y, true); }

    Stage stage;
    CountingSlider* slider = nullptr;
};

TEST_F(SliderOnStage, SetValuePlacesTheKnob) {
    struct Case {
        int min, max, value, knob, stored;
    };
    const std::vector<Case> cases = {
        {0, 100, 50, 90, 50},    {10, 20, 10, 0, 10}, {10, 20, 20, 180, 20},
        {0, 100, 150, 180, 100}, {0, 100, -5, 0, 0},  {0, 3, 1, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " = " + std::to_string(c.value));
        slider->setRange(c.min, c.max);
        slider->setValue(c.value);
        EXPECT_EQ(slider->getKnobPosition(), c.knob);
        EXPECT_EQ(slider->getValue(), c.stored);
        EXPECT_EQ(slider->getKnobRect(), (Rect{kSliderRect.x + c.knob, kSliderRect.y, kKnobWidth, kSliderRect.h}));
    }
}

TEST_F(SliderOnStage, SmoothDragFollowsThePointer) {
    grabKnob(5);
    stage.frame();
    EXPECT_EQ(stage.pixel(kSliderRect.x + 2, kSliderRect.y + 2), kKnobColours[kKnobDragging]);
    EXPECT_TRUE(dragTo(45, 5));
    EXPECT_EQ(slider->getKnobPosition(), 45);
    EXPECT_EQ(slider->getValue(), 25);
    EXPECT_EQ(slider->changes, 1);
    stage.frame();
    // The knob is drawn where it went, the back where it was.
    EXPECT_EQ(stage.pixel(kSliderRect.x + 2, kSliderRect.y + 2), kBack);
    EXPECT_EQ(stage.pixel(kSliderRect.x + 50, kSliderRect.y + 2), kKnobColours[kKnobDragging]);
    // Every drag motion calls the hook, also when the value stays.
    EXPECT_TRUE(dragTo(45, 5));
    EXPECT_EQ(slider->changes, 2);
    // Past either end the knob stops there.
    dragTo(-80, 5);
    EXPECT_EQ(slider->getKnobPosition(), 0);
    EXPECT_EQ(slider->getValue(), 0);
    dragTo(500, 5);
    EXPECT_EQ(slider->getKnobPosition(), kSpan);
    EXPECT_EQ(slider->getValue(), 100);
}

TEST_F(SliderOnStage, DiscreteDragSnapsToSteps) {
    struct Case {
        int u, knob, value;
    };
    slider->setMode(kSliderDiscrete);
    slider->setRange(0, 4);
    slider->setValue(0);
    grabKnob(0);
    for (const Case& c : {Case{10, 0, 0}, Case{30, 45, 1}, Case{100, 90, 2}, Case{120, 135, 3}, Case{170, 180, 4},
                          Case{400, 180, 4}, Case{-50, 0, 0}, Case{22, 0, 0}, Case{23, 45, 1}}) {
        SCOPED_TRACE(c.u);
        EXPECT_TRUE(dragTo(c.u, 0));
        EXPECT_EQ(slider->getKnobPosition(), c.knob);
        EXPECT_EQ(slider->getValue(), c.value);
    }
}

TEST_F(SliderOnStage, DragEndingOutsideTheSlider) {
    grabKnob(10);
    // Far below and to the right, and even without the button held, the
    // knob keeps following.
    EXPECT_TRUE(dragTo(60, 10, kSliderRect.y + 150));
    EXPECT_EQ(slider->getKnobPosition(), 60);
    EXPECT_TRUE(stage.move(kSliderRect.x + 80 + 10, 500, false));
    EXPECT_EQ(slider->getKnobPosition(), 80);
    // The release out there ends the drag.
    EXPECT_TRUE(stage.release(kSliderRect.x + 90, 500));
    EXPECT_EQ(slider->getKnobState(), kKnobNormal);
    EXPECT_FALSE(stage.move(kSliderRect.x + 200, 500));
    EXPECT_EQ(slider->getKnobPosition(), 80);
    // A release while not dragging goes on.
    EXPECT_FALSE(stage.release(kSliderRect.x + 90, 500));
}

TEST_F(SliderOnStage, ReleaseOverAButtonStillEndsTheDrag) {
    // A button drawn over the slider's right part is offered every event first.
    auto* button = stage.add(std::make_unique<xuiButton>(), Rect{kSliderRect.x + 150, kSliderRect.y - 20, 60, 50});
    grabKnob(5);
    EXPECT_TRUE(dragTo(160, 5));
    EXPECT_EQ(button->getState(), kButtonNormal);
    EXPECT_TRUE(stage.release(kSliderRect.x + 165, kSliderRect.y + 2));
    EXPECT_NE(slider->getKnobState(), kKnobDragging);
    EXPECT_EQ(button->getState(), kButtonHover);
    stage.frame();
    EXPECT_FALSE(button->isClickPending());
}

TEST_F(SliderOnStage, HoverAndPressesOffTheKnob) {
    EXPECT_TRUE(stage.move(kSliderRect.x + 5, kSliderRect.y + 5));
    EXPECT_EQ(slider->getKnobState(), kKnobHover);
    stage.frame();
    EXPECT_EQ(stage.pixel(kSliderRect.x + 5, kSliderRect.y + 5), kKnobColours[kKnobHover]);
    EXPECT_FALSE(stage.move(kSliderRect.x + 100, kSliderRect.y + 5));
    EXPECT_EQ(slider->getKnobState(), kKnobNormal);
    stage.frame();
    EXPECT_EQ(stage.pixel(kSliderRect.x + 5, kSliderRect.y + 5), kKnobColours[kKnobNormal]);
    // A press on the back beside the knob does nothing.
    EXPECT_FALSE(stage.press(kSliderRect.x + 100, kSliderRect.y + 5));
    EXPECT_EQ(slider->getKnobState(), kKnobNormal);
    EXPECT_EQ(slider->getValue(), 0);
}

TEST_F(SliderOnStage, InvalidRangesKeepTheKnobAtTheLeftEnd) {
    struct Case {
        std::string name;
        int min, max, backWidth;
        int stored;  // the value setValue (7) keeps
    };
    for (const Case& c : {Case{"max equal to min", 5, 5, 200, 5}, Case{"max below min", 9, 2, 200, 9},
                          Case{"back no wider than the knob", 0, 10, kKnobWidth, 7}}) {
        SCOPED_TRACE(c.name);
        slider->setBackTexture(stage.solid(c.backWidth, kSliderRect.h, 0xFF000000 | kBack));
        slider->setRange(c.min, c.max);
        slider->setValue(7);
        EXPECT_EQ(slider->getKnobPosition(), 0);
        EXPECT_EQ(slider->getValue(), c.stored);
        // A drag has nowhere to go and keeps the value.
        grabKnob(3);
        dragTo(50, 3);
        EXPECT_EQ(slider->getKnobPosition(), 0);
        EXPECT_EQ(slider->getValue(), c.stored);
        stage.release(0, 0);
        stage.frame();
    }
}

TEST_F(SliderOnStage, PressingTheKnobPlaysItsSound) {
    EffectSounds sounds({"knob"});
    slider->setKnobSound(sounds["knob"]);
    stage.move(kSliderRect.x + 5, kSliderRect.y + 5);
    stage.press(kSliderRect.x + 100, kSliderRect.y + 5);
    EXPECT_FALSE(sounds.played("knob"));
    grabKnob(5);
    EXPECT_TRUE(sounds.played("knob"));
}

TEST(SliderRounding, RoundHalfUp) {
    struct Case {
        float x;
        int rounded;
    };
    for (const Case& c :
         {Case{2.5f, 3}, Case{2.49f, 2}, Case{-2.7f, -2}, Case{-0.5f, 0}, Case{0.0f, 0}, Case{179.99f, 180}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(xuiSlider::roundHalfUp(c.x), c.rounded);
    }
}

}  // namespace
}  // namespace controls_test
