// What the loader builds: links, ids, shared attributes, flag words, and who
// owns the nodes it doesn't link.
#include "loader_extensions.h"

#include "Text.h"

using namespace lum;
using namespace loader_test;

namespace {

// A container links controls only. The texture still gets the container as its parent, while the
// document keeps it among the unlinked nodes.
TEST_F(LoaderTest, ContainerWithOnlyXTakesTheButtonButNotTheTexture) {
    auto doc = loadText(
        "<xui><container id=\"c\" x=\"5\">"
        "<button id=\"b\" x=\"1\" y=\"2\" w=\"30\" h=\"40\"/><texture id=\"t\"/>"
        "</container></xui>");
    ASSERT_TRUE(doc);
    auto* c = static_cast<xuiContainer*>(parser_->nodeCache().find(L"c"));
    ASSERT_TRUE(c && c->isKindOf(kNodeContainer));
    EXPECT_EQ(c->getParent(), doc.get());
    ASSERT_EQ(c->getChildCount(), 1);
    EXPECT_EQ(c->getChild(0)->getName(), L"b");

    xuiNode* t = parser_->nodeCache().find(L"t");
    ASSERT_TRUE(t && t->isKindOf(kNodeTexture));
    // Having a parent doesn't mean being its child: getParent() gives the container, yet the
    // container's own list lacks the texture.
    EXPECT_EQ(c->indexOf(t), -1);
    EXPECT_EQ(t->getParent(), c);
    EXPECT_EQ(doc->getUnlinkedCount(), 1);

    EXPECT_FALSE(c->getAutoX());
    EXPECT_TRUE(c->getAutoY() && c->getAutoW() && c->getAutoH());
    // x is the given 5; the width is the button's 1 + 30 and the height its 2 + 40. y stays 0, and
    // the texture has no part in the size.
    EXPECT_EQ(c->getRect(false), (Rect{5, 0, 31, 42}));
}

// A button takes no children, and the elements "other" and "zz:anything" build no node, so what
// they enclose moves up to the container. It lands there in document order, the label right after
// the button that enclosed it.
TEST_F(LoaderTest, ElementsInsideNonParentsJoinTheNearestContainerOrGroup) {
    auto doc = loadText(
        "<xui><container id=\"c\">"
        "<button id=\"b\"><label id=\"l\"/></button>"
        "<other><control id=\"o\"/></other>"
        "<zz:anything><control id=\"z\"/></zz:anything>"
        "<group id=\"g\"><texture id=\"gt\"/><control id=\"gc\"/></group>"
        "</container></xui>");
    ASSERT_TRUE(doc);
    auto* c = static_cast<xuiContainer*>(parser_->nodeCache().find(L"c"));
    ASSERT_EQ(c->getChildCount(), 4);
    const wchar_t* order[] = {L"b", L"l", L"o", L"z"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c->getChild(i)->getName(), order[i]);

    // A group isn't a control: the container doesn't hold it, but it still
    // takes everything inside it, of any kind.
    auto* g = static_cast<xuiGroup*>(parser_->nodeCache().find(L"g"));
    EXPECT_EQ(g->getParent(), c);
    ASSERT_EQ(g->getChildCount(), 2);
    EXPECT_EQ(g->getChild(0)->getName(), L"gt");
    EXPECT_EQ(g->getChild(1)->getName(), L"gc");
    // Only the group counts. Its texture is linked, unlike one placed straight in a container.
    EXPECT_EQ(doc->getUnlinkedCount(), 1);
}

// Both nodes stay in the tree under the same name; just the cache entry goes to the later one. A
// control without an id has an empty name and isn't entered, so looking up the empty name finds
// nothing.
TEST_F(LoaderTest, TheLaterOfTwoEqualIdsIsFound) {
    auto doc = loadText("<xui><control id=\"same\" x=\"1\"/><control id=\"same\" x=\"2\"/><control/></xui>");
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->getChildCount(), 3);
    EXPECT_EQ(parser_->nodeCache().find(L"same"), doc->getChild(1));
    EXPECT_EQ(doc->getChild(0)->getName(), L"same");
    EXPECT_EQ(doc->getChild(2)->getName(), L"");
    EXPECT_EQ(parser_->nodeCache().find(L""), nullptr);
}

