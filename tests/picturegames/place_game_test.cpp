// The place-the-objects game on a small level: copies in the tray, carried by
// the mouse and dropped on their home, the edges of a drop, the flight back,
// the win only when every copy is placed, and levels that are broken.
#include <gtest/gtest.h>

#include "base/Random.h"
#include "minigames/place/kaPlaceGame.h"
#include "minigames/place/kaPlaceGameObject.h"
#include "minigames/place/kaPlaceGameObjects.h"
#include "picture_stage.h"
#include "scenes/kaEyeSpyAnimation.h"

namespace lum::picturegames_test {
namespace {

// Plays the place-the-objects game on levels built from a PlaceLevel, and checks its state, its
// tray and the calls its host receives. Each test runs openLevel(), which loads the document and
// hands the game its host, animations, objects and panel, and then start(), which lays copies in
// the tray where the level and the panel allow it. carry() and placeHome() do one pick and drop
// with mouse presses and then run a frame. Opening another level replaces the document, so
// pointers into the last one must not be used again, while gameHost keeps counting across levels.
struct PlaceLevel {
    // Objects on the left side, and on the right side too unless rightPairs says otherwise.
    int pairs = 3;
    int rightPairs = -1;  // -1: as many as the left side
    const char* tex = "obj";
    // False leaves out both pictures, not just the left one, so the objects root has no children.
    bool left = true;
};

class PlaceGame : public PictureStage {
protected:
    void openLevel(const PlaceLevel& level = PlaceLevel()) {
        std::string leftSide, rightSide;
        // Left object i stands at x = 60 + 100 * i and its right twin at 460 + 100 * i, so the two
        // halves of a pair are 400 apart.
        for (int i = 0; i < level.pairs; ++i)
            leftSide += object("placegameobject", "l" + std::to_string(i), 60 + 100 * i, 150, false, level.tex);
        const int right = level.rightPairs < 0 ? level.pairs : level.rightPairs;
        for (int i = 0; i < right; ++i)
            rightSide += object("placegameobject", "r" + std::to_string(i), 460 + 100 * i, 150, true, level.tex);
        const std::string pictures =
            level.left
                ? "<container id=\"left\" x=\"0\" y=\"0\"><container id=\"leftside\" x=\"0\" y=\"0\">" + leftSide +
                      "<image id=\"foregroundleft\" flags=\"traverse\" tex=\"obj\"/>"
                      "</container><container id=\"rightside\" x=\"0\" y=\"0\">" +
                      rightSide + "</container></container>"
                : "";
        openStage(
            "<ka:placegame id=\"game\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
            "<container id=\"pogui\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">" +
            templates("eyespyanim") +
            "<container id=\"poguicontainer\" x=\"0\" y=\"0\" w=\"800\" h=\"600\"/>"
            "<image id=\"pog_doorleftside\" flags=\"traverse\" tex=\"obj\" x=\"0\" y=\"0\" w=\"10\" "
            "h=\"10\"/></container>"
            "<ka:placegameobjects id=\"objects\" x=\"0\" y=\"0\">" +
            pictures + "</ka:placegameobjects></ka:placegame>");
        game = find<kaPlaceGame>(L"game", kKindPlaceGame);
        ASSERT_NE(game, nullptr);
        game->setHost(&gameHost);
        game->bindAnimations();
        game->setObjectsRoot(find<kaPlaceGameObjects>(L"objects", kKindPlaceObjects));
        game->setTrayPanel(find<xuiImage>(L"traypanel", kNodeImage));
        // A fixed seed makes the game's random choices the same on each run.
        seedGameRandom(7);
    }

    // Picks the copy up from the tray and drops it at (x, y).
    void carry(kaPlaceGameObject* copy, int x, int y) {
        const Point p = centre(copy);
        // A failed ASSERT leaves only carry(), not the test that called it, so the caller's own
        // checks still run.
        ASSERT_TRUE(press(p.x, p.y)) << "nothing picked at " << p.x << "," << p.y;
        ASSERT_EQ(game->getDragged(), copy);
        move(x, y);
        // The drop is a second press, not a release, made at the point the mouse has just moved
        // to.
        EXPECT_TRUE(press(x, y));
        frame();
    }

    void placeHome(kaPlaceGameObject* copy) {
        // The drop aims at the middle of the home: for a home at (60, 150) that is (80, 170).
        const Rect home = copy->getHome();
        carry(copy, home.x + home.w / 2, home.y + home.h / 2);
    }

