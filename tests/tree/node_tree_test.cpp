// Geometry, invalidation, flags and child operations of the node tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "tree/xuiResource.h"

namespace lum {
namespace {

// Copies the rectangles out so a test can compare them with a literal list. The comparison covers
// order as well as values, so the old area must come before the new one where both are expected.
std::vector<Rect> dirtyOf(const xuiDocument& doc) { return doc.getDirtyRegion().rects(); }

// Records every hook a container and its children see.
struct HookLog {
    // Nodes hold this log by reference and write to it even while being destroyed, so a test must
    // declare it before the nodes or the document that owns them.
    std::vector<std::string> calls;
};

class LoggingControl : public xuiControl {
public:
    LoggingControl(HookLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~LoggingControl() override { log_.calls.push_back("delete " + name_); }
    void parentChanged(xuiNode* parent) override {
        log_.calls.push_back(name_ + (parent != nullptr ? " attached" : " detached"));
    }
    void flagsChanged(int flags) override {
        log_.calls.push_back(name_ + " flags " + std::to_string(flags));
        // The base class still has to run its own reaction to the change; this override just puts
        // a line in the log first.
        xuiControl::flagsChanged(flags);
    }

private:
    HookLog& log_;
    std::string name_;
};

// Its hooks log and do nothing else, without calling the base class. They share one log with the
// children, which is how a test sees the order between a child's parentChanged and the container's
// own hook.
class LoggingContainer : public xuiContainer {
public:
    explicit LoggingContainer(HookLog& log) : log_(log) {}
    void childInserted(xuiControl*, int index) override { log_.calls.push_back("inserted " + std::to_string(index)); }
    void childAdded(xuiControl*) override { log_.calls.push_back("added"); }
    void childRemoved(xuiControl*) override { log_.calls.push_back("removed"); }
    void childrenCleared() override { log_.calls.push_back("cleared"); }

private:
    HookLog& log_;
};

// A document holding one fixed-geometry container at (100, 50).
struct Screen {
    xuiDocument doc;
    xuiContainer* box;

