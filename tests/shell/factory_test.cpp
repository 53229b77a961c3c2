// The game's element factory: the creation table, the dispatch over the
// loader's passes, and game documents loaded from a real archive pair whose
// game attributes arrive in their nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "factory/kaXMLExtension.h"
#include "game_document.h"
#include "minigames/matchthree/kaMatchThreeGameBoard.h"
#include "minigames/matchthree/kaMatchThreeGameItemType.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpySet.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "widgets/kaClock.h"
#include "widgets/kaFloatingPoints.h"
#include "xml/xuiXMLParser.h"

namespace lum::shell_test {
namespace {

// One table drives the whole check. The factory must build a node for each listed name that
// answers to the listed kind, and must return null once the first letter is raised: "clock" gives
// a node of kind 102, "Clock" gives none.
TEST(GameFactory, EveryNameCreatesItsKindAndOnlyInThatLetterCase) {
    // Names stand here without the "ka" prefix, because createNode takes the bare element name.
    // Most kinds are written as plain numbers, so renumbering a constant shows up as a failure
    // here.
    const std::pair<const wchar_t*, int> table[] = {
        {L"clock", 102},
        {L"container", kNodeContainer},
        {L"dialogimg", 103},
        {L"eyespyanimation", 105},
        {L"eyespyarea", 106},
        {L"eyespyimage", 107},
        {L"eyespyset", 110},
        {L"eyespyobjects", 108},
        {L"eyespyplaylist", 109},
        {L"matchthreegameboard", 142},
        {L"matchthreegametile", 139},
        {L"matchthreegameitem", 140},
        {L"matchthreegameitemtype", 141},
        {L"floatingpoints", 151},
        {L"imagefader", 154},
        {L"leavedialog", 170},
        {L"mainmenu", 174},
        {L"missiondialog", 176},
        {L"pda", 178},
        {L"score", 185},
        {L"roimage", 191},
        // Picture games
        {L"placegame", 145},
        {L"placegameobjects", 144},
        {L"placegameobject", 143},
        {L"silhouettegame", 121},
        {L"silhouettegameobjects", 123},
        {L"silhouettegameobject", 122},
        {L"spotdiffgame", 114},
        {L"spotdiffobjects", 113},
        {L"spotdiffobject", 112},
    };
    kaXMLExtension factory;
    EXPECT_EQ(factory.prefix(), L"ka");
    EXPECT_EQ(factory.basePrefix(), L"");
    for (const auto& [name, kind] : table) {
        // The copy narrows one wide character at a time, which holds as long as the names in the
        // table are plain ASCII.
        SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
        std::unique_ptr<xuiNode> node = factory.createNode(name);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->isKindOf(kind));
        std::wstring upper = name;
        upper[0] = static_cast<wchar_t>(std::towupper(upper[0]));
        EXPECT_EQ(factory.createNode(upper), nullptr);
        // A result of 0 does not mean that the name is unknown: getTypeId answers 0 for names that
        // createNode does build. Of the names in the table, imagefader alone gets its own number,
        // 154.
        EXPECT_EQ(factory.getTypeId(L"ka", name), kind == 154 ? 154 : 0);
    }
    // The plain container is the engine's own class; the item type is built as 140.
    EXPECT_EQ(factory.createNode(L"container")->getTypeId(), kNodeContainer);
    // The table above expects this same node to answer to kind 141, so isKindOf(141) finds an item
    // type while a comparison of getTypeId with 141 misses it.
    EXPECT_EQ(factory.createNode(L"matchthreegameitemtype")->getTypeId(), 140);
    // The entry with the trailing space shows that names are matched as they stand, without
    // trimming. An empty name is refused in the same way.
    for (const wchar_t* unknown : {L"", L"image", L"widget", L"clock ", L"tilegames"})
        EXPECT_EQ(factory.createNode(unknown), nullptr);
}

// An element without a node must not stop the load or take its children with it. The clock inside
// the unknown element moves up to "outer", the closest ancestor that did become a container.
TEST_F(GameDocument, UnknownGameElementCreatesNothingAndItsChildrenJoinTheNearestContainer) {
    auto doc = load(
        "<xui><container id=\"outer\"><ka:nosuchthing id=\"gone\"><ka:Clock id=\"upper\"/>"
        "<ka:clock id=\"inner\"/></ka:nosuchthing></container></xui>");
    ASSERT_TRUE(doc) << parser_.lastError();
    EXPECT_EQ(parser_.nodeCache().find(L"gone"), nullptr);
    EXPECT_EQ(parser_.nodeCache().find(L"upper"), nullptr);
    auto* outer = find<xuiContainer>(L"outer", kNodeContainer);
    ASSERT_NE(outer, nullptr);
    // Three game elements are written below "outer", but one has an unknown name and one a capital
    // letter, so a single child remains. The assertion also guards the getChild(0) calls that
    // follow.
    ASSERT_EQ(outer->getChildCount(), 1);
    EXPECT_TRUE(outer->getChild(0)->isKindOf(kKindClock));
    EXPECT_EQ(outer->getChild(0)->getName(), L"inner");
}

TEST_F(GameDocument, GameContainerIsAPlainContainerWithTheEnginesAttributes) {
    auto doc = load(
        "<xui><ka:container id=\"box\" x=\"12\" y=\"-7\" flags=\"render events\">"
        "<ka:clock id=\"c\" x=\"1\" y=\"2\" w=\"30\" h=\"40\"/></ka:container></xui>");
    ASSERT_TRUE(doc) << parser_.lastError();
    auto* box = find<xuiContainer>(L"box", kNodeContainer);
    ASSERT_NE(box, nullptr);
    // The exact type is compared here, since isKindOf would also accept a class derived from the
    // container.
    EXPECT_EQ(box->getTypeId(), kNodeContainer);
    // The two words in the attribute make up the whole value; no default flag is added to them.
    EXPECT_EQ(box->getFlags(), kNodeRender | kNodeEvents);
    EXPECT_EQ(box->getRect(false).x, 12);
    EXPECT_EQ(box->getRect(false).y, -7);
    ASSERT_EQ(box->getChildCount(), 1);
    xuiControl* clock = box->getChild(0);
    EXPECT_EQ(clock->getRect(false).w, 30);
    EXPECT_EQ(clock->getRect(false).h, 40);
}

// A reference can be filled in only when its target exists. Font "f" stands at the very end, so a
// lookup made while the clock's own element is being read would find nothing and leave the label
// without a font.
TEST_F(GameDocument, GameAttributesArriveInTheNodesAlsoFromNodesWrittenLater) {
    // Every reference but the item types' textures names a node written after it.
    auto doc = load(
        "<xui><container id=\"hud\">"
        "<ka:clock id=\"clock\" font=\"f\" halign=\"center\" valign=\"bottom\"/>"
        "<ka:floatingpoints id=\"pop\" font=\"f\"/>"
        "<ka:score id=\"score\" points=\"pop\" scorefont=\"f\" scoredatafont=\"f\" caption=\"Score\""
        " valign=\"middle\" speedbonusstring=\"Speed %d\" penaltysfx=\"clock\"/>"
        "<ka:eyespyset id=\"set\" itemnamelist=\"key,,lamp\" objects=\"key,lamp,clock\"/>"
        "<ka:eyespyobjects id=\"objs\"><ka:eyespyimage id=\"key\"/><ka:eyespyimage id=\"lamp\"/></ka:eyespyobjects>"
        "<group><texture id=\"t_st0\" uri=\"gfx/still.png\"/></group>"
        "<ka:container id=\"itemtypes\">"
        "<ka:matchthreegameitemtype id=\"item0\" statictex=\"t_st0\" framew=\"99999999999\" framedur=\"1e999\"/>"
        "</ka:container>"
        "<ka:matchthreegameboard id=\"board\" rows=\"6\" cols=\"7\" normal=\"t_tile\"/>"
        "</container>"
        "<group><font id=\"f\"/><texture id=\"t_tile\" uri=\"gfx/tile.png\"/></group></xui>");
    // The load has to succeed even though penaltysfx names a clock, which is no sound, and the
    // item type carries numbers too large for their fields.
    ASSERT_TRUE(doc) << parser_.lastError();
    auto* font = dynamic_cast<xuiFont*>(parser_.nodeCache().find(L"f"));
    // Without this check the font comparisons below would also pass with null on both sides.
    ASSERT_NE(font, nullptr);

    auto* clock = find<kaClock>(L"clock", kKindClock);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->label().getFont(), font);
    // Alignment words become numbers: "center" gives 1 here, "bottom" gives 2 below, and the
    // score's "middle" gives 1 for the vertical direction.
    EXPECT_EQ(clock->label().getHAlign(), 1);
    EXPECT_EQ(clock->label().getVAlign(), 2);

