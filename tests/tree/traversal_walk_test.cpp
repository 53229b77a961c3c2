// The update and invalidate walks, and node search.
#include <gtest/gtest.h>

#include "traversal_probe.h"
#include "tree/ChildWalk.h"
#include "tree/xuiDocument.h"
#include "traversal/xuiInvalidateTraversal.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiResource.h"
#include "traversal/xuiUpdateTraversal.h"
#include "controls/xuiUse.h"

namespace lum {
namespace {

// doc > outer (10,10) > [a, inner (100,50) > [b], c], then an empty box.
struct Tree {
    Log log;
    xuiDocument doc;
    ProbeBox* outer;
    ProbeBox* inner;
    ProbeControl* a;
    ProbeControl* b;
    ProbeControl* c;
    ProbeBox* empty;
    std::vector<std::unique_ptr<xuiControl>> removed;

    Tree() {
        outer = addProbe<ProbeBox>(&doc, log, "outer", {10, 10, 500, 500});
        a = addProbe<ProbeControl>(outer, log, "a", {0, 0, 10, 10});
        inner = addProbe<ProbeBox>(outer, log, "inner", {100, 50, 200, 200});
        b = addProbe<ProbeControl>(inner, log, "b", {5, 5, 20, 20});
        c = addProbe<ProbeControl>(outer, log, "c", {0, 20, 10, 10});
        empty = addProbe<ProbeBox>(&doc, log, "empty", {0, 0, 0, 0});
        doc.clearDirty();
    }
    Log update() {
        log.clear();
        xuiUpdateTraversal(0.5f).traverse(&doc);
        return log;
    }
};

TEST(TraversalUpdate, ContainersBeforeChildrenInIndexOrder) {
    Tree t;
    EXPECT_EQ(t.update(), (Log{"update outer", "update a", "update inner", "update b", "update c", "update empty"}));
}

TEST(TraversalUpdate, FlagsOnASubtree) {
    const Log all{"update outer", "update a", "update inner", "update b", "update c", "update empty"};
    const Log withoutInner{"update outer", "update a", "update c", "update empty"};
    struct Case {
        int innerFlags;
        Log expected;
    };
    const Case cases[] = {
        {kNodeAllFlags, all},
        {kNodeAllFlags & ~kNodeUpdate, withoutInner},
        {kNodeAllFlags & ~kNodeTraverse, withoutInner},
        {kNodeTraverse | kNodeRender, withoutInner},  // frozen
        {kNodeAllFlags & ~kNodeRender, all},          // not drawn, still stepped
        {kNodeAllFlags & ~kNodeEvents, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.innerFlags);
        Tree t;
        t.inner->setFlags(c.innerFlags);
        EXPECT_EQ(t.update(), c.expected);
    }
    // A hidden child, even with its own update bit set, stays still.
    Tree t;
    t.inner->setFlagBits(kNodeUpdate, false);
    t.b->setFlags(kNodeAllFlags);
    EXPECT_EQ(t.update(), withoutInner);
}

TEST(TraversalUpdate, NullRootAndEmptyContainer) {
    xuiUpdateTraversal(0.5f).traverseChecked(nullptr);
    Log log;
    ProbeBox alone(log, "alone");
    xuiUpdateTraversal(0.5f).traverseChecked(&alone);
    EXPECT_EQ(log, (Log{"update alone"}));
}

TEST(TraversalUpdate, NodesRemovedOrAddedDuringTheWalk) {
    // A node taking itself out: its later siblings are still stepped once.
    {
        Tree t;
        t.a->onUpdate = [&t] { t.removed.push_back(t.outer->removeChild(t.a)); };
        EXPECT_EQ(t.update(),
                  (Log{"update outer", "update a", "update inner", "update b", "update c", "update empty"}));
        EXPECT_EQ(t.update(), (Log{"update outer", "update inner", "update b", "update c", "update empty"}));
    }
    // A node deleting a later sibling (and its subtree): they aren't stepped;
    // one deleting an earlier sibling: the rest goes on.
    {
        Tree t;
        t.a->onUpdate = [&t] { t.outer->removeChild(t.inner); };
        t.c->onUpdate = [&t] { t.outer->removeChild(t.a); };
        EXPECT_EQ(t.update(), (Log{"update outer", "update a", "update c", "update empty"}));
        EXPECT_EQ(t.outer->getChildCount(), 1);
    }
    // A node moving itself to the front, and one adding a child: each node
    // is stepped once; the new child waits for the next walk.
    {
        Tree t;
        t.a->onUpdate = [&t] {
            t.outer->bringToFront(t.outer->indexOf(t.a));
            t.a->onUpdate = nullptr;
        };
        t.c->onUpdate = [&t] {
            addProbe<ProbeControl>(t.outer, t.log, "new", {0, 0, 1, 1});
            t.c->onUpdate = nullptr;
        };
        EXPECT_EQ(t.update(),
                  (Log{"update outer", "update a", "update inner", "update b", "update c", "update empty"}));
        EXPECT_EQ(t.update(), (Log{"update outer", "update inner", "update b", "update c", "update a", "update new",
                                   "update empty"}));
    }
}

TEST(TraversalInvalidate, UpdateRegionsReachTheDocumentInScreenCoordinates) {
    Tree t;
    Region area;
    area.addRect(Rect{5, 5, 10, 10});
    t.b->addToUpdateRegion(area);
    xuiInvalidateTraversal().traverse(&t.doc);
    EXPECT_EQ(t.doc.getDirtyRegion().rects(), (std::vector<Rect>{{115, 65, 10, 10}}));
    // The control keeps its region for the rendering pass.
    EXPECT_EQ(t.b->getUpdateRegion().rects(), (std::vector<Rect>{{5, 5, 10, 10}}));
}

TEST(TraversalInvalidate, UnrenderedSubtreesAndDetachedTreesGatherNothing) {
    Tree t;
    Region area;
    area.addRect(Rect{5, 5, 10, 10});
    t.b->addToUpdateRegion(area);
    t.inner->setFlags(kNodeAllFlags & ~kNodeRender);
    t.doc.clearDirty();
    xuiInvalidateTraversal().traverse(&t.doc);
    EXPECT_TRUE(t.doc.getDirtyRegion().isEmpty());

    // Without a document there is nowhere to gather to.
    Log log;
    ProbeBox alone(log, "alone");
    auto* child = addProbe<ProbeControl>(&alone, log, "child", {0, 0, 10, 10});
    child->addToUpdateRegion(area);
    xuiInvalidateTraversal walk;
    walk.traverse(&alone);
    EXPECT_EQ(walk.getDocument(), nullptr);
}

TEST(TraversalSearch, ByKindByIdAndAll) {
    Tree t;
    t.a->setName(L"item");
    t.b->setName(L"item");
    t.c->setName(L"Item");
    t.inner->hide();
    xuiNodeSearchTraversal search;

    EXPECT_EQ(search.findFirst(&t.doc, kNodeContainer), t.outer);
    EXPECT_EQ(search.findFirst(&t.doc, kNodeDocument), &t.doc);  // the root is tested first
    EXPECT_EQ(search.findFirst(&t.doc, kNodeButton), nullptr);
    EXPECT_EQ(search.findById(&t.doc, kNodeControl, L"item"), t.a);
    EXPECT_EQ(search.findById(&t.doc, kNodeControl, L"Item"), t.c);  // exact case
    EXPECT_EQ(search.findById(&t.doc, kNodeContainer, L"item"), nullptr);
    EXPECT_EQ(search.findById(&t.doc, kNodeControl, L"ite"), nullptr);
    EXPECT_EQ(search.findAll(&t.doc, kNodeControl), (std::vector<xuiNode*>{t.outer, t.a, t.inner, t.b, t.c, t.empty}));
    EXPECT_TRUE(search.findAll(nullptr, kNodeControl).empty());
    EXPECT_EQ(search.findFirst(nullptr, kNodeControl), nullptr);

    // Hidden nodes are found; the search ignores every flag.
    t.b->setFlags(0);
    EXPECT_EQ(findNode(L"item", kNodeControl, t.inner), t.b);
    EXPECT_EQ(findNode(L"item", kNodeControl, nullptr), nullptr);
}

TEST(TraversalSearch, UsesAreNotFollowedAndUnlinkedNodesNotReached) {
    Tree t;
    t.b->setName(L"target");
    auto* use = t.outer->addChild(std::make_unique<xuiUse>());
    ASSERT_TRUE(use->setTarget(t.inner));
    auto unlinked = std::make_unique<xuiResource>();
    unlinked->setName(L"sound");
    unlinked->setParent(t.outer);
    EXPECT_EQ(xuiNodeSearchTraversal().findAll(&t.doc, kNodeUse), (std::vector<xuiNode*>{use}));
    EXPECT_EQ(findNode(L"target", kNodeControl, use), nullptr);
    EXPECT_EQ(findNode(L"sound", kNodeResource, &t.doc), nullptr);
}

}  // namespace
}  // namespace lum

namespace lum {
namespace {

#ifndef NDEBUG
// Builds that keep their asserts (the sanitizer build) stop at a visit that
// deletes the parent being walked, before anything reads the freed list.
TEST(ChildWalkDeathTest, AVisitThatDeletesAnAncestorIsCaught) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            auto outer = std::make_unique<xuiGroup>();
            auto* inner = outer->addChild(std::make_unique<xuiGroup>());
            inner->addChild(std::make_unique<xuiGroup>());
            walkChildren(*inner, WalkOrder::firstToLast, [&outer](xuiNode*) {
                outer.reset();
                return true;
            });
        },
        "deleted the parent");
}
#endif

}  // namespace
}  // namespace lum
