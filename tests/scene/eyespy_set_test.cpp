// Pieces and sets: the found animation (two pulses, the shrinking, the way
// home), the reset for a new visit, the line's states from fade-in to the
// strike-through, and the set's element reader.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/xuiSFX.h"
#include "eyespy_host.h"
#include "eyespy_scene.h"
#include "factory/kaEyeSpyAreaReader.h"
#include "factory/kaEyeSpySetReader.h"
#include "application/kaScore.h"
#include "render/xuiFont.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyObjects.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "test_screen.h"
#include "traversal/xuiUpdateTraversal.h"
#include "widgets/kaClock.h"
#include "widgets/kaImage.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLNodeCache.h"

namespace {

using namespace lum;
using testing_support::EyeSpyScene;

// Members are destroyed in reverse order: the document goes before the scene, and the host, which
// the area is given as a plain pointer, goes last.
class SceneParts : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a scene
        // without a screen.
        ASSERT_NE(testing_support::openScreen(), nullptr);
        scene = std::make_unique<EyeSpyScene>(12);
        document = scene->takeDocument();
        scene->area->setHost(&host);
        // A cleared line then gets no successor, and the tests can look at it after its
        // strike-through.
        host.queueSuccessors = false;
    }
    // One frame is 0.04 s, so 25 of them make a second. Only the update traversal runs; nothing is
    // drawn.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) xuiUpdateTraversal(0.04f).traverse(document.get());
    }
    // Frames until done holds; -1 when it never does.
    template <class Done>
    int framesUntil(Done done, int cap = 200) {
        // The condition is tested after each step, so one that already holds gives 1, never 0. The
        // cap of 200 frames is 8 s of game time.
        for (int i = 1; i <= cap; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }

    scene_test::RecordingHost host;
    std::unique_ptr<EyeSpyScene> scene;
    std::unique_ptr<xuiDocument> document;
};

TEST_F(SceneParts, AFoundPiecePulsesTwiceShrinksAwayAndGoesHomeHidden) {
    kaEyeSpyImage* piece = scene->pieces[2];
    piece->show();
    // Place and index are noted before onFound moves the piece out of its container; the reset at
    // the end is measured against them.
    const Rect home = piece->getRect(false);
    const int index = scene->objects->indexOf(piece);
    piece->onFound(scene->area);
    EXPECT_EQ(piece->getParent(), scene->area);
    // The piece becomes the area's last child for as long as it animates.
    EXPECT_EQ(scene->area->indexOf(piece), scene->area->getChildCount() - 1);

    std::vector<int> phases;
    float largest = 0.0f;
    int frames = 0;
    // The limit of 100 frames ends the loop even if the piece never gets done; the frame count
    // below then fails.
    while (!piece->isDone() && frames < 100) {
        step();
        ++frames;
        // Only changes are recorded, so many frames in one phase make one entry.
        if (phases.empty() || phases.back() != piece->getPhase()) phases.push_back(piece->getPhase());
        largest = std::max(largest, piece->getScale());
        // Centred on its home while it grows and shrinks.
        const Rect r = piece->getRect(false);
        if (!piece->isDone()) {
            // Rectangles hold whole pixels, so the centre may be off by up to one as the size
            // changes.
            EXPECT_NEAR(r.x + r.w / 2.0, home.x + home.w / 2.0, 1.0) << "frame " << frames;
        }
    }
    // Phases 1 and 2 are the two halves of a pulse and come twice; 4 is the shrinking, which ends
    // the animation.
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 1, 2, 4}));
    EXPECT_NEAR(largest, 1.4f, 0.01f);
    EXPECT_EQ(piece->getPulseCount(), 2);
    // About 5 frames each way per pulse, then 0.5 s of shrinking.
    EXPECT_GE(frames, 25);
    // Two pulses of two ways at 5 frames are 20, and 0.5 s at 0.04 s a frame is about 13 more, so
    // some 33 frames are expected. The bounds leave room for rounding.
    EXPECT_LE(frames, 40);
    EXPECT_FALSE(piece->hasFlags(kNodeRender));
    EXPECT_EQ(piece->getParent(), scene->objects);
    // The piece comes back as the last child, not at its old index. Only resetFound puts it where
    // it was.
    EXPECT_EQ(scene->objects->indexOf(piece), scene->objects->getChildCount() - 1);
    EXPECT_EQ(scene->sets[2]->getLineState(), 2);  // its only piece is done: the line dims

    // A new visit puts it back where it was, whole.
    piece->resetFound();
    EXPECT_EQ(scene->objects->indexOf(piece), index);
    const Rect back = piece->getRect(false);
    EXPECT_EQ((std::vector<int>{back.x, back.y, back.w, back.h}), (std::vector<int>{home.x, home.y, home.w, home.h}));
    EXPECT_FALSE(piece->isFound());
    EXPECT_FALSE(piece->isDone());
    // Both flags must be set again: a finished piece has lost its render flag and would stay
    // invisible on the next visit.
    EXPECT_TRUE(piece->hasFlags(kNodeUpdate | kNodeRender));
}