    Screen() {
        box = doc.addChild(std::make_unique<xuiContainer>());
        // With automatic geometry left on, the layout would replace the rectangle set on the next
        // line with one worked out from the children, and the tests rely on the fixed offset (100,
        // 50).
        box->setAutoGeometry(false, false, false, false);
        box->setRect(100, 50, 400, 300, true);
        // Building the screen marks areas dirty too. Clearing here, and again in addControl, lets
        // a test see just the areas its own steps cause.
        doc.clearDirty();
    }
    xuiControl* addControl(int x, int y, int w, int h) {
        auto* c = box->addChild(std::make_unique<xuiControl>());
        c->setRect(x, y, w, h, true);
        doc.clearDirty();
        return c;
    }
};

TEST(NodeGeometry, AbsoluteRectAddsContainerAncestors) {
    xuiContainer outer;
    outer.setAutoGeometry(false, false, false, false);
    outer.setRect(10, 10, 500, 500, true);
    auto* inner = outer.addChild(std::make_unique<xuiContainer>());
    inner->setAutoGeometry(false, false, false, false);
    inner->setRect(100, 50, 200, 200, true);
    auto* control = inner->addChild(std::make_unique<xuiControl>());
    control->setRect(5, 5, 20, 20, true);

    EXPECT_EQ(control->getRect(false), (Rect{5, 5, 20, 20}));
    // Each container on the way up adds its position: 5 + 100 + 10 = 115 across and 5 + 50 + 10 =
    // 65 down. The size stays as it was.
    EXPECT_EQ(control->getRect(true), (Rect{115, 65, 20, 20}));
    EXPECT_EQ(control->getAbsoluteRect(), (Rect{115, 65, 20, 20}));
}

TEST(NodeGeometry, AutoLayoutFollowsChildren) {
    xuiContainer box;
    box.setRect(30, 40, 1, 1, true);
    box.addChild(std::make_unique<xuiControl>())->setRect(10, 10, 50, 20, true);
    box.addChild(std::make_unique<xuiControl>())->setRect(0, 40, 30, 30, true);
    // The size reaches the farthest child edges: the width is the larger of 10 + 50 and 0 + 30,
    // the height the larger of 10 + 20 and 40 + 30. The position becomes (0, 0), not the 30, 40
    // set earlier, and not the children's smallest y of 10 either.
    EXPECT_EQ(box.getRect(false), (Rect{0, 0, 60, 70}));
    EXPECT_FALSE(box.isLayoutDirty());

    xuiContainer fixedPlace;
    // These flags keep the position that was set but let the size follow the children, so (30, 40)
    // survives while the 1 by 1 size grows to 60 by 30.
    fixedPlace.setAutoGeometry(false, false, true, true);
    fixedPlace.setRect(30, 40, 1, 1, true);
    fixedPlace.addChild(std::make_unique<xuiControl>())->setRect(10, 10, 50, 20, true);
    EXPECT_EQ(fixedPlace.getRect(false), (Rect{30, 40, 60, 30}));
}

TEST(NodeGeometry, MovingAChildRelaysOutItsContainer) {
    xuiContainer box;
    auto* child = box.addChild(std::make_unique<xuiControl>());
    child->setRect(0, 0, 10, 10, true);
    EXPECT_EQ(box.getRect(false).w, 10);
    // Moving the child is enough to lay the container out again, with no explicit layout call: its
    // right edge is now 90 + 10 = 100.
    child->setPositionXY(90, 0);
    EXPECT_EQ(box.getRect(false).w, 100);
}

TEST(NodeInvalidation, PlainControlMoveDirtiesOldAndNewArea) {
    Screen s;
    xuiControl* c = s.addControl(5, 5, 20, 20);
    c->setPositionXY(50, 5);
    // Dirty areas are in screen coordinates, so the box's (100, 50) is added to both places: x 5
    // becomes 105 and x 50 becomes 150, with y 5 becoming 55.
    EXPECT_EQ(dirtyOf(s.doc), (std::vector<Rect>{{105, 55, 20, 20}, {150, 55, 20, 20}}));
}

TEST(NodeInvalidation, ContainerMoveDirtiesOnlyTheNewArea) {
    Screen s;
    s.box->setPositionXY(110, 50);
    EXPECT_EQ(dirtyOf(s.doc), (std::vector<Rect>{{110, 50, 400, 300}}));
    s.doc.clearDirty();
    // Shrinking the container in place through setRect marks nothing, unlike the move above.
    s.box->setRect(110, 50, 10, 10, true);
    EXPECT_TRUE(s.doc.getDirtyRegion().isEmpty());
}

TEST(NodeInvalidation, AreasAreCutToTheScreen) {
    Screen s;
    xuiControl* c = s.addControl(690, 0, 50, 10);
    c->setPositionXY(700, 0);
    // The old area starts at 100 + 690 = 790 and is cut from 50 to 10 wide at the screen edge of
    // 800. The new one starts at 800, wholly outside, and leaves no rectangle.
    EXPECT_EQ(dirtyOf(s.doc), (std::vector<Rect>{{790, 50, 10, 10}}));
}

TEST(NodeInvalidation, NothingOutsideADocumentOrWithoutAutoInvalidate) {
    xuiContainer detached;
    auto* c = detached.addChild(std::make_unique<xuiControl>());
    c->setRect(0, 0, 10, 10, true);  // no document: nothing to do, nothing breaks
    EXPECT_EQ(c->findDocument(), nullptr);

    Screen s;
    xuiControl* quiet = s.addControl(0, 0, 10, 10);
    // Turning this off silences both kinds of change tried below, the move and the hide.
    quiet->setAutoInvalidate(false);
    quiet->setPositionXY(20, 20);
    quiet->hide();
    EXPECT_TRUE(s.doc.getDirtyRegion().isEmpty());
}

TEST(NodeFlags, ShowHideFreezeSetTheBitsAndRunTheHook) {
    HookLog log;
    Screen s;
    auto* c = s.box->addChild(std::make_unique<LoggingControl>(log, "c"));
    c->setRect(0, 0, 10, 10, true);
    s.doc.clearDirty();
    log.calls.clear();

    struct Step {
        void (xuiNode::*op)();
        int flags;
    };
    // The order matters, since each step starts from the flags the one before left. Hiding keeps
    // just the traverse bit, while freezing keeps rendering as well, so a frozen control is still
    // drawn.
    const Step steps[] = {
        {&xuiNode::hide, kNodeTraverse},
        {&xuiNode::show, kNodeAllFlags},
        {&xuiNode::freeze, kNodeTraverse | kNodeRender},
        {&xuiNode::unfreeze, kNodeAllFlags},
    };
    for (const Step& step : steps) {
        s.doc.clearDirty();
        (c->*step.op)();
        EXPECT_EQ(c->getFlags(), step.flags);
        EXPECT_EQ(log.calls.back(), "c flags " + std::to_string(step.flags));
        // The control's whole area is redrawn after each change.
        EXPECT_EQ(dirtyOf(s.doc), (std::vector<Rect>{{100, 50, 10, 10}}));
    }
    s.doc.clearDirty();
    // Clearing the shown bits directly must redraw the area just as hide does; otherwise the
    // control's old picture would stay on screen.
    c->setFlagBits(kNodeShownBits, false);
    EXPECT_EQ(dirtyOf(s.doc), (std::vector<Rect>{{100, 50, 10, 10}}));
    c->setFlags(0);
    EXPECT_EQ(log.calls.back(), "c flags 0");

    // A hidden control that moves still redraws both places.
    s.doc.clearDirty();
    c->setPositionXY(50, 0);
    EXPECT_EQ(dirtyOf(s.doc), (std::vector<Rect>{{100, 50, 10, 10}, {150, 50, 10, 10}}));
}

TEST(NodeChildren, HooksOfEachOperation) {
    HookLog log;
    LoggingContainer box(log);
    auto* a = box.addChild(std::make_unique<LoggingControl>(log, "a"));
    // The child learns of its new parent before the container's own hook runs.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a attached", "added"}));

    log.calls.clear();
    // A null result means the container took the child. A refused child would come back through
    // the return value instead.
    EXPECT_EQ(box.insertChild(std::make_unique<LoggingControl>(log, "b"), 0), nullptr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"b attached", "inserted 0"}));
    EXPECT_EQ(box.indexOf(a), 1);

