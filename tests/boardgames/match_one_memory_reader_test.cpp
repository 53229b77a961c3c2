// The element readers of the match-one and memory pairs classes, through
// small documents loaded with both vocabularies: references of the right
// kind only, exact words, kept defaults, and the tiles' faces copied from
// their board.
#include <gtest/gtest.h>

#include <string>

#include "application/kaScore.h"
#include "minigames/matchone/kaMatchOneGame.h"
#include "minigames/matchone/kaMatchOneGameBoard.h"
#include "minigames/matchone/kaMatchOneGameItem.h"
#include "minigames/matchtwo/kaMatchTwoGame.h"
#include "minigames/matchtwo/kaMatchTwoGameBoard.h"
#include "minigames/matchtwo/kaMatchTwoGameTile.h"
#include "sample_file_document.h"

namespace lum {
namespace {

// Each test puts a few elements after these shared resources, loads them as one document and looks
// the results up by id. The resources hold two textures and one sound, so a reference can be given
// the right kind, the wrong kind or a name that does not exist; the last two must read back as
// null. Where several attribute values are tried, one element per case goes into a single document
// and its index forms its id. The pair rule at the end needs no document and is called directly.
const char* kResources =
    "<group id=\"res\"><texture id=\"t\" uri=\"gfx/matchone/it01.png\"/>"
    "<texture id=\"t2\" uri=\"gfx/matchone/it02.png\"/><sfx id=\"s\" uri=\"sfx/ui_click.wav\"/></group>";

class BoardGameReaders : public testing_support::SampleFileDocument {
protected:
    // The three files are the ones that the resources name. Tests that declare further textures
    // reuse these paths.
    BoardGameReaders()
        : SampleFileDocument({"gfx/matchone/it01.png", "gfx/matchone/it02.png", "sfx/ui_click.wav"}, kResources) {}
};

TEST_F(BoardGameReaders, TheMatchOneGameTakesSoundsClockAndScorekeeperOfTheirKindsOnly) {
    // The first game has one wrong reference among good ones, which must not disturb the others.
    // In the second each reference is bad in its own way: an unknown id, a sound as clock and a
    // clock as scorekeeper.
    load(
        "<ka:clock id=\"c\"/><ka:score id=\"sc\"/>"
        "<ka:matchonegame id=\"g\" foundsfx=\"s\" clickedsfx=\"t\" clock=\"c\" scorekeeper=\"sc\"/>"
        "<ka:matchonegame id=\"h\" foundsfx=\"nothing\" clock=\"s\" scorekeeper=\"c\"/>");
    auto* g = find<kaMatchOneGame>(L"g");
    ASSERT_NE(g, nullptr);
    // Both sides are compared as plain addresses, so the game has to hold the document's own node
    // and not a copy of it.
    EXPECT_EQ(static_cast<const void*>(g->getSound(kaMatchOneGame::kSoundFound)), node(L"s"));
    EXPECT_EQ(g->getSound(kaMatchOneGame::kSoundClicked), nullptr) << "a texture is no sound";
    EXPECT_EQ(static_cast<const void*>(g->getClock()), node(L"c"));
    EXPECT_EQ(static_cast<const void*>(g->getScorekeeper()), node(L"sc"));
    auto* h = find<kaMatchOneGame>(L"h");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getSound(kaMatchOneGame::kSoundFound), nullptr);
    EXPECT_EQ(h->getClock(), nullptr);
    EXPECT_EQ(h->getScorekeeper(), nullptr);
}

TEST_F(BoardGameReaders, TheMatchOneBoardReadsExactWordsAndKeepsItsChanceForAMissingOrEndlessValue) {
    struct Case {
        const char* attributes;
        bool grouped;
        float chance;
    };
    // The rows cover a good pair of values, a capitalised word with no chance given, a number in
    // place of the word with an endless chance, and a chance of 0. The last shows that 0 is a real
    // value and is not replaced by the default.
    const Case cases[] = {
        {"isgrouped=\"true\" wildcardchance=\"0.5\"", true, 0.5f},
        {"isgrouped=\"True\"", false, kaMatchOneGameBoard::kDefaultWildcardChance},
        {"isgrouped=\"1\" wildcardchance=\"inf\"", false, kaMatchOneGameBoard::kDefaultWildcardChance},
        {"wildcardchance=\"0\"", false, 0.0f},
    };
    std::string body;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The boards get the ids b0 to b3, and the loop below finds them by the same index. The
        // unlocked face names a sound on purpose, to see it refused on each board.
        body += "<ka:matchonegameboard id=\"b" + std::to_string(i) + "\" normal=\"t\" unlocked=\"s\" " +
                cases[i].attributes + "/>";
    }
    load(body);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].attributes);
        const std::wstring id = L"b" + std::to_wstring(i);
        auto* board = find<kaMatchOneGameBoard>(id.c_str());
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->isGrouped(), cases[i].grouped);
        EXPECT_FLOAT_EQ(board->getWildcardChance(), cases[i].chance);
        EXPECT_EQ(static_cast<const void*>(board->getNormalTexture()), node(L"t"));
        EXPECT_EQ(board->getUnlockedTexture(), nullptr) << "a sound is no texture";
    }
}

