// The jigsaw elements' readers through small documents loaded with both
// vocabularies: references of the right kind only, offsets bounded like
// positions, a piece never taken as a shadow, and image infos kept out of
// their container's children.
#include <gtest/gtest.h>

#include <string>

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "minigames/jigsaw/kaFinalJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGamePiece.h"
#include "minigames/jigsaw/kaJigSawGamePuzzle.h"
#include "minigames/jigsaw/kaJigSawImageInfo.h"
#include "sample_file_document.h"
#include "tree/xuiContainer.h"

namespace lum {
namespace {

// One node of each needed kind: textures ma and em, and sound s. The tests also use them as wrong
// answers, giving s where a texture is wanted and ma where a sound is.
const char* const kResources =
    "<group id=\"res\"><texture id=\"ma\" uri=\"gfx/jigsaw/mask1.png\"/>"
    "<texture id=\"em\" uri=\"gfx/jigsaw/emboss1.png\"/><sfx id=\"s\" uri=\"sfx/ui_click.wav\"/></group>";

// The file list handed to the base names the same three files as the uris in kResources, so the
// two need to change together.
class JigSawReaders : public testing_support::SampleFileDocument {
protected:
    JigSawReaders()
        : SampleFileDocument({"gfx/jigsaw/mask1.png", "gfx/jigsaw/emboss1.png", "sfx/ui_click.wav"}, kResources) {}
};

TEST_F(JigSawReaders, TheGamesTakeSoundsClockAndScorekeeperOfTheirKindsOnly) {
    // Game g mixes good references with one of the wrong kind. Game h has only bad ones: an id
    // that exists nowhere, a sound as clock and a clock as scorekeeper. Each bad one must read as
    // null without spoiling its neighbours.
    load(
        "<ka:clock id=\"c\"/><ka:score id=\"sc\"/>"
        "<ka:jswgame id=\"g\" placedsfx=\"s\" clickedsfx=\"ma\" clock=\"c\" scorekeeper=\"sc\"/>"
        "<ka:jswgame id=\"h\" placedsfx=\"nothing\" clock=\"s\" scorekeeper=\"c\"/>"
        "<ka:finaljswgame id=\"f\" placedsfx=\"s\" clickedsfx=\"s\" completedsfx=\"s\" clock=\"c\" "
        "scorekeeper=\"sc\"/>");
    auto* g = find<kaJigSawGame>(L"g");
    ASSERT_NE(g, nullptr);
    // Compared as bare addresses, which shows that the reference resolved to that very node and
    // not to a copy.
    EXPECT_EQ(static_cast<const void*>(g->getSound(kaJigSawGame::kPlacedSound)), node(L"s"));
    EXPECT_EQ(g->getSound(kaJigSawGame::kClickedSound), nullptr) << "a texture is no sound";
    EXPECT_EQ(static_cast<const void*>(g->getClock()), node(L"c"));
    EXPECT_EQ(static_cast<const void*>(g->getScoreKeeper()), node(L"sc"));
    auto* h = find<kaJigSawGame>(L"h");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getSound(kaJigSawGame::kPlacedSound), nullptr);
    EXPECT_EQ(h->getClock(), nullptr);
    EXPECT_EQ(h->getScoreKeeper(), nullptr);
    auto* f = find<kaFinalJigSawGame>(L"f");
    ASSERT_NE(f, nullptr);
    // The final game uses the same sound slots but is not of the plain game's kind, so a check for
    // kKindJigSawGame passes it by.
    EXPECT_FALSE(f->isKindOf(kKindJigSawGame));
    for (int sound : {kaJigSawGame::kPlacedSound, kaJigSawGame::kClickedSound, kaJigSawGame::kCompletedSound}) {
        EXPECT_EQ(static_cast<const void*>(f->getSound(sound)), node(L"s"));
    }
}

TEST_F(JigSawReaders, OffsetsAreBoundedLikePositionsAndMissingOnesAreZero) {
    load(
        "<ka:jswgamepuzzle id=\"p\" maskxoff=\"7\" maskyoff=\"-6\" xoff=\"99999999\" yoff=\"x\"/>"
        "<ka:jswgamepuzzle id=\"q\"/>");
    auto* p = find<kaJigSawGamePuzzle>(L"p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getMaskXOffset(), 7);
    EXPECT_EQ(p->getMaskYOffset(), -6);
    // 99999999 is cut to the upper bound, while the text "x" in yoff is no number and reads as 0.
    EXPECT_EQ(p->getXOffset(), 32767);
    EXPECT_EQ(p->getYOffset(), 0);
    auto* q = find<kaJigSawGamePuzzle>(L"q");
    ASSERT_NE(q, nullptr);
    // The bitwise or is zero only when all four offsets are, so one check covers them, negative
    // values included.
    EXPECT_EQ(q->getMaskXOffset() | q->getMaskYOffset() | q->getXOffset() | q->getYOffset(), 0);
}

TEST_F(JigSawReaders, AnInfoTakesItsTexturesAndShadowButNeverAPieceAndStaysOutOfItsContainer) {
    // The piece pc stands before both infos. Its imageinfo therefore points forward to i1, while
    // i2's shadow points back to a piece already read, so the refusal comes from its kind and not
    // from its place in the document.
    load(
        "<container id=\"pieces\"><image id=\"sh\"/><ka:jswgamepiece id=\"pc\" imageinfo=\"i1\"/></container>"
        "<container id=\"imageinfos\">"
        "<ka:jswimageinfo id=\"i1\" alpha=\"ma\" emboss=\"em\" piece=\"s\" shadow=\"sh\" x=\"348\" y=\"-40000\"/>"
        "<ka:jswimageinfo id=\"i2\" alpha=\"s\" shadow=\"pc\"/>"
        "</container>");
    auto* i1 = find<kaJigSawImageInfo>(L"i1");
    ASSERT_NE(i1, nullptr);
    EXPECT_EQ(static_cast<const void*>(i1->getAlpha()), node(L"ma"));
    EXPECT_EQ(static_cast<const void*>(i1->getEmboss()), node(L"em"));
    EXPECT_EQ(i1->getPiece(), nullptr) << "a sound is no texture";
    EXPECT_EQ(static_cast<const void*>(i1->getShadow()), node(L"sh"));
    EXPECT_EQ(i1->getX(), 348);
    // The bounds are symmetric: -40000 stops at -32767, not at -32768.
    EXPECT_EQ(i1->getY(), -32767);
    auto* i2 = find<kaJigSawImageInfo>(L"i2");
    ASSERT_NE(i2, nullptr);
    EXPECT_EQ(i2->getAlpha(), nullptr);
    EXPECT_EQ(i2->getShadow(), nullptr) << "a piece is never another's shadow";
    // Resources: their container has no children of them, the document keeps them.
    auto* infos = find<xuiContainer>(L"imageinfos");
    ASSERT_NE(infos, nullptr);
    // The link goes one way: an info knows its container as parent, but a walk over the
    // container's children never meets it. Code that needs an info has to look it up by id.
    EXPECT_EQ(infos->getChildCount(), 0);
    EXPECT_EQ(i1->getParent(), infos);
    auto* piece = find<kaJigSawGamePiece>(L"pc");
    ASSERT_NE(piece, nullptr);
    // The piece keeps the info's id as text, which works even though i1 is declared after it.
    EXPECT_EQ(piece->getImageInfoName(), L"i1");
}

}  // namespace
}  // namespace lum
