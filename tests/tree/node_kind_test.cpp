// The fixed kind table over every engine type, and the resource base.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "tree/xuiResource.h"

namespace lum {
namespace {

// Hands a bare type number to xuiNode, so isKindOf can be asked about any type without building
// the engine class that normally carries it.
class AnyKindNode : public xuiNode {
public:
    explicit AnyKindNode(int type) : xuiNode(type) {}
};

TEST(NodeKind, WholeTable) {
    // Which types each kind holds; a kind absent here holds only itself.
    const std::map<int, std::set<int>> wider = {
        {kNodeControl, {2, 3, 4, 5, 7, 8, 9, 10, 11, 12}},
        {kNodeContainer, {5, 6}},
        {kNodeDialog, {}},
        {kNodeGroup, {14, 15}},
        {kNodeResource, {17, 18, 19, 20, 21, 22, 23}},
    };
    // Both loops run past the real range on purpose. Types 0, 24 and 25 are in no set and outside
    // 1 to 23, so they must match no kind, not even their own number.
    for (int type = 0; type <= 25; ++type) {
        AnyKindNode node(type);
        for (int kind = -1; kind <= 25; ++kind) {
            bool expected;
            auto row = wider.find(kind);
            if (row != wider.end()) {
                // A row is the whole answer and replaces the equality rule below. The empty set of
                // kNodeDialog therefore expects false even for a node of that very type.
                expected = row->second.count(type) != 0;
            } else {
                expected = kind >= 1 && kind <= 23 && type == kind;
            }
            EXPECT_EQ(node.isKindOf(kind), expected) << "type " << type << " kind " << kind;
        }
    }
    // Game kinds are the game classes' own business.
    EXPECT_FALSE(AnyKindNode(150).isKindOf(150));
    EXPECT_FALSE(AnyKindNode(150).isKindOf(kNodeControl));
}

TEST(NodeKind, EngineClassesAnswerTheirOwnKind) {
    xuiControl control;
    xuiContainer container;
    xuiGroup group;
    xuiDocument document;
    xuiResource resource;
    EXPECT_TRUE(control.isKindOf(kNodeControl));
    EXPECT_FALSE(control.isKindOf(kNodeContainer));
    EXPECT_TRUE(container.isKindOf(kNodeControl));
    EXPECT_TRUE(container.isKindOf(kNodeContainer));
    EXPECT_TRUE(document.isKindOf(kNodeGroup));
    // The relation runs one way: a document counts as a group, but a plain group is not a
    // document.
    EXPECT_FALSE(group.isKindOf(kNodeDocument));
    EXPECT_FALSE(group.isKindOf(kNodeControl));
    EXPECT_TRUE(resource.isKindOf(kNodeResource));
    EXPECT_FALSE(resource.isKindOf(kNodeControl));
    EXPECT_FALSE(AnyKindNode(kNodeCursorShape).isKindOf(kNodeControl));
}

TEST(NodeKind, ResourceKeepsOnlyTraverse) {
    xuiResource resource;
    EXPECT_EQ(resource.getFlags(), kNodeTraverse);
    // A resource built with a more specific type keeps that type and still answers to the wider
    // kind.
    xuiResource sound(kNodeSFX);
    EXPECT_EQ(sound.getTypeId(), kNodeSFX);
    EXPECT_TRUE(sound.isKindOf(kNodeResource));
}

}  // namespace
}  // namespace lum
