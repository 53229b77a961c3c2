// Event dispatch topmost first with local coordinates, and picking.
#include <gtest/gtest.h>

#include "traversal_probe.h"
#include "tree/xuiDocument.h"
#include "traversal/xuiEventTraversal.h"
#include "traversal/xuiPickingTraversal.h"
#include "controls/xuiUse.h"

namespace lum {
namespace {

InputEvent click(int x, int y) {
    InputEvent e;
    e.type = kInputButtonDown;
    e.button.button = 1;
    e.button.x = static_cast<int16_t>(x);
    e.button.y = static_cast<int16_t>(y);
    return e;
}

// doc > [panel (100,100) > [under (0,0,50,50), over (10,10,50,50)], overlay (0,0,800,600)]
struct Scene {
    Log log;
    xuiDocument doc;
    ProbeBox* panel;
    ProbeControl* under;
    ProbeControl* over;
    ProbeControl* cover;

    Scene() {
        panel = addProbe<ProbeBox>(&doc, log, "panel", {100, 100, 200, 200});
        under = addProbe<ProbeControl>(panel, log, "under", {0, 0, 50, 50});
        over = addProbe<ProbeControl>(panel, log, "over", {10, 10, 50, 50});
        cover = addProbe<ProbeControl>(&doc, log, "cover", {0, 0, 800, 600});
    }
    Log dispatch(const InputEvent& e) {
        log.clear();
        xuiEventTraversal(e).traverse(&doc);
        return log;
    }
};

TEST(TraversalEvent, TopmostFirstWithLocalCoordinates) {
    Scene s;
    EXPECT_EQ(s.dispatch(click(120, 130)),
              (Log{"event cover 120,130", "event panel 120,130", "event over 20,30", "event under 20,30"}));
}

TEST(TraversalEvent, FirstTakerStopsTheDispatch) {
    struct Case {
        const char* taker;
        Log expected;
    };
    const Case cases[] = {
        {"cover", {"event cover 120,130"}},
        {"panel", {"event cover 120,130", "event panel 120,130"}},
        {"over", {"event cover 120,130", "event panel 120,130", "event over 20,30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taker);
        Scene s;
        std::string taker = c.taker;
        s.cover->consumes = taker == "cover";
        s.panel->consumes = taker == "panel";
        s.over->consumes = taker == "over";
        s.log.clear();
        xuiEventTraversal walk(click(120, 130));
        walk.traverse(&s.doc);
        EXPECT_EQ(s.log, c.expected);
        EXPECT_TRUE(walk.wasConsumed());
    }
}

TEST(TraversalEvent, FlagsKeysAndEmptyEvents) {
    Scene s;
    s.cover->freeze();  // drawn, but takes no events
    s.over->setFlags(kNodeAllFlags & ~kNodeTraverse);
    EXPECT_EQ(s.dispatch(click(120, 130)), (Log{"event panel 120,130", "event under 20,30"}));
    s.panel->setFlagBits(kNodeEvents, false);
    EXPECT_EQ(s.dispatch(click(120, 130)), Log{});

    Scene k;
    InputEvent key;
    key.type = kInputKeyDown;
    key.key.key = 97;
    EXPECT_EQ(k.dispatch(key),
              (Log{"event cover key 97", "event panel key 97", "event over key 97", "event under key 97"}));
    EXPECT_EQ(k.dispatch(InputEvent()), Log{});
    EXPECT_TRUE(xuiEventTraversal(click(0, 0)).traverseChecked(nullptr));
}

TEST(TraversalEvent, AHandlerRemovingNodesDoesNotBreakTheWalk) {
    Scene s;
    std::unique_ptr<xuiControl> removed;
    struct Remover : ProbeControl {
        using ProbeControl::ProbeControl;
        std::function<void()> onEvent;
        bool handleEvent(const InputEvent& e) override {
            bool taken = ProbeControl::handleEvent(e);
            if (onEvent) onEvent();
            return taken;
        }
    };
    auto* closer = addProbe<Remover>(s.panel, s.log, "closer", {0, 0, 10, 10});
    closer->onEvent = [&] {
        s.panel->removeChild(s.over);  // deletes a sibling not yet offered the event
        removed = s.panel->removeChild(closer);
    };
    EXPECT_EQ(s.dispatch(click(101, 101)),
              (Log{"event cover 101,101", "event panel 101,101", "event closer 1,1", "event under 1,1"}));
}

TEST(TraversalPick, TopmostDrawnControlUnderThePoint) {
    Scene s;
    s.cover->hide();
    xuiPickingTraversal picker;
    EXPECT_EQ(picker.pick(&s.doc, 115, 115), s.over);   // both overlap: the later one
    EXPECT_EQ(picker.pick(&s.doc, 105, 105), s.under);  // local to the panel
    EXPECT_EQ(picker.pick(&s.doc, 250, 250), nullptr);  // containers are never the answer
    EXPECT_EQ(picker.pick(&s.doc, 50, 50), nullptr);
    EXPECT_EQ(picker.pick(nullptr, 115, 115), nullptr);

    s.over->setFlagBits(kNodeRender, false);  // not drawn, never picked
    EXPECT_EQ(picker.pick(&s.doc, 115, 115), s.under);
    s.over->setFlags(kNodeTraverse | kNodeRender);  // frozen is still drawn
    EXPECT_EQ(picker.pick(&s.doc, 115, 115), s.over);
    s.cover->show();
    EXPECT_EQ(picker.pick(&s.doc, 115, 115), s.cover);
}

TEST(TraversalPick, MaxDepth) {
    Scene s;
    s.cover->hide();
    xuiPickingTraversal picker;
    // The document's children sit at depth 0, the panel's at 1.
    EXPECT_EQ(picker.pick(&s.doc, 115, 115, 1), nullptr);
    EXPECT_EQ(picker.pick(&s.doc, 115, 115, 2), s.over);
    s.cover->show();
    EXPECT_EQ(picker.pick(&s.doc, 115, 115, 1), s.cover);
    EXPECT_EQ(picker.pick(&s.doc, 115, 115, 0), nullptr);
}

TEST(TraversalPick, ThroughUses) {
    Scene s;
    s.cover->hide();
    // A use on top, showing the panel: its children are tried with the same point.
    auto* use = s.doc.addChild(std::make_unique<xuiUse>());
    ASSERT_TRUE(use->setTarget(s.panel));
    xuiPickingTraversal picker;
    EXPECT_EQ(picker.pick(&s.doc, 115, 115), s.over);
    ASSERT_TRUE(use->setTarget(nullptr));
    EXPECT_EQ(picker.pick(&s.doc, 115, 115), s.over);  // found below the empty use
    use->hide();
    ASSERT_TRUE(use->setTarget(s.cover));
    EXPECT_EQ(picker.pick(&s.doc, 115, 115), s.over);  // a hidden use shows nothing
}

TEST(TraversalPick, UsesNeverLeadBackIntoThemselves) {
    Scene s;
    s.cover->hide();
    // A use refuses itself and its ancestors as target.
    auto* use = s.panel->addChild(std::make_unique<xuiUse>());
    EXPECT_FALSE(use->setTarget(use));
    EXPECT_FALSE(use->setTarget(s.panel));
    EXPECT_EQ(use->getTarget(), nullptr);

    // Two uses pointing into each other's containers, built the only way the
    // check can't see: the tree changed after the targets were set.
    auto* first = s.doc.addChild(std::make_unique<ProbeBox>(s.log, "first"));
    auto* second = s.doc.addChild(std::make_unique<ProbeBox>(s.log, "second"));
    auto* toSecond = first->addChild(std::make_unique<xuiUse>());
    auto* toFirst = second->addChild(std::make_unique<xuiUse>());
    ASSERT_TRUE(toSecond->setTarget(second));
    ASSERT_TRUE(toFirst->setTarget(first));
    xuiPickingTraversal picker;
    EXPECT_EQ(picker.pick(&s.doc, 115, 115), s.over);  // ends, and finds what lies below

    // A use moved into its own target after the fact.
    auto* wanderer = s.doc.addChild(std::make_unique<xuiUse>());
    ASSERT_TRUE(wanderer->setTarget(s.panel));
    ASSERT_TRUE(moveNode(wanderer, s.panel));
    EXPECT_EQ(picker.pick(&s.doc, 115, 115), s.over);
}

}  // namespace
}  // namespace lum
