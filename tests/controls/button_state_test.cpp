// The button's states as the mouse drives it through the real event
// traversal, with a control under it that sees every event the button lets
// through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_sounds.h"
#include "control_stage.h"

namespace controls_test {
namespace {

// A drag is a motion with the mouse button held, which the button treats differently from a plain
// move: only the plain one starts a hover.
enum Action { kMove, kDrag, kPress, kRelease, kRightPress, kRightRelease };

struct Step {
    Action action;
    bool inside;
    // The scripts write states as numbers: 0 normal, 1 hover, 2 pushed, 3 pushed with the pointer
    // dragged off, 4 disabled.
    int state;      // the button's state after the event
    bool consumed;  // whether the button took it
};

struct Script {
    std::string name;
    int startState;
    std::vector<Step> steps;
    int clicks;
};

const Rect kButtonRect{100, 100, 80, 30};
const Point kIn{120, 110};
// Off the button but still over the probe that fills the stage, so events the button refuses out
// here are counted too.
const Point kOut{300, 300};

bool perform(Stage& stage, Action action, Point p) {
    switch (action) {
    case kMove: return stage.move(p.x, p.y);
    case kDrag: return stage.move(p.x, p.y, true);
    case kPress: return stage.press(p.x, p.y);
    case kRelease: return stage.release(p.x, p.y);
    case kRightPress: return stage.press(p.x, p.y, 4);
    case kRightRelease: return stage.release(p.x, p.y, 4);
    }
    return false;
}

TEST(ButtonStates, ScriptedMouseInput) {
    // A motion is taken exactly when it changes the state, a press only from hover, and a release
    // only from state 2 or 3. A left release sets the state by where the pointer is, 1 inside and
    // 0 outside, even when it isn't taken; a disabled button ignores it all. A click needs the
    // release to find state 2: coming back inside without a motion leaves state 3, so that release
    // is taken but doesn't click.
    const std::vector<Script> scripts = {
        {"hover in and out",
         kButtonNormal,
         {{kMove, true, 1, true}, {kMove, true, 1, false}, {kMove, false, 0, true}, {kMove, false, 0, false}},
         0},
        {"press, drag out, drag back in, release",
         kButtonNormal,
         {{kMove, true, 1, true},
          {kPress, true, 2, true},
          {kDrag, false, 3, true},
          {kDrag, false, 3, false},
          {kDrag, true, 2, true},
          {kRelease, true, 1, true}},
         1},
        {"press inside, release outside",
         kButtonNormal,
         {{kMove, true, 1, true}, {kPress, true, 2, true}, {kDrag, false, 3, true}, {kRelease, false, 0, true}},
         0},
        {"pushed outside, released inside without a motion",
         kButtonNormal,
         {{kMove, true, 1, true}, {kPress, true, 2, true}, {kDrag, false, 3, true}, {kRelease, true, 1, true}},
         0},
        {"press outside, release inside",
         kButtonNormal,
         {{kPress, false, 0, false}, {kDrag, true, 0, false}, {kRelease, true, 1, false}},
         0},
        {"release over a hovered button that wasn't pressed",
         kButtonNormal,
         {{kMove, true, 1, true}, {kRelease, true, 1, false}, {kRelease, false, 0, false}},
         0},
        {"a press without hovering first", kButtonNormal, {{kPress, true, 0, false}, {kRelease, true, 1, false}}, 0},
        {"right button",
         kButtonNormal,
         {{kMove, true, 1, true}, {kRightPress, true, 1, false}, {kRightRelease, true, 1, false}},
         0},
        {"disabled",
         kButtonDisabled,
         {{kMove, true, 4, false}, {kPress, true, 4, false}, {kRelease, true, 4, false}, {kMove, false, 4, false}},
         0},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        Stage stage;
        // Added before the button, so it lies underneath and is offered an event only after the
        // button has let it pass.
        auto* below = stage.add(std::make_unique<Probe>(), Rect{0, 0, 760, 570});
        auto* button = stage.add(std::make_unique<CountingButton>(), kButtonRect);
        button->setState(script.startState);
        stage.frame();
        for (size_t i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            const int offeredBefore = below->offered;
            EXPECT_EQ(perform(stage, step.action, step.inside ? kIn : kOut), step.consumed);
            EXPECT_EQ(button->getState(), step.state);
            // What the button doesn't take goes on to the control below.
            EXPECT_EQ(below->offered - offeredBefore, step.consumed ? 0 : 1);
            // A frame after each step lets updates and drawing run between the events, as they do
            // in play, and they must not disturb the state the next step starts from.
            stage.frame();
        }
        // The last step's own frame draws the release and the first of these runs the click hook.
        // The other two would show a click that was delivered twice.
        for (int i = 0; i < 3; ++i) stage.frame();
        EXPECT_EQ(button->clicks, script.clicks);
    }
}

TEST(ButtonStates, CaptionAlphaFollowsOnlySetState) {
    Stage stage;
    auto* button = stage.add(std::make_unique<xuiButton>(), kButtonRect);
    button->setState(kButtonDisabled);
    EXPECT_FLOAT_EQ(button->getCaptionAlpha(), 0.6f);
    button->setState(kButtonNormal);
    EXPECT_FLOAT_EQ(button->getCaptionAlpha(), 1.0f);
    // The mouse changes the state but not the caption alpha.
    button->setCaptionAlpha(0.3f);
    stage.move(kIn.x, kIn.y);
    stage.press(kIn.x, kIn.y);
    EXPECT_EQ(button->getState(), kButtonPushed);
    EXPECT_FLOAT_EQ(button->getCaptionAlpha(), 0.3f);
}

// The alpha is clamped to 0..1 and scaled to 255 with the fraction cut off: 0.5 gives 127.5 and so
// 127, 2 gives 255 and -1 gives 0.
TEST(ButtonStates, AlphaGoesToEveryStateTexture) {
    struct Case {
        float alpha;
        int surfaceAlpha;
    };
    Stage stage;
    auto* button = stage.add(std::make_unique<xuiButton>(), kButtonRect);
    xuiTexture* normal = stage.solid(80, 30, 0xFF0000FF);
    xuiTexture* pushed = stage.solid(80, 30, 0xFF00FF00);
    xuiTexture empty;
    button->setTexture(kButtonNormal, normal);
    button->setTexture(kButtonPushed, pushed);
    // The hover state has no texture at all and this one is default-constructed; setAlpha has to
    // get past both kinds of gap, and the pushed texture behind the first must still be reached.
    button->setTexture(kButtonDisabled, &empty);
    for (const Case& c : {Case{0.5f, 127}, Case{1.0f, 255}, Case{2.0f, 255}, Case{-1.0f, 0}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.alpha);
        button->setAlpha(c.alpha);
        EXPECT_EQ(normal->getSurface()->alpha, c.surfaceAlpha);
        EXPECT_EQ(pushed->getSurface()->alpha, c.surfaceAlpha);
    }
}

TEST(ButtonSounds, RolloverOnEnteringPushOnPressing) {
    // Declared before the stage, so it outlives the button that is given its sounds.
    EffectSounds sounds({"push", "rollover"});
    Stage stage;
    auto* button = stage.add(std::make_unique<xuiButton>(), kButtonRect);
    button->setPushSound(sounds["push"]);
    button->setRolloverSound(sounds["rollover"]);
    // A motion that misses the button comes first, to show that entering is what plays the
    // rollover sound. The later press needs the hover from the move inside, since a press on a
    // button not hovered is ignored.
    stage.move(kOut.x, kOut.y);
    EXPECT_FALSE(sounds.played("rollover"));
    stage.move(kIn.x, kIn.y);
    EXPECT_TRUE(sounds.played("rollover"));
    EXPECT_FALSE(sounds.played("push"));
    stage.press(kIn.x, kIn.y);
    EXPECT_TRUE(sounds.played("push"));
}

}  // namespace
}  // namespace controls_test