TEST_F(SceneParts, AFoundPieceWithoutATextureKeepsItsRectangle) {
    auto bare = std::make_unique<kaEyeSpyImage>();
    bare->setRect(10, 40, 30, 30, false);
    kaEyeSpyImage* piece = scene->objects->addChild(std::move(bare));
    piece->onFound(scene->area);
    // The rectangle is checked inside the condition, and so after every single step, including the
    // one that finishes the piece.
    const int frames = framesUntil([&] {
        const Rect r = piece->getRect(false);
        EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{10, 40, 30, 30}));
        return piece->isDone();
    });
    // framesUntil gives -1 when the piece never finishes, so this also proves that a missing
    // texture doesn't stall the animation.
    EXPECT_GT(frames, 0);
}

TEST_F(SceneParts, ResettingAPieceStillAnimatingPutsItBackInItsContainer) {
    kaEyeSpyImage* piece = scene->pieces[0];
    piece->onFound(scene->area);
    // Three frames are 0.12 s, still within the first half of the first pulse, when the piece is
    // enlarged and belongs to the area.
    step(3);
    piece->resetFound();
    EXPECT_EQ(piece->getParent(), scene->objects);
    EXPECT_EQ(scene->objects->indexOf(piece), 0);
    // The width is the original one, not that of the pulse the reset broke off.
    EXPECT_EQ(piece->getRect(false).w, EyeSpyScene::kPieceSize);
}

TEST_F(SceneParts, ALineFadesInDimsWhenDoneAndIsStruckThrough) {
    // A fixed value replaces the list's clock, so whatever the list derives from it is the same on
    // every run.
    scene->list->setClock([] { return 9u; });
    scene->list->fillSlots();
    kaEyeSpySet* set = scene->list->getSlot(4);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getAlpha(), 0.0f);
    // 20 frames are 0.8 s, and the line must stay invisible all that time: it is the area's mode,
    // not the time passed, that starts the fade.
    step(20);
    EXPECT_EQ(set->getAlpha(), 0.0f);  // the lines wait for mode 3
    scene->area->setMode(kaEyeSpyArea::kModeListFading);
    EXPECT_GT(framesUntil([&] { return set->getAlpha() >= 1.0f; }), 0);
    EXPECT_EQ(set->getLineState(), 0);
    // The area goes on to playing by itself once the lines have faded in, and reports the list
    // ready once.
    EXPECT_GT(framesUntil([&] { return scene->area->getMode() == kaEyeSpyArea::kModePlaying; }), 0);
    EXPECT_EQ(host.listReady, 1);

    kaEyeSpyImage* piece = set->getPiece(0);
    piece->onFound(scene->area);
    EXPECT_EQ(set->currentLineText(), set->getLineText(0));
    // The line first dims, in state 2; by the time it reaches state 3 its alpha is down to one
    // half and the strike image is shown.
    EXPECT_GT(framesUntil([&] { return set->getLineState() == 3; }), 0);
    EXPECT_FLOAT_EQ(set->getAlpha(), 0.5f);
    kaImage* strike = scene->strikes[4];
    EXPECT_EQ(set->getStrikeImage(), strike);
    EXPECT_TRUE(strike->hasFlags(kNodeRender));
    EXPECT_EQ(strike->getMode(), kaImage::kModeWipe);
    // The wipe takes about a second; then the line is cleared and reported once.
    const int frames = framesUntil([&] { return set->isCleared(); });
    EXPECT_GE(frames, 15);
    // 15 to 40 frames are 0.6 to 1.6 s, loose bounds around the one-second wipe.
    EXPECT_LE(frames, 40);
    EXPECT_EQ(host.cleared, std::vector<kaEyeSpySet*>{set});
    // More steps after the report show that a line which stays cleared isn't reported again.
    step(5);
    EXPECT_EQ(host.cleared.size(), 1u);
    EXPECT_FALSE(set->hasFlags(kNodeUpdate));  // frozen: no successor is queued
    EXPECT_TRUE(set->hasFlags(kNodeRender));
}