    auto* pop = find<kaFloatingPoints>(L"pop", kNodeFloatingPoints);
    ASSERT_NE(pop, nullptr);
    // Each line holds its own font pointer, so the one font attribute has to reach all kMaxLines
    // of them.
    for (int i = 0; i < kaFloatingPoints::kMaxLines; ++i) EXPECT_EQ(pop->line(i).getFont(), font);

    auto* score = find<kaScore>(L"score", kNodeScore);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getPointsNode(), pop);
    EXPECT_EQ(score->getCaptionLabel().getCaption(), L"Score");
    EXPECT_EQ(score->getCaptionLabel().getFont(), font);
    EXPECT_EQ(score->getValueLabel().getFont(), font);
    EXPECT_EQ(score->getValueLabel().getVAlign(), 1);
    EXPECT_EQ(score->getSpeedBonusText(), L"Speed %d");

    auto* set = find<kaEyeSpySet>(L"set", kKindEyeSpySet);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->getTextCount(), 2);
    EXPECT_EQ(set->getLineText(1), L"lamp");
    ASSERT_EQ(set->getPieceCount(), 2);  // the clock is no piece
    EXPECT_EQ(set->getPiece(0)->getName(), L"key");

    auto* type = find<kaMatchThreeGameItemType>(L"item0", kKindMatchThreeItemType);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->getKey(), 1);
    ASSERT_NE(type->getStaticTexture(), nullptr);
    // The texture element states no size, so the width has to come from the picture that was
    // loaded.
    EXPECT_EQ(type->getStaticTexture()->getWidth(), 32);
    EXPECT_GT(type->getFrameWidth(), 0);  // bounded, not wrapped
    // 1e999 lies beyond the range of a double and a plain conversion yields infinity. An infinite
    // duration must not get into the node.
    EXPECT_TRUE(std::isfinite(type->getFrameDuration()));

    auto* board = find<kaMatchThreeGameBoard>(L"board", kKindMatchThreeBoard);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getRows(), 6);
    EXPECT_EQ(board->getCols(), 7);
    ASSERT_NE(board->getNormalTexture(), nullptr);
    EXPECT_EQ(board->getNormalTexture()->getWidth(), 32);
}