TEST_F(LoaderTest, ControlGeometryAndClip) {
    auto doc = loadText(
        "<xui>"
        "<control id=\"plain\" x=\"10\" y=\"-20\" w=\"30\" h=\"40\"/>"
        "<control id=\"loose\" x=\" 12px\" y=\"\" w=\"abc\" h=\"+7\"/>"
        "<control id=\"clipoff\" clip=\"false\"/><control id=\"clipodd\" clip=\"True\"/>"
        "<control id=\"clipon\" clip=\"true\"/>"
        "<container id=\"fixed\" x=\"1\" y=\"2\" w=\"3\" h=\"4\"/>"
        "<container id=\"emptyx\" x=\"\" y=\"2\" w=\"3\" h=\"4\"/>"
        "</xui>");
    ASSERT_TRUE(doc);
    auto control = [&](const wchar_t* id) { return static_cast<xuiControl*>(parser_->nodeCache().find(id)); };
    EXPECT_EQ(control(L"plain")->getRect(false), (Rect{10, -20, 30, 40}));
    // Numbers are read leniently: leading blanks are skipped and reading stops at the first
    // character that doesn't fit, so " 12px" is 12, "+7" is 7, and both "" and "abc" are 0.
    EXPECT_EQ(control(L"loose")->getRect(false), (Rect{12, 0, 0, 7}));
    // Without the attribute a control clips. Once it is present only the exact word "true" keeps
    // clipping on, so "True" turns it off.
    EXPECT_TRUE(control(L"plain")->getClip());
    EXPECT_FALSE(control(L"clipoff")->getClip());
    EXPECT_FALSE(control(L"clipodd")->getClip());
    EXPECT_TRUE(control(L"clipon")->getClip());

    auto* fixed = static_cast<xuiContainer*>(control(L"fixed"));
    EXPECT_FALSE(fixed->getAutoX() || fixed->getAutoY() || fixed->getAutoW() || fixed->getAutoH());
    EXPECT_EQ(fixed->getRect(false), (Rect{1, 2, 3, 4}));
    auto* emptyX = static_cast<xuiContainer*>(control(L"emptyx"));
    // For a container an empty x counts as not given and leaves the side automatic, where a plain
    // control just reads it as 0.
    EXPECT_TRUE(emptyX->getAutoX());
    EXPECT_FALSE(emptyX->getAutoY());
}

// The words are bits: traverse 1, update 2, render 4, events 8. They are combined and not added,
// so "update update" is still 2, and unknown words or other letter cases give nothing.
TEST(LoaderFlags, WordsBlanksAndCommas) {
    // Words are cut after ten characters and each piece is looked up by itself. "traverse,update"
    // becomes "traverse,u" and "pdate", and "renderrender" becomes "renderrend" and "er", none of
    // them known; ten a's before "render" leave that word whole. A comma is skipped only after a
    // blank, so the one that opens ",render" stays part of the word.
    struct Case {
        const wchar_t* text;
        int flags;
    } cases[] = {
        {L"traverse update render events", 15},
        {L"", 0},
        {L"render", 4},
        {L"traverse,update", 0},   // one word of 15 characters, cut into two pieces
        {L"traverse, update", 2},  // "traverse," is a word of its own
        {L"traverse ,update", 3},  // commas after a blank are skipped
        {L"  events\t,, render\n", 12},
        {L"Render", 0},
        {L"aaaaaaaaaarender", 4},  // runs longer than 10 are cut
        {L"renderrender", 0},
        {L",render", 0},
        {L"update update", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.text));
        EXPECT_EQ(xuiXMLParser::parseNodeFlags(c.text), c.flags);
    }
}