    log.calls.clear();
    // Both children change parent first, the old one and then the new one, and the container's two
    // hooks follow. The returned pointer owns the old child, so nothing is deleted yet.
    std::unique_ptr<xuiControl> old = box.replaceChild(a, std::make_unique<LoggingControl>(log, "c"));
    EXPECT_EQ(old.get(), a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a detached", "c attached", "removed", "added"}));

    log.calls.clear();
    std::unique_ptr<xuiControl> first = box.removeChildAt(0);
    // Removing by index tells the child but runs no container hook; "removed" is logged by the
    // replacement above. No delete appears, because the local pointer keeps b alive.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"b detached"}));

    log.calls.clear();
    std::vector<std::unique_ptr<xuiControl>> rest = box.removeAllChildren();
    EXPECT_EQ(rest.size(), 1u);
    EXPECT_EQ(box.getChildCount(), 0);
    // Each child is told it is detached, then the container gets one "cleared" for the whole
    // operation instead of one "removed" per child.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"c detached", "cleared"}));

    // Removed children live on until their new owner lets go.
    log.calls.clear();
    old.reset();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"delete a"}));
}

TEST(NodeChildren, RemovingInvalidatesTheChildsArea) {
    Screen s;
    xuiControl* c = s.addControl(5, 5, 20, 20);
    // The area has to be worked out while the control still has its parent, because the screen
    // offset comes from there. The result keeps the control alive, so the second removal below can
    // still use the raw pointer.
    std::unique_ptr<xuiControl> taken = s.box->removeChild(c);
    EXPECT_EQ(dirtyOf(s.doc), (std::vector<Rect>{{105, 55, 20, 20}}));
    EXPECT_EQ(taken->getParent(), nullptr);
    EXPECT_EQ(s.box->removeChild(c), nullptr);  // no longer a child
}

TEST(NodeChildren, IndexesOutOfRangeChangeNothing) {
    xuiContainer box;
    xuiControl* a = box.addChild(std::make_unique<xuiControl>());
    xuiControl* b = box.addChild(std::make_unique<xuiControl>());
    auto order = [&] { return std::vector<xuiControl*>{box.getChild(0), box.getChild(1)}; };
    const std::vector<xuiControl*> original{a, b};

    // With two children the valid indexes are 0 and 1, so 2 is the first one past the end. For the
    // swaps, one bad index is enough to refuse the whole call.
    for (int bad : {-1, 2, 1000, -1000}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(box.getChild(bad), nullptr);
        EXPECT_EQ(box.removeChildAt(bad), nullptr);
        box.sendToBack(bad);
        box.bringToFront(bad);
        box.swapChildren(bad, 0);
        box.swapChildren(0, bad);
        EXPECT_EQ(order(), original);
        EXPECT_EQ(box.getChildCount(), 2);
    }
    // A refused insert hands the child back.
    auto refused = box.insertChild(std::make_unique<xuiControl>(), -1);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->getParent(), nullptr);
    // Past the end appends.
    xuiControl* c = refused.get();
    EXPECT_EQ(box.insertChild(std::move(refused), 99), nullptr);
    EXPECT_EQ(box.getChild(2), c);
}