TEST_F(BoardGameReaders, AMatchOneItemIsAWildcardOnlyForTrue) {
    // The second item leaves out its group, which then reads as 0, and says yes where only true
    // counts.
    load(
        "<container><ka:matchonegameitem id=\"a\" tex=\"t\" group=\"2\" wildcard=\"true\"/>"
        "<ka:matchonegameitem id=\"b\" tex=\"t\" wildcard=\"yes\"/></container>");
    auto* a = find<kaMatchOneGameItem>(L"a");
    auto* b = find<kaMatchOneGameItem>(L"b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getGroup(), 2);
    EXPECT_TRUE(a->isWildcard());
    EXPECT_EQ(b->getGroup(), 0);
    EXPECT_FALSE(b->isWildcard());
    // An item is also an image by kind, so code that looks for images accepts it.
    EXPECT_TRUE(a->isKindOf(kNodeImage));
}

TEST_F(BoardGameReaders, AMemoryBoardKeepsOnlyAPairCountOfOneToEighteenAndAKnownRule) {
    struct Case {
        const char* attributes;
        int pairs;
        int rule;
    };
    // 7 lies inside the range, 0 and 19 lie just outside it and read as 0, and 18 is the highest
    // count kept. Count and rule are read independently: the row with 19 pairs still gets its
    // rule. The last row has the wrong capitals and so falls back to kIdentical.
    const Case cases[] = {
        {"pairscount=\"7\" type=\"samecolor\"", 7, kaMatchTwoGameBoard::kSameColour},
        {"pairscount=\"0\" type=\"usedtogether\"", 0, kaMatchTwoGameBoard::kUsedTogether},
        {"pairscount=\"19\" type=\"sametype\"", 0, kaMatchTwoGameBoard::kSameType},
        {"pairscount=\"18\" type=\"SameType\"", 18, kaMatchTwoGameBoard::kIdentical},
    };
    // One label and one scorekeeper serve all the boards.
    std::string body = "<label id=\"l\"/><ka:score id=\"sc\"/>";
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The attributes after the case's own are the same on each board. They mix good references
        // with two of the wrong kind, a sound as shadow and a texture as label.
        body += "<ka:matchtwogameboard id=\"b" + std::to_string(i) + "\" " + cases[i].attributes +
                " select=\"t\" highlight=\"t2\" shadow=\"s\" sfxtilesmatched=\"s\" labelmiss=\"l\" "
                "labelindentical=\"t\" score=\"sc\"/>";
    }
    load(body);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].attributes);
        const std::wstring id = L"b" + std::to_wstring(i);
        auto* board = find<kaMatchTwoGameBoard>(id.c_str());
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getPairsCount(), cases[i].pairs);
        EXPECT_EQ(board->getRule(), cases[i].rule);
        EXPECT_EQ(static_cast<const void*>(board->getSelect()), node(L"t"));
        EXPECT_EQ(static_cast<const void*>(board->getHighlight()), node(L"t2"));
        // The shadow names a sound, so it is dropped while the select and highlight textures
        // beside it are kept.
        EXPECT_EQ(board->getShadow(), nullptr);
        EXPECT_EQ(static_cast<const void*>(board->getSound(kaMatchTwoGameBoard::kSoundMatched)), node(L"s"));
        EXPECT_EQ(static_cast<const void*>(board->getLabel(kaMatchTwoGameBoard::kLabelMiss)), node(L"l"));
        EXPECT_EQ(board->getLabel(kaMatchTwoGameBoard::kLabelIdentical), nullptr) << "a texture is no label";
        EXPECT_EQ(static_cast<const void*>(board->getScorekeeper()), node(L"sc"));
    }
}

