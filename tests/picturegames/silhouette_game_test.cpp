// The silhouette game on a small level: the black copies, clicks on the
// picture's objects, the pulse, flight and fade onto the panel, the win after
// the effects, leaving in the middle of a flight, and broken levels.
#include <gtest/gtest.h>

#include "base/Random.h"
#include "minigames/silhouette/kaSilhouetteGame.h"
#include "minigames/silhouette/kaSilhouetteGameObject.h"
#include "minigames/silhouette/kaSilhouetteGameObjects.h"
#include "picture_stage.h"
#include "render/xuiTexture.h"

namespace lum::picturegames_test {
namespace {

// Plays the silhouette game by clicking objects in the picture and follows each one through its
// flight to the calls the host receives. openLevel() loads a document and hands the game its host,
// animations, objects and panel, and start() then makes the black copies. A click goes to the
// picture object that is the partner of a copy in the panel; the object moves under the game while
// it flies and returns to the picture hidden. Opening another level replaces the document, so game
// and picture_ are looked up again each time.
class SilhouetteGame : public PictureStage {
protected:
    void openLevel(int objects = 3, bool container = true, const char* tex = "obj") {
        std::string picture;
        for (int i = 0; i < objects; ++i) {
            // Object i stands at (100 + 150 * i, 200), so the middle of o0 is (120, 220).
            picture += object("silhouettegameobject", "o" + std::to_string(i), 100 + 150 * i, 200, false, tex);
        }
        openStage(
            "<ka:silhouettegame id=\"game\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
            "<container id=\"ui\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">" +
            templates("silhouetteanim") + "</container>" +
            (container ? "<container id=\"objects\" x=\"0\" y=\"0\" w=\"800\" h=\"600\"/>" : "") +
            "<ka:silhouettegameobjects id=\"level\" x=\"0\" y=\"0\"><container id=\"picture\" x=\"0\" y=\"0\">" +
            picture + "</container></ka:silhouettegameobjects></ka:silhouettegame>");
        game = find<kaSilhouetteGame>(L"game", kKindSilhouetteGame);
        ASSERT_NE(game, nullptr);
        game->setHost(&gameHost);
        game->bindAnimations();
        game->setObjectsRoot(find<kaSilhouetteGameObjects>(L"level", kKindSilhouetteObjects));
        game->setPanel(find<xuiImage>(L"traypanel", kNodeImage));
        picture_ = find<xuiContainer>(L"picture", kNodeContainer);
        seedGameRandom(11);
    }

    // Clicks the picture object of the first copy in the panel.
    kaSilhouetteGameObject* clickFirstInPanel() {
        // at(0) throws when the panel list is empty, which fails the test instead of reading past
        // the end.
        kaSilhouetteGameObject* copy = game->getPanelList().at(0);
        kaSilhouetteGameObject* picked = copy->getPartner();
        const Point p = centre(picked);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(press(p.x, p.y));
        return picked;
    }

    int wrongClones() const {
        auto* ui = find<xuiContainer>(L"ui", kNodeContainer);
        // The three templates are children of "ui" too, so they are taken off and only the effects
        // added later are counted.
        return ui->getChildCount() - 3;
    }