TEST(NodeChildren, Reordering) {
    xuiContainer box;
    std::vector<xuiControl*> c;
    for (int i = 0; i < 4; ++i) c.push_back(box.addChild(std::make_unique<xuiControl>()));
    auto order = [&] {
        std::vector<xuiControl*> out;
        for (int i = 0; i < box.getChildCount(); ++i) out.push_back(box.getChild(i));
        return out;
    };
    // The back is index 0 and the front is the last index. The child moves there and the others
    // close up in their old order, here with c[2] going ahead of c[0].
    box.sendToBack(2);
    EXPECT_EQ(order(), (std::vector<xuiControl*>{c[2], c[0], c[1], c[3]}));
    // Indexes refer to the current order, not the original one: index 1 now holds c[0], which
    // moves to the end.
    box.bringToFront(1);
    EXPECT_EQ(order(), (std::vector<xuiControl*>{c[2], c[1], c[3], c[0]}));
    // A swap exchanges the two ends and leaves the middle alone, unlike the two moves above.
    box.swapChildren(0, 3);
    EXPECT_EQ(order(), (std::vector<xuiControl*>{c[0], c[1], c[3], c[2]}));
}

TEST(NodeChildren, GroupOperations) {
    xuiGroup group;
    xuiNode* a = group.addChild(std::make_unique<xuiResource>());
    EXPECT_EQ(a->getParent(), &group);
    // The group holds one child here, so 2 lies past the end and is refused. A container would
    // append in that case.
    for (int bad : {-1, 2}) {
        auto refused = group.insertChild(std::make_unique<xuiControl>(), bad);
        EXPECT_NE(refused, nullptr);
    }
    xuiNode* b = group.addChild(std::make_unique<xuiControl>());
    // An index equal to the count is the last one a group accepts; with two children, 2 appends.
    EXPECT_EQ(group.insertChild(std::make_unique<xuiContainer>(), 2), nullptr);
    group.swapChildren(0, 5);
    group.swapChildren(0, 1);
    EXPECT_EQ(group.getChild(0), b);
    EXPECT_EQ(group.getChildCount(), 3);
    // The returned owner is a temporary, so the node is destroyed at the end of this statement and
    // must not be used after it.
    EXPECT_EQ(group.removeChild(a)->getParent(), nullptr);
    EXPECT_EQ(group.removeAllChildren().size(), 2u);
}

TEST(NodeChildren, MovingBetweenTrees) {
    xuiDocument doc;
    auto* left = doc.addChild(std::make_unique<xuiContainer>());
    auto* right = doc.addChild(std::make_unique<xuiContainer>());
    auto* piece = left->addChild(std::make_unique<xuiContainer>());
    auto* inner = piece->addChild(std::make_unique<xuiControl>());

    EXPECT_TRUE(moveNode(piece, right));
    EXPECT_EQ(piece->getParent(), right);
    EXPECT_EQ(left->getChildCount(), 0);
    EXPECT_EQ(right->getChild(0), piece);

    // Into itself or its own subtree, or a non-control into a container: refused.
    EXPECT_FALSE(moveNode(piece, piece));
    // The target lies inside the node being moved, so accepting this would cut the subtree off
    // from the document and close it into a loop.
    EXPECT_FALSE(moveNode(right, piece));
    EXPECT_FALSE(moveNode(right, inner));
    auto* group = doc.addChild(std::make_unique<xuiGroup>());
    EXPECT_FALSE(moveNode(group, left));
    // The group is a child of the document, so this is also a move into its own subtree.
    EXPECT_FALSE(moveNode(&doc, group));
    EXPECT_EQ(right->getParent(), &doc);

    // A group takes a container, though the opposite move was refused above. The moved node brings
    // its own children along, which is why piece is still under right below.
    EXPECT_TRUE(moveNode(right, group));
    EXPECT_EQ(group->getChild(0), right);

    // Taking a node out hands over ownership; an unowned node gives nothing.
    std::unique_ptr<xuiContainer> taken = takeFromParent(piece);
    EXPECT_EQ(taken.get(), piece);
    EXPECT_EQ(right->getChildCount(), 0);
    // The node is still alive in the local owner but has no parent left, so there is nobody to
    // take it from.
    EXPECT_EQ(takeFromParent(piece), nullptr);
    xuiResource unlinked;
    // Sets the link upwards without making the container an owner. Detaching has to find the node
    // among the parent's children, so it returns null here and leaves the link as it was.
    unlinked.setParent(left);
    EXPECT_EQ(detachNode(&unlinked), nullptr);
    EXPECT_EQ(unlinked.getParent(), left);
}