// The parser's node cache serves one load at a time. The second document asks for "f1", which the
// first one defines, so a cache that kept old entries would hand it a font belonging to another
// document.
TEST_F(GameDocument, TwoLoadsThroughOneParserKeepTheirOwnNodes) {
    write("first.xui", "<xui><container><ka:clock id=\"one\" font=\"f1\"/></container><font id=\"f1\"/></xui>");
    write("second.xui",
          "<xui><container><ka:floatingpoints id=\"two\" font=\"f2\"/><ka:clock id=\"three\" font=\"f1\"/>"
          "</container><font id=\"f2\"/></xui>");
    mount();
    auto first = parser_.load(L"first.xui");
    ASSERT_TRUE(first) << parser_.lastError();
    // Looked up before the second load, because afterwards the cache no longer knows this id.
    auto* one = find<kaClock>(L"one", kKindClock);
    ASSERT_NE(one, nullptr);
    EXPECT_NE(one->label().getFont(), nullptr);

    auto second = parser_.load(L"second.xui");
    // Both documents are alive during the second load, and the first is deleted before the checks,
    // so any pointer kept into it would dangle. That goes for "one" too, which must not be used
    // from here on.
    first.reset();  // the second document names nothing of the first
    ASSERT_TRUE(second) << parser_.lastError();
    EXPECT_EQ(parser_.nodeCache().find(L"one"), nullptr);
    auto* two = find<kaFloatingPoints>(L"two", kNodeFloatingPoints);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->line(0).getFont(), dynamic_cast<xuiFont*>(parser_.nodeCache().find(L"f2")));
    auto* three = find<kaClock>(L"three", kKindClock);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->label().getFont(), nullptr);  // f1 was the first document's
}

// Remembers a stand-in for a pause button in pass 1, as the button's reader will.
class RememberingFactory : public kaXMLExtension {
public:
    void initNode(xuiNode* parent, xuiNode* node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                  int pass) override {
        kaXMLExtension::initNode(parent, node, attributes, cache, pass);
        // The node is really a clock, so the cast pointer may be stored and compared but not
        // dereferenced. The test on the pass keeps the node from being remembered again in the
        // other passes.
        if (pass == 1 && node->getName() == L"pause") rememberPauseButton(reinterpret_cast<kaPauseButton*>(node));
    }
};

TEST_F(GameDocument, TheLastPauseButtonDoesNotOutliveItsLoad) {
    auto owned = std::make_unique<RememberingFactory>();
    // The plain pointer is taken before the move, since registerExtension receives the ownership
    // and "owned" is empty afterwards.
    RememberingFactory* factory = owned.get();
    parser_.registerExtension(std::move(owned));
    write("first.xui", "<xui><container><ka:clock id=\"pause\"/></container></xui>");
    // This document has an overlay container but no node named "pause", so nothing in it can
    // replace a button remembered from the first load.
    write("second.xui",
          "<xui><container><ka:clock id=\"other\"/><ka:container id=\"pauseoverlay\"/></container></xui>");
    mount();
    auto first = parser_.load(L"first.xui");
    ASSERT_TRUE(first);
    EXPECT_EQ(factory->lastPauseButton(), reinterpret_cast<kaPauseButton*>(parser_.nodeCache().find(L"pause")));
    // Deletes the clock whose address the factory still holds. The next load has to forget that
    // address before it sets up its own nodes.
    first.reset();
    // The second document's overlay container must not reach the deleted button.
    auto second = parser_.load(L"second.xui");
    ASSERT_TRUE(second);
    EXPECT_EQ(factory->lastPauseButton(), nullptr);
}

}  // namespace
}  // namespace lum::shell_test