// The attribute replaces the default 15 instead of adding to it, so an empty one clears every
// flag.
TEST_F(LoaderTest, FlagsAttributeReplacesTheWordWhenPresent) {
    auto doc = loadText(
        "<xui><control id=\"all\" flags=\"traverse update render events\"/>"
        "<control id=\"none\" flags=\"\"/><control id=\"joined\" flags=\"traverse,update\"/>"
        "<control id=\"render\" flags=\"render\"/><control id=\"missing\"/></xui>");
    ASSERT_TRUE(doc);
    // hookCalls shows whether the attribute was applied: "all" calls flagsChanged() once although
    // its value equals the default, while "missing" has the same flags without a call.
    struct Case {
        const wchar_t* id;
        int flags;
        int hookCalls;
    } cases[] = {{L"all", 15, 1}, {L"none", 0, 1}, {L"joined", 0, 1}, {L"render", 4, 1}, {L"missing", 15, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.id));
        // The cast holds because EngineExtension builds each "control" as a Counted<xuiControl>;
        // an id of another element here would need another type.
        auto* node = static_cast<Counted<xuiControl>*>(parser_->nodeCache().find(c.id));
        EXPECT_EQ(node->getFlags(), c.flags);
        EXPECT_EQ(node->flagsChangedCalls, c.hookCalls);
    }
}

// Only the first colon splits, so the local name may contain more of them. A leading colon gives
// the empty prefix, the same as no colon at all.
TEST(LoaderNames, SplitAtTheFirstColon) {
    using Split = std::pair<std::wstring, std::wstring>;
    EXPECT_EQ(xuiXMLParser::splitQualifiedName(L"ka:score"), (Split{L"ka", L"score"}));
    EXPECT_EQ(xuiXMLParser::splitQualifiedName(L"label"), (Split{L"", L"label"}));
    EXPECT_EQ(xuiXMLParser::splitQualifiedName(L"a:b:c"), (Split{L"a", L"b:c"}));
    EXPECT_EQ(xuiXMLParser::splitQualifiedName(L":x"), (Split{L"", L"x"}));
}

TEST_F(LoaderTest, UnlinkedNodesLiveAsLongAsTheDocument) {
    // Unlinked: a texture in a container, a group in a container (with its
    // own children), and nodes outside the document element.
    auto doc = loadText(
        "<wrapper><texture id=\"early\"/>"
        "<xui><container><texture id=\"t\"/><group><control/><texture/></group><control/></container></xui>"
        "</wrapper>");
    ASSERT_TRUE(doc);
    // The eight are the early texture, the document, the container, its texture, the group with
    // its two children, and the last control. The wrapper is unknown and builds nothing.
    EXPECT_EQ(probe_.live, 8);
    // "early", "t" and the group; the group's own children are linked to it and go with it.
    EXPECT_EQ(doc->getUnlinkedCount(), 3);
    EXPECT_NE(parser_->nodeCache().find(L"early"), nullptr);
    doc.reset();
    EXPECT_EQ(probe_.live, 0);
}

}  // namespace

namespace {

// Overlapping controls must not fragment the dirty region during a load.
TEST_F(LoaderTest, ANewDocumentIsWhollyDirtyInOneRectangle) {
    // The positions repeat after 37 and 23 controls, so x runs from 0 to 252 and y from 0 to 242.
    // At 90 by 70 the controls overlap heavily, and no two of the 300 share a place.
    std::string text = "<xui>";
    for (int i = 0; i < 300; ++i) {
        text += "<control x=\"" + std::to_string(i % 37 * 7) + "\" y=\"" + std::to_string(i % 23 * 11) +
                "\" w=\"90\" h=\"70\"/>";
    }
    auto doc = loadText(text + "</xui>");
    ASSERT_TRUE(doc);
    // The controls reach only to 342 by 312, so a region gathered from them would be smaller than
    // this one; the rectangle has to come from the document itself.
    EXPECT_EQ(doc->getDirtyRegion().rects(), std::vector<Rect>({{0, 0, 800, 600}}));
}

}  // namespace