TEST_F(BoardGameReaders, MemoryTilesTakeTheirGroupWordAndTheFacesAndShadowOfTheirBoard) {
    // The shadow texture uses the same picture file as t2 but is a node of its own, so a tile that
    // took the highlight for its shadow would be noticed. The tiles stand inside the board because
    // that is where they get their faces from.
    load(
        "<texture id=\"sh\" uri=\"gfx/matchone/it02.png\"/>"
        "<ka:matchtwogameboard select=\"t\" highlight=\"t2\" shadow=\"sh\">"
        "<ka:matchtwogametile id=\"a\" value=\"4\" image=\"t2\" group=\"first\"/>"
        "<ka:matchtwogametile id=\"b\" value=\"4\" image=\"s\" group=\"third\"/>"
        "<ka:matchtwogametile id=\"c\" group=\"First\"/></ka:matchtwogameboard>");
    auto* a = find<kaMatchTwoGameTile>(L"a");
    auto* b = find<kaMatchTwoGameTile>(L"b");
    auto* c = find<kaMatchTwoGameTile>(L"c");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->getValue(), 4);
    EXPECT_EQ(static_cast<const void*>(a->getImage()), node(L"t2"));
    // The second tile's image names a sound, so it has none, though its group is still read.
    EXPECT_EQ(b->getImage(), nullptr);
    EXPECT_EQ(a->getGroup(), kaMatchTwoGameTile::kFirst);
    EXPECT_EQ(b->getGroup(), kaMatchTwoGameTile::kThird);
    // Group words must match exactly: First with a capital counts as no group.
    EXPECT_EQ(c->getGroup(), kaMatchTwoGameTile::kNoGroup);
    EXPECT_EQ(static_cast<const void*>(a->getFaceTexture(kaMatchTwoGameTile::kNormal)), node(L"t"));
    EXPECT_EQ(static_cast<const void*>(a->getFaceTexture(kaMatchTwoGameTile::kHighlighted)), node(L"t2"));
    // The board names no texture for unused tiles, and this face shows the same node as the normal
    // one.
    EXPECT_EQ(static_cast<const void*>(a->getFaceTexture(kaMatchTwoGameTile::kUnused)), node(L"t"));
    EXPECT_EQ(static_cast<const void*>(a->getShadow()), node(L"sh"));
}

// The pair rule: equal values, and not both of the same group.
TEST(MemoryPairRule, EqualValuesPairUnlessBothCarryTheSameGroup) {
    using T = kaMatchTwoGameTile;
    struct Case {
        int value, group, otherValue, otherGroup;
        bool pair;
    };
    // Two tiles of the first group do not pair even with equal values, but a tile without a group
    // pairs with any group. In the fifth row the groups differ and would allow a pair, but 3 and 4
    // do not match. The last row shows that a value of 0 counts like any other and that two tiles
    // without a group are not taken as the same group.
    const Case cases[] = {
        {3, T::kNoGroup, 3, T::kNoGroup, true}, {3, T::kFirst, 3, T::kSecond, true},
        {3, T::kFirst, 3, T::kFirst, false},    {3, T::kNoGroup, 3, T::kThird, true},
        {3, T::kSecond, 4, T::kFirst, false},   {0, T::kNoGroup, 0, T::kNoGroup, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.group) + " " + std::to_string(c.otherValue) +
                     "/" + std::to_string(c.otherGroup));
        EXPECT_EQ(T::formPair(c.value, c.group, c.otherValue, c.otherGroup), c.pair);
        // The same case with the tiles swapped, since the order in which a player turns them must
        // not matter.
        EXPECT_EQ(T::formPair(c.otherValue, c.otherGroup, c.value, c.group), c.pair);
    }
}

}  // namespace
}  // namespace lum
