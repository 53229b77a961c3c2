// The hint button: each full recharge longer than the last up to 90 s (1 s
// each with unlimited hints), no clicks and no hand while recharging, a
// second find's early recharge, and the scene area's hint on its page.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../controls/control_stage.h"
#include "controls/xuiCursor.h"
#include "../scene/eyespy_host.h"
#include "eyespy_scene.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "test_screen.h"
#include "widgets/kaHint.h"
#include "widgets/kaHintHost.h"

namespace {

using namespace lum;

class PageHost : public kaHintHost {
public:
    int getPage() override { return page; }
    bool hasUnlimitedHints() override { return unlimited; }
    int page = 3;
    bool unlimited = false;
};

// Runs a recharge to its end in 40 ms updates; the seconds it took.
float recharge(kaHint& hint) {
    hint.onClick();
    int updates = 0;
    while (hint.isRecharging() && updates < 10000) {
        hint.update(0.04f);
        ++updates;
    }
    return updates * 0.04f;
}

TEST(Hint, EachRechargeIsLongerUpToNinetySecondsAndUnlimitedHintsTakeOne) {
    struct Case {
        bool unlimited;
        std::vector<float> seconds;
    };
    for (const Case& c : {Case{false, {20.0f, 30.0f, 45.0f, 67.5f, 90.0f, 90.0f}}, Case{true, {1.0f, 1.0f, 1.0f}}}) {
        PageHost host;
        host.page = 2;  // a page without hints still recharges
        host.unlimited = c.unlimited;
        kaHint hint;
        hint.setHost(&host);
        hint.reset();
        for (float expected : c.seconds) EXPECT_NEAR(recharge(hint), expected, 0.05f) << c.unlimited;
    }
}

TEST(Hint, WhileRechargingItTakesNoClickAndShowsNoHand) {
    PageHost host;
    kaHint hint;
    hint.setHost(&host);
    hint.setRect(126, 2, 110, 24, false);
    hint.reset();
    xuiCursor cursor;
    EXPECT_TRUE(hint.applyCursor(&cursor));
    hint.onClick();
    EXPECT_FALSE(hint.applyCursor(&cursor));
    EXPECT_FALSE(hint.handleEvent(controls_test::buttonEvent(kInputButtonDown, 150, 10, 1)));
    EXPECT_FALSE(hint.isClickPending());
    // Disabled, the recharge waits where it is.
    hint.update(1.0f);
    hint.setState(kButtonDisabled);
    hint.update(30.0f);
    EXPECT_TRUE(hint.isRecharging());
    EXPECT_FLOAT_EQ(hint.getElapsed(), 1.0f);
    hint.setState(kButtonNormal);
    hint.update(19.5f);
    EXPECT_FALSE(hint.isRecharging());
    EXPECT_TRUE(hint.applyCursor(&cursor));
}

TEST(Hint, AnEarlyRechargeGoesBackToTheBaseTimeKeepingTheTimeSpent) {
    PageHost host;
    kaHint hint;
    hint.setHost(&host);
    hint.reset();
    recharge(hint);
    ASSERT_FLOAT_EQ(hint.getRechargeTime(), 30.0f);
    hint.onClick();
    hint.update(25.0f);
    EXPECT_TRUE(hint.isRecharging());
    hint.resetRechargeTime();
    hint.update(0.04f);
    EXPECT_FALSE(hint.isRecharging());
}

TEST(Hint, OnTheScenePageItPointsAtAnObjectStillToFind) {
    ASSERT_NE(testing_support::openScreen(), nullptr);
    testing_support::EyeSpyScene scene(12);
    std::unique_ptr<xuiDocument> document = scene.takeDocument();
    scene_test::RecordingHost sceneHost;
    scene.area->setHost(&sceneHost);
    scene.list->setClock([] { return 5u; });
    scene.list->fillSlots();
    PageHost host;
    kaHint hint;
    hint.setHost(&host);
    hint.setArea(scene.area);
    hint.reset();
    const int before = scene.area->countLiveAnimations();
    hint.onClick();
    EXPECT_TRUE(scene.area->isHintUsed());
    EXPECT_EQ(scene.area->countLiveAnimations(), before + 1);
    // Elsewhere only the recharge starts.
    host.page = 4;
    hint.reset();
    hint.onClick();
    EXPECT_EQ(scene.area->countLiveAnimations(), before + 1);
    EXPECT_TRUE(hint.isRecharging());
}

}  // namespace