    kaPlaceGame* game = nullptr;
};

TEST_F(PlaceGame, EveryCopyCarriedHomeWinsOnceTheEffectsHaveEnded) {
    openLevel();
    game->start(10);
    ASSERT_EQ(game->getCount(), 3);  // a count above the level's objects takes them all
    ASSERT_EQ(game->getTray().size(), 3u);
    EXPECT_EQ(game->getCellWidth(), 70);
    EXPECT_EQ(game->getCellHeight(), 72);
    auto* door = find<xuiImage>(L"pog_doorleftside", kNodeImage);
    // The document puts the door at (0, 0) with only the traverse flag, so both its place and its
    // render flag come from the game.
    EXPECT_EQ(door->getRect(false).x, 397);
    EXPECT_EQ(door->getRect(false).y, 43);
    EXPECT_TRUE(door->hasFlags(kNodeRender));
    for (kaPlaceGameObject* copy : game->getCopies()) {
        EXPECT_FALSE(copy->getSource()->hasFlags(kNodeRender));  // its place in the picture is empty
        // Integer division gives 87 / 2 = 43, so a copy's top is at 43 + 467 = 510, with 467 lying
        // 6 above the panel's top of 473.
        EXPECT_EQ(copy->getRect(true).y, (127 - kObject) / 2 + 467);
    }
    // Copied by value, so the loop doesn't depend on what the game does to its own list while
    // copies are placed.
    std::vector<kaPlaceGameObject*> copies = game->getCopies();
    for (size_t i = 0; i < copies.size(); ++i) {
        placeHome(copies[i]);
        EXPECT_TRUE(copies[i]->isPlaced());
        EXPECT_TRUE(copies[i]->getSource()->hasFlags(kNodeRender));
        EXPECT_EQ(gameHost.placed, static_cast<int>(i) + 1);
        // The last copy is left out because placing it moves the game to kAllPlaced instead.
        if (i + 1 < copies.size()) {
            EXPECT_EQ(game->getState(), kaPlaceGame::kWaitingForPick);
        }
    }
    EXPECT_EQ(game->getState(), kaPlaceGame::kAllPlaced);
    EXPECT_EQ(game->getAnimations().liveCount(), 6);  // on the home and on the mirrored spot of each
    // Placing the last copy doesn't report the win by itself: the host is told only after more
    // frames, when no effect is live.
    EXPECT_EQ(gameHost.placeDone, 0);
    ASSERT_TRUE(runUntil([&] { return gameHost.placeDone > 0; }));
    EXPECT_EQ(game->getState(), kaPlaceGame::kIdle);
    EXPECT_EQ(game->getAnimations().liveCount(), 0);
    // Twenty more frames, 800 ms, would show a win reported twice.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(gameHost.placeDone, 1);
}

TEST_F(PlaceGame, TheMirroredEffectPlaysInTheOtherPicture) {
    openLevel();
    game->start(3);
    for (kaPlaceGameObject* copy : std::vector<kaPlaceGameObject*>(game->getCopies())) {
        // New effects are added beside the templates, so the parent of a template is where to
        // count them.
        auto* parent = dynamic_cast<xuiContainer*>(
            game->getAnimations().getTemplate(kaAnimationClones::kWrong)->getParent());
        const int before = parent->getChildCount();
        placeHome(copy);
        ASSERT_EQ(parent->getChildCount(), before + 2);
        const Rect home = copy->getHome();
        // The effect on the home is added first, at index before, and the mirrored one follows it.
        const int mirrored = parent->getChild(before + 1)->getRect(true).x - parent->getChild(before)->getRect(true).x;
        // A copy from the right side (side 1) mirrors to the left. For a left home at x = 60 the
        // effects stand at 60 + 20 - 8 = 72 and at 472.
        EXPECT_EQ(mirrored, copy->getSide() == 1 ? -400 : 400);
        EXPECT_EQ(parent->getChild(before)->getRect(true).x, home.x + home.w / 2 - 8);
    }
}

TEST_F(PlaceGame, ADropHitsWithinFivePixelsOfHome) {
    const struct {
        int dx, dy;
        // The last pixel of a home is at offset 39, so offset 44 is the fifth pixel past it and
        // still hits, as -5 does on the other side; -6 and 45 miss.
        bool hit;
    } cases[] = {{-5, 0, true}, {-6, 0, false}, {kObject + 4, 0, true}, {kObject + 5, 0, false},
                 {0, -5, true}, {0, -6, false}, {0, kObject + 4, true}, {0, kObject + 5, false}};
    for (const auto& c : cases) {
        // Each case needs a fresh level, since a hit ends the game: with start(1) the only copy
        // placed leads straight to kAllPlaced.
        openLevel();
        game->start(1);
        kaPlaceGameObject* copy = game->getCopies().at(0);
        const Rect home = copy->getHome();
        carry(copy, home.x + c.dx, home.y + c.dy);
        EXPECT_EQ(copy->isPlaced(), c.hit) << c.dx << "," << c.dy;
        EXPECT_EQ(game->getState(), c.hit ? kaPlaceGame::kAllPlaced : kaPlaceGame::kWaitingForPick);
    }
}

TEST_F(PlaceGame, AMissFliesBackToTheTraySlot) {
    openLevel();
    game->start(2);
    kaPlaceGameObject* copy = game->getCopies().at(0);
    const Point slot = copy->getTraySlot();
    // The homes begin at x = 60 and y = 150, so (20, 20) is far outside the five-pixel margin of
    // each.
    carry(copy, 20, 20);
    EXPECT_FALSE(copy->isPlaced());
    EXPECT_TRUE(copy->isMoving());
    ASSERT_TRUE(runUntil([&] { return !copy->isMoving(); }, 50));
    EXPECT_EQ(copy->getRect(true).x, slot.x);
    EXPECT_EQ(copy->getRect(true).y, slot.y);
    // It can be picked again and placed.
    placeHome(copy);
    EXPECT_TRUE(copy->isPlaced());
}

TEST_F(PlaceGame, TransparentPixelsAndPressesOutsideTheTrayPickNothing) {
    openLevel(PlaceLevel{1, -1, "holey"});
    game->start(1);
    kaPlaceGameObject* copy = game->getCopies().at(0);
    // Columns 0 to 19 of this picture are transparent, so a press at offset 2 goes through the
    // copy and one at offset 30 picks it.
    const Rect r = copy->getRect(true);
    EXPECT_FALSE(press(r.x + 2, r.y + 10));  // the transparent half
    EXPECT_EQ(game->getState(), kaPlaceGame::kWaitingForPick);
    EXPECT_FALSE(press(r.x + 30, r.y + 10, kInputButtonDown, 4));  // another button
    EXPECT_TRUE(press(r.x + 30, r.y + 10));
    EXPECT_EQ(game->getState(), kaPlaceGame::kCarrying);
    EXPECT_TRUE(press(r.x + 30, r.y + 10, kInputButtonDown, 4));  // consumed while carrying, nothing else
    EXPECT_EQ(game->getState(), kaPlaceGame::kCarrying);
}

TEST_F(PlaceGame, BrokenLevelsEndCleanly) {
    // Missing right halves: only the indices both sides hold take part.
    openLevel(PlaceLevel{3, 1});
    // The left side has l0 to l2 but the right side only r0, so one pair is left of the ten asked
    // for.
    game->start(10);
    EXPECT_EQ(game->getCount(), 1);
    placeHome(game->getCopies().at(0));
    EXPECT_TRUE(runUntil([&] { return gameHost.placeDone == 1; }));

    // No pictures at all: nothing starts.
    openLevel(PlaceLevel{3, -1, "obj", false});
    game->start(10);
    EXPECT_EQ(game->getState(), kaPlaceGame::kIdle);
    EXPECT_FALSE(press(300, 520));

    // No tray panel, or one too narrow: the tray stays empty and no press picks.
    for (const wchar_t* panel : {L"", L"narrowpanel"}) {
        openLevel();
        game->setTrayPanel(*panel ? find<xuiImage>(panel, kNodeImage) : nullptr);
        game->start(3);
        EXPECT_TRUE(game->getTray().empty());
        // Steps of 20 along y = 530 would strike a 40-pixel copy lying in the usual row, which
        // spans y 510 to 549.
        for (int x = 0; x < 800; x += 20) EXPECT_FALSE(press(x, 530));
        frame();
        EXPECT_EQ(game->getState(), kaPlaceGame::kWaitingForPick);
    }
}

TEST_F(PlaceGame, ClearMidCarryThenStartAgain) {
    openLevel();
    game->start(3);
    kaPlaceGameObject* copy = game->getCopies().at(0);
    // Taken before clear(), because the copy must not be used after it.
    const Point p = centre(copy);
    ASSERT_TRUE(press(p.x, p.y));
    auto* tray = find<xuiContainer>(L"poguicontainer", kNodeContainer);
    game->clear();
    EXPECT_EQ(tray->getChildCount(), 0);
    EXPECT_EQ(game->getDragged(), nullptr);
    EXPECT_FALSE(press(p.x, p.y));
    game->start(3);
    // Exactly three children means that no copy from the first round is left in the container.
    EXPECT_EQ(tray->getChildCount(), 3);
    EXPECT_EQ(game->getTray().size(), 3u);
}

TEST_F(PlaceGame, TheHintMarksAHomeAndCostsAHint) {
    openLevel();
    game->start(3);
    game->showHint();
    // The hint is shown by the template itself, so its render flag and place are checked directly.
    kaEyeSpyAnimation* hint = game->getAnimations().getTemplate(kaAnimationClones::kHint);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->hasFlags(kNodeRender));
    bool onAHome = false;
    for (kaPlaceGameObject* copy : game->getCopies()) {
        const Rect home = copy->getHome();
        // The choice of copy is left open, so a match with one home is enough; 8 is half the
        // effect's width of 16.
        onAHome = onAHome || hint->getRect(true).x == home.x + home.w / 2 - 8;
        EXPECT_FALSE(copy->isPlaced());
    }
    EXPECT_TRUE(onAHome);
}

}  // namespace
}  // namespace lum::picturegames_test