    kaSilhouetteGame* game = nullptr;
    xuiContainer* picture_ = nullptr;
};

TEST_F(SilhouetteGame, TheCopiesAreBlackWhereTheObjectShows) {
    openLevel(1, true, "holey");
    game->start(1);
    ASSERT_EQ(game->getSilhouettes().size(), 1u);
    xuiTexture* black = game->getSilhouettes()[0]->getTexture();
    xuiTexture* source = find<xuiImage>(L"o0", kKindSilhouetteObject)->getTexture();
    ASSERT_NE(black, nullptr);
    // The copy needs a texture of its own: blackening a shared one would also blacken the object
    // in the picture.
    ASSERT_NE(black, source);
    EXPECT_EQ(black->getPixelAlpha(30, 10), 255);
    EXPECT_EQ(black->getPixelAlpha(5, 10), 0);
    // The source keeps its colour.
    EXPECT_EQ(source->getPixelAlpha(30, 10), 255);
    frame();
    const Rect r = game->getSilhouettes()[0]->getRect(true);
    redrawOnBlack();
    EXPECT_EQ(screenRgb(r.x + 30, r.y + 10), 0x000000u);
    // The object is at x = 100, so this reads (130, 210), in its opaque half, where the green must
    // still show.
    EXPECT_EQ(screenRgb(find<xuiImage>(L"o0", kKindSilhouetteObject)->getRect(true).x + 30, 210), 0x20C020u);
}

TEST_F(SilhouetteGame, EveryObjectFoundFliesHomeAndTheGameEndsAfterTheEffects) {
    openLevel();
    game->start(10);
    ASSERT_EQ(game->getCount(), 3);
    ASSERT_EQ(game->getPanelList().size(), 3u);
    for (int found = 1; found <= 3; ++found) {
        // Taking the first entry each time works only because a found copy leaves the panel list;
        // otherwise the same object would be clicked again.
        kaSilhouetteGameObject* picked = clickFirstInPanel();
        EXPECT_EQ(picked->getParent(), game);  // drawn over everything while it flies
        ASSERT_TRUE(runUntil([&] { return gameHost.found == found; }, 200)) << found;
        EXPECT_EQ(picked->getParent(), picture_);
        EXPECT_FALSE(picked->hasFlags(kNodeRender));
        EXPECT_EQ(game->countRemaining(), 3 - found);
    }
    EXPECT_TRUE(runUntil([&] { return gameHost.gameDone == 1; }, 100));
    EXPECT_EQ(childrenOfKind(game, kKindSilhouetteObject), 0);
    EXPECT_EQ(picture_->getChildCount(), 3);
    // Twenty more frames would show an end reported twice.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(gameHost.gameDone, 1);
}

TEST_F(SilhouetteGame, ClicksOffTheObjectsAreMisses) {
    openLevel(1, true, "holey");
    game->start(1);
    xuiControl* o = find<xuiControl>(L"o0", kKindSilhouetteObject);
    const Rect r = o->getRect(true);
    EXPECT_FALSE(press(r.x + 5, r.y + 10));  // transparent
    EXPECT_EQ(wrongClones(), 1);
    EXPECT_FALSE(press(400, 37));  // outside the picture: not even a miss
    EXPECT_FALSE(press(400, 578));
    EXPECT_FALSE(press(800, 300));
    // Still the one effect of the transparent click: the three clicks outside added none.
    EXPECT_EQ(wrongClones(), 1);
    EXPECT_TRUE(press(r.x + 30, r.y + 10));
    EXPECT_FALSE(press(r.x + 30, r.y + 10));  // its copy is already found
}

TEST_F(SilhouetteGame, LeavingMidFlightPutsTheObjectBackAndTheGameStartsAgain) {
    openLevel();
    game->start(3);
    kaSilhouetteGameObject* picked = clickFirstInPanel();
    // Eight frames are 320 ms, which leaves the object still in flight and so still a child of the
    // game.
    for (int i = 0; i < 8; ++i) frame();
    ASSERT_EQ(picked->getParent(), game);
    const int index = 0;
    game->clear();
    EXPECT_EQ(picked->getParent(), picture_);
    EXPECT_EQ(childrenOfKind(game, kKindSilhouetteObject), 0);
    // The black copies must go too, or the next start() would add to them.
    EXPECT_EQ(childrenOfKind(find<xuiContainer>(L"objects", kNodeContainer), kKindSilhouetteObject), 0);
    EXPECT_GE(picture_->indexOf(picked), index);
    // Frames between the rounds let any movement left over from the broken flight show itself
    // before the new start.
    for (int i = 0; i < 10; ++i) frame();
    game->start(3);
    for (int found = 1; found <= 3; ++found) {
        kaSilhouetteGameObject* next = clickFirstInPanel();
        ASSERT_TRUE(runUntil([&] { return gameHost.found == found; }, 200))
            << found << " state " << next->getAnimationState() << " panel " << game->getPanelList().size();
    }
    EXPECT_TRUE(runUntil([&] { return gameHost.gameDone == 1; }, 100));
}

TEST_F(SilhouetteGame, BrokenLevelsEndCleanly) {
    // No "objects" container: nothing to click, every click a miss.
    openLevel(3, false);
    game->start(3);
    EXPECT_EQ(game->getCount(), 0);
    // This is the middle of o0, so the click fails for want of a copy, not because it lands beside
    // the object.
    EXPECT_FALSE(press(120, 220));
    frame();
    // No panel: no copy shows, so clicks on the objects are misses.
    openLevel();
    // openLevel() has just set the panel, so it has to be taken away before start() lays out the
    // copies.
    game->setPanel(nullptr);
    game->start(3);
    EXPECT_TRUE(game->getPanelList().empty());
    EXPECT_FALSE(press(120, 220));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(gameHost.found, 0);
}

}  // namespace
}  // namespace lum::picturegames_test