TEST_F(SceneParts, ARestoredClearedLineFadesToHalfAndWipesItsStrikeIn) {
    kaEyeSpySet* set = scene->sets[5];
    // The piece is marked done directly, without onFound, so there is no animation to wait for,
    // just as after loading a saved scene.
    set->getPiece(0)->setDone(true);
    scene->list->makeSlots();
    // The slots must exist before one is restored, and they are laid out only after that.
    scene->list->restoreSlot(L"x:0", set);
    scene->list->layoutSlots();
    scene->area->setMode(kaEyeSpyArea::kModeListFading);
    EXPECT_GT(framesUntil([&] { return set->getLineState() != 0; }), 0);
    EXPECT_FLOAT_EQ(set->getAlpha(), 0.5f);
    // The strike image belongs to the slot, not to the set: set 5 stands in the first slot and
    // uses strike 0.
    EXPECT_TRUE(scene->strikes[0]->hasFlags(kNodeRender));
    EXPECT_EQ(scene->strikes[0]->getMode(), kaImage::kModeWipe);
    // A line that comes back already cleared must not keep the area from going on to playing.
    EXPECT_GT(framesUntil([&] { return scene->area->getMode() == kaEyeSpyArea::kModePlaying; }), 0);
}

TEST(EyeSpySetReader, ReadsTheTextsAndThePiecesItNames) {
    kaEyeSpyImage coin1, coin2;
    // This node is in the cache under a valid name but is a set, not a piece, so the reader has to
    // leave it out.
    kaEyeSpySet notAPiece;
    xuiXMLNodeCache cache;
    cache.add(L"coin1", &coin1);
    cache.add(L"coin2", &coin2);
    cache.add(L"other", &notAPiece);
    // Empty entries between, before and after the commas are dropped, which leaves two texts. Of
    // the names, "missing" isn't in the cache and "other" is of the wrong kind, which leaves the
    // two coins in their order.
    const xmlAttributeList attributes(
        {{L"itemnamelist", L"two coins,,one coin,"}, {L"objects", L",coin1,missing,other,coin2"}}, nullptr);
    kaEyeSpySet set;
    // Called with 2 the reader takes no texts; the same attributes are read when it is called with
    // 1.
    readEyeSpySet(set, attributes, cache, 2);
    EXPECT_EQ(set.getTextCount(), 0);
    readEyeSpySet(set, attributes, cache, 1);
    ASSERT_EQ(set.getTextCount(), 2);
    EXPECT_EQ(set.getLineText(0), L"two coins");
    EXPECT_EQ(set.getLineText(1), L"one coin");
    ASSERT_EQ(set.getPieceCount(), 2);
    EXPECT_EQ(set.getPiece(0), &coin1);
    EXPECT_EQ(set.getPiece(1), &coin2);
    // Reading also ties each piece back to its set.
    EXPECT_EQ(coin1.getOwner(), &set);
}

TEST(EyeSpyAreaReader, TakesOnlyReferencesOfTheRightKind) {
    xuiSFX found, fill;
    xuiFont font;
    kaScore score;
    kaClock clock;
    xuiXMLNodeCache cache;
    cache.add(L"sfxFound", &found);
    cache.add(L"sfxFill", &fill);
    cache.add(L"font", &font);
    cache.add(L"score", &score);
    cache.add(L"clock", &clock);
    // Two references exist in the cache but have the wrong kind: the sound notfoundsfx names a
    // font, and font2 names the score. Both must end as null instead of being cast.
    const xmlAttributeList attributes({{L"foundsfx", L"sfxFound"},
                                       {L"notfoundsfx", L"font"},
                                       {L"itemfillsfx", L"sfxFill"},
                                       {L"font1", L"font"},
                                       {L"font2", L"score"},
                                       {L"clockeyespy", L"clock"},
                                       {L"scorekeeper", L"score"}},
                                      nullptr);
    kaEyeSpyArea area;
    readEyeSpyArea(area, attributes, cache, 1);
    EXPECT_EQ(area.getSound(kaEyeSpyArea::kSoundFound), &found);
    EXPECT_EQ(area.getSound(kaEyeSpyArea::kSoundNotFound), nullptr);
    EXPECT_EQ(area.getSound(kaEyeSpyArea::kSoundFill), &fill);
    // The attributes count from 1 and getFont from 0, so font1 is index 0. Index 2 is null because
    // no third font is given.
    EXPECT_EQ(area.getFont(0), &font);
    EXPECT_EQ(area.getFont(1), nullptr);
    EXPECT_EQ(area.getFont(2), nullptr);
    EXPECT_EQ(area.getClock(), &clock);
    EXPECT_EQ(area.getScore(), &score);
}

}  // namespace