TEST(NodeChildren, OwnersDeleteTheirTrees) {
    HookLog log;
    {
        xuiDocument doc;
        auto* box = doc.addChild(std::make_unique<xuiContainer>());
        box->addChild(std::make_unique<LoggingControl>(log, "child"));
        auto unlinked = std::make_unique<LoggingControl>(log, "unlinked");
        // This node points at a parent that doesn't own it, so the container won't delete it. The
        // document takes ownership through keepUnlinked instead.
        unlinked->setParent(box);
        doc.keepUnlinked(std::move(unlinked));
        // Cleared as the last step of the scope, so the log holds just what the document's
        // destruction causes.
        log.calls.clear();
    }
    // The tree goes first, then the nodes kept aside.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"delete child", "delete unlinked"}));
}

TEST(NodeCopy, CloneIsUnnamedWithEmptyUpdateRegion) {
    xuiControl original;
    original.setName(L"template");
    original.setRect(1, 2, 3, 4, true);
    original.setClip(false);
    original.setFlags(kNodeTraverse | kNodeRender);
    Region area;
    area.addRect(Rect{1, 2, 3, 4});
    original.addToUpdateRegion(area);
    // Makes sure there is something to lose; with an empty region here, the check on the copy
    // would pass without proving anything.
    ASSERT_FALSE(original.getUpdateRegion().isEmpty());

    // The copy drops the name and the pending update region but keeps geometry, clipping and
    // flags.
    xuiControl copy(original);
    EXPECT_TRUE(copy.getName().empty());
    EXPECT_TRUE(copy.getUpdateRegion().isEmpty());
    EXPECT_EQ(copy.getRect(false), (Rect{1, 2, 3, 4}));
    EXPECT_FALSE(copy.getClip());
    EXPECT_EQ(copy.getFlags(), kNodeTraverse | kNodeRender);
}

TEST(NodeRegions, UpdateRegionKeepsOnlyTheControlsArea) {
    Screen s;
    xuiControl* c = s.addControl(10, 10, 20, 20);
    Region area;
    area.addRect(Rect{0, 0, 15, 15});
    area.addRect(Rect{100, 100, 5, 5});
    c->addToUpdateRegion(area);
    // The control covers 10 to 30 on both axes, so the first rectangle is cut to 10 to 15 and the
    // second misses. The result stays in the container's coordinates, not relative to the
    // control's corner.
    EXPECT_EQ(c->copyUpdateRegion().rects(), (std::vector<Rect>{{10, 10, 5, 5}}));
    EXPECT_EQ(c->regionToScreen(c->copyUpdateRegion()).rects(), (std::vector<Rect>{{110, 60, 5, 5}}));
    Region screen;
    screen.addRect(Rect{110, 60, 5, 5});
    // Undoes the conversion above: 110 - 100 = 10 and 60 - 50 = 10.
    EXPECT_EQ(c->regionToLocal(screen).rects(), (std::vector<Rect>{{10, 10, 5, 5}}));
}

TEST(NodeDocument, DirtyRegionOperations) {
    xuiDocument doc;
    doc.invalidateRect(Rect{-10, -10, 20, 20});
    EXPECT_EQ(dirtyOf(doc), (std::vector<Rect>{{0, 0, 10, 10}}));
    Region r;
    r.addRect(Rect{790, 590, 20, 20});
    doc.invalidateRegion(r);
    // Cuts the dirty region to the asked rectangle without changing it. The top left area gives 5
    // by 10; the corner area at (790, 590) doesn't meet it.
    EXPECT_EQ(doc.getDirtyPart(Rect{0, 0, 5, 800}).rects(), (std::vector<Rect>{{0, 0, 5, 10}}));
    doc.invalidateAll();
    // The whole screen swallows the smaller areas and leaves one rectangle, not three.
    EXPECT_EQ(dirtyOf(doc), (std::vector<Rect>{{0, 0, 800, 600}}));
    doc.clearDirty();
    EXPECT_TRUE(doc.getDirtyRegion().isEmpty());
}

}  // namespace
}  // namespace lum
