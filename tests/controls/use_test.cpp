// A use shows another control at its own place in the tree: drawn on top of
// what lies between, stepped, and handed events; and it never leads a walk
// back into itself.
#include <gtest/gtest.h>

#include "control_stage.h"
#include "controls/xuiButton.h"
#include "controls/xuiFrame.h"
#include "traversal/xuiPickingTraversal.h"
#include "controls/xuiUse.h"

namespace controls_test {
namespace {

constexpr uint32_t kCover = 0x0000FF;

std::unique_ptr<xuiFrame> colouredFrame(uint32_t rgb) {
    auto frame = std::make_unique<xuiFrame>();
    frame->setColour(FrameColour{int(rgb >> 16), int(rgb >> 8 & 0xFF), int(rgb & 0xFF), 255});
    return frame;
}

std::unique_ptr<xuiContainer> fixedContainer() {
    auto container = std::make_unique<xuiContainer>();
    container->setAutoGeometry(false, false, false, false);
    return container;
}

TEST(Use, DrawsAPlainTargetAboveWhatCoversIt) {
    Stage stage;
    stage.addBackdrop();
    auto* target = stage.add(colouredFrame(0xFF0000), Rect{50, 50, 40, 40});
    stage.add(colouredFrame(kCover), Rect{0, 0, 300, 300});
    auto use = std::make_unique<xuiUse>();
    ASSERT_TRUE(use->setTarget(target));
    xuiUse* u = stage.add(std::move(use), Rect{});
    EXPECT_EQ(u->getRect(false), (Rect{50, 50, 40, 40}));
    stage.frame();
    EXPECT_EQ(stage.pixel(70, 70), 0xFF0000u);
    EXPECT_EQ(stage.pixel(95, 70), kCover);
    // Redrawn with the target on every later frame that touches it.
    stage.document.invalidateAll();
    stage.frame();
    EXPECT_EQ(stage.pixel(70, 70), 0xFF0000u);
}

TEST(Use, DrawsAContainerTargetWithNestedChildren) {
    Stage stage;
    stage.addBackdrop();
    // A panel at (200, 50) holding a green square and, in an inner box at
    // (40, 0), a yellow one.
    auto panel = fixedContainer();
    panel->addChild(colouredFrame(0x00FF00))->setRect(10, 10, 20, 20, true);
    auto inner = fixedContainer();
    inner->addChild(colouredFrame(0xFFFF00))->setRect(5, 10, 20, 20, true);
    panel->addChild(std::move(inner))->setRect(40, 0, 60, 40, true);
    xuiContainer* target = stage.add(std::move(panel), Rect{200, 50, 100, 40});
    stage.add(colouredFrame(kCover), Rect{150, 0, 300, 300});
    auto use = std::make_unique<xuiUse>();
    ASSERT_TRUE(use->setTarget(target));
    stage.add(std::move(use), Rect{});
    stage.frame();
    EXPECT_EQ(stage.pixel(220, 70), 0x00FF00u);
    EXPECT_EQ(stage.pixel(255, 70), 0xFFFF00u);
    EXPECT_EQ(stage.pixel(235, 70), kCover);
}

TEST(Use, ForwardsUpdatesAndEvents) {
    // The targets live outside the stage's tree: only the uses reach them.
    Stage stage;
    auto* below = stage.add(std::make_unique<Probe>(), Rect{0, 0, 700, 500});
    xuiButton button;
    button.setRect(10, 10, 50, 20, true);
    auto box = fixedContainer();
    box->setRect(100, 100, 40, 20, true);
    auto* boxProbe = box->addChild(std::make_unique<Probe>());
    auto* boxButton = box->addChild(std::make_unique<xuiButton>());
    boxButton->setRect(0, 0, 40, 20, true);
    Probe probe;
    for (xuiControl* target :
         {static_cast<xuiControl*>(&button), static_cast<xuiControl*>(box.get()), static_cast<xuiControl*>(&probe)}) {
        auto use = std::make_unique<xuiUse>();
        use->setTarget(target);
        stage.add(std::move(use), Rect{});
    }

    // A plain target's answer is the use's.
    EXPECT_TRUE(stage.move(20, 20));
    EXPECT_EQ(button.getState(), kButtonHover);
    EXPECT_EQ(below->offered, 0);
    EXPECT_FALSE(stage.move(21, 20));
    EXPECT_EQ(below->offered, 1);
    EXPECT_TRUE(stage.move(300, 300));
    // A container target gets a walk of its own, with the point made local,
    // and never stops the dispatch.
    EXPECT_EQ(boxButton->getState(), kButtonNormal);
    EXPECT_FALSE(stage.move(110, 110));
    EXPECT_EQ(boxButton->getState(), kButtonHover);
    EXPECT_EQ(below->offered, 2);

    stage.update();
    EXPECT_EQ(probe.updates, 1);
    EXPECT_EQ(boxProbe->updates, 1);
}

TEST(Use, RefusesItselfAndItsAncestors) {
    auto outer = fixedContainer();
    auto* middle = outer->addChild(fixedContainer());
    auto* use = middle->addChild(std::make_unique<xuiUse>());
    auto* sibling = middle->addChild(std::make_unique<xuiButton>());
    EXPECT_FALSE(use->setTarget(use));
    EXPECT_FALSE(use->setTarget(middle));
    EXPECT_FALSE(use->setTarget(outer.get()));
    EXPECT_EQ(use->getTarget(), nullptr);
    EXPECT_TRUE(use->setTarget(sibling));
    EXPECT_FALSE(use->setTarget(middle));
    EXPECT_EQ(use->getTarget(), sibling);
}

TEST(Use, TwoUsesIntoEachOthersContainersDoNotRecurse) {
    Stage stage;
    stage.addBackdrop();
    auto* first = stage.add(fixedContainer(), Rect{0, 0, 100, 100});
    auto* second = stage.add(fixedContainer(), Rect{0, 0, 100, 100});
    first->addChild(colouredFrame(0xFF0000))->setRect(10, 10, 20, 20, true);
    second->addChild(colouredFrame(0x00FF00))->setRect(50, 10, 20, 20, true);
    auto* toSecond = first->addChild(std::make_unique<xuiUse>());
    auto* toFirst = second->addChild(std::make_unique<xuiUse>());
    ASSERT_TRUE(toSecond->setTarget(second));
    ASSERT_TRUE(toFirst->setTarget(first));
    // Each walk passes through both uses once and comes back.
    stage.frame();
    EXPECT_EQ(stage.pixel(20, 20), 0xFF0000u);
    EXPECT_EQ(stage.pixel(60, 20), 0x00FF00u);
    EXPECT_FALSE(stage.press(20, 20));
    xuiPickingTraversal picking;
    EXPECT_NE(picking.pick(&stage.document, 60 + stage.origin().x, 20 + stage.origin().y, -1), nullptr);
    EXPECT_EQ(toSecond->getRect(false), second->getRect(false));
}

}  // namespace
}  // namespace controls_test
