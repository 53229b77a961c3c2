// The spot-the-difference game on a small level: the differences chosen, the
// click mapped into the left picture, the crosshair, the pulse and flight,
// the end after the effects, a reset in the middle of a flight, and broken
// levels (missing halves, no controller above the objects, a flat picture).
#include <gtest/gtest.h>

#include <cmath>

#include "base/Random.h"
#include "minigames/spotdiff/kaSpotDiffGame.h"
#include "minigames/spotdiff/kaSpotDiffObject.h"
#include "minigames/spotdiff/kaSpotDiffObjects.h"
#include "picture_stage.h"

namespace lum::picturegames_test {
namespace {

struct SpotLevel {
    int pairs = 3;
    int rightPairs = -1;
    bool underGame = true;
    const char* tex = "obj";
    int y = 200;
};

class SpotDiffGame : public PictureStage {
protected:
    void openLevel(const SpotLevel& level = SpotLevel()) {
        std::string leftSide, rightSide;
        for (int i = 0; i < level.pairs; ++i) {
            leftSide += object("spotdiffobject", "l" + std::to_string(i), 170 + 100 * i, level.y, false, level.tex);
        }
        const int right = level.rightPairs < 0 ? level.pairs : level.rightPairs;
        for (int i = 0; i < right; ++i) {
            rightSide += object("spotdiffobject", "r" + std::to_string(i), 494 + 100 * i, level.y, true, level.tex);
        }
        const std::string objects =
            "<ka:spotdiffobjects id=\"level\" x=\"0\" y=\"0\"><container id=\"left\" x=\"0\" y=\"0\">"
            "<container id=\"leftside\" x=\"0\" y=\"0\">" +
            leftSide +
            "<image id=\"foregroundleft\" flags=\"traverse\" tex=\"obj\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></container>"
            "<container id=\"rightside\" x=\"0\" y=\"0\">" +
            rightSide +
            "<image id=\"foregroundright\" flags=\"traverse\" tex=\"obj\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"
            "</container></container></ka:spotdiffobjects>";
        openStage(
            "<ka:spotdiffgame id=\"game\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
            "<container id=\"ui\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">" +
            templates("eyespyanim") +
            "<image id=\"crosshairs\" tex=\"obj\" x=\"0\" y=\"0\" w=\"64\" h=\"64\"/></container>" +
            (level.underGame ? objects : "") + "</ka:spotdiffgame>" + (level.underGame ? "" : objects));
        game = find<kaSpotDiffGame>(L"game", kKindSpotDiffGame);
        ASSERT_NE(game, nullptr);
        game->setHost(&gameHost);
        game->bindAnimations();
        game->setObjectsRoot(find<kaSpotDiffObjects>(L"level", kKindSpotDiffObjects));
        seedGameRandom(5);
    }

    void startEnabled(int count) {
        game->start(count);
        EXPECT_FALSE(game->isEnabled());  // until the how-to-play dialog is closed
        game->setEnabled(true);
    }

    // A point of the difference, in the left picture.
    static Point leftPoint(kaSpotDiffObject* object) {
        Point p = centre(object);
        if (object->getSide() == 1) p.x -= kaSpotDiffGame::kPictureOffset;
        return p;
    }

    kaSpotDiffGame* game = nullptr;
};

TEST_F(SpotDiffGame, EveryDifferenceFoundFliesOffAndTheGameEnds) {
    openLevel();
    startEnabled(10);
    ASSERT_EQ(game->getCount(), 3);
    EXPECT_EQ(game->getPairCount(), 3);
    const std::vector<kaSpotDiffObject*> active = game->getActive();
    for (kaSpotDiffObject* object : active) {
        // Shown in one picture only.
        kaSpotDiffObject* twin = object->getSide() == 1 ? object->getLeftTwin() : object->getRightTwin();
        ASSERT_NE(twin, nullptr);
        EXPECT_TRUE(object->hasFlags(kNodeRender));
        EXPECT_FALSE(twin->hasFlags(kNodeRender));
    }
    for (size_t i = 0; i < active.size(); ++i) {
        kaSpotDiffObject* object = active[i];
        xuiNode* home = object->getParent();
        // Clicked in the picture that does not show it: the same spot counts.
        Point p = leftPoint(object);
        if (object->getSide() == 0) p.x += kaSpotDiffGame::kPictureOffset;
        ASSERT_TRUE(press(p.x, p.y));
        EXPECT_EQ(object->getParent(), game);
        ASSERT_TRUE(runUntil([&] { return gameHost.found == static_cast<int>(i) + 1; }, 300));
        EXPECT_EQ(object->getParent(), home);
        EXPECT_FALSE(object->hasFlags(kNodeRender));
        EXPECT_FALSE(std::isnan(object->getAlpha()));
    }
    ASSERT_TRUE(runUntil([&] { return gameHost.gameDone == 1; }, 100));
    EXPECT_EQ(gameHost.spotComplete, 1);
    EXPECT_FALSE(game->isEnabled());
    EXPECT_EQ(childrenOfKind(game, kKindSpotDiffObject), 0);
}

TEST_F(SpotDiffGame, ClicksAreJudgedBetween152And810) {
    openLevel();
    startEnabled(3);
    EXPECT_FALSE(press(151, 300));  // ignored: no miss effect
    auto* ui = find<xuiContainer>(L"ui", kNodeContainer);
    const int effects = ui->getChildCount();
    EXPECT_FALSE(press(152, 300));  // judged: a miss
    EXPECT_EQ(ui->getChildCount(), effects + 1);
    EXPECT_FALSE(press(810, 300));
    EXPECT_EQ(ui->getChildCount(), effects + 1);
    // 477 is the left picture's 153: the difference standing there is found.
    game->reset();
    openLevel(SpotLevel{1});
    startEnabled(1);
    kaSpotDiffObject* object = game->getActive().at(0);
    const Rect r = object->getRect(true);
    const int leftX = object->getSide() == 1 ? r.x - kaSpotDiffGame::kPictureOffset : r.x;
    ASSERT_EQ(leftX, 170);
    EXPECT_FALSE(press(170 + kaSpotDiffGame::kPictureOffset - 1, r.y + 5));
    EXPECT_TRUE(press(170 + kaSpotDiffGame::kPictureOffset, r.y + 5));
    // Found and flying: a second click there is a miss.
    EXPECT_FALSE(press(170, r.y + 5));
}

TEST_F(SpotDiffGame, TheCrosshairMirrorsThePointer) {
    openLevel();
    startEnabled(3);
    xuiImage* crosshair = game->getCrosshair();
    ASSERT_NE(crosshair, nullptr);
    const struct {
        int x;
        bool drawn;
        int at;
    } cases[] = {{200, true, 200 + 324 - 32}, {600, true, 600 - 324 - 32}, {100, false, -1}};
    for (const auto& c : cases) {
        game->placeCrosshair(c.x, 300);
        EXPECT_EQ(crosshair->hasFlags(kNodeRender), c.drawn) << c.x;
        EXPECT_EQ(crosshair->getRect(false).y, 300 - 32);
        if (c.drawn) {
            EXPECT_EQ(crosshair->getRect(false).x, c.at) << c.x;
        }
    }
}

TEST_F(SpotDiffGame, AResetMidFlightPutsTheDifferenceBack) {
    openLevel();
    startEnabled(3);
    kaSpotDiffObject* object = game->getActive().at(0);
    xuiNode* home = object->getParent();
    const Point p = leftPoint(object);
    ASSERT_TRUE(press(p.x, p.y));
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(object->getParent(), game);
    game->reset();
    EXPECT_EQ(object->getParent(), home);
    EXPECT_EQ(childrenOfKind(game, kKindSpotDiffObject), 0);
    EXPECT_TRUE(game->getActive().empty());
    for (int i = 0; i < 10; ++i) frame();
    startEnabled(3);
    for (size_t i = 0; i < game->getActive().size(); ++i) {
        const Point q = leftPoint(game->getActive()[i]);
        ASSERT_TRUE(press(q.x, q.y));
    }
    EXPECT_TRUE(runUntil([&] { return gameHost.gameDone == 1; }, 400));
}

TEST_F(SpotDiffGame, BrokenLevelsEndCleanly) {
    // Missing right halves: only whole pairs are differences.
    openLevel(SpotLevel{3, 1});
    startEnabled(3);
    EXPECT_EQ(game->getCount(), 1);

    // Objects outside any controller: a found difference does not fly, yet counts.
    openLevel(SpotLevel{2, -1, false});
    startEnabled(2);
    for (kaSpotDiffObject* object : std::vector<kaSpotDiffObject*>(game->getActive())) {
        const Point p = leftPoint(object);
        ASSERT_TRUE(press(p.x, p.y));
        EXPECT_NE(object->getParent(), game);
    }
    EXPECT_TRUE(runUntil([&] { return gameHost.gameDone == 1; }, 100));

    // A flat difference whose height and place add up to nothing: no way up
    // to normalise, yet it still goes straight up and off.
    gameHost = RecordingGameHost();
    openLevel(SpotLevel{1, -1, true, "flat", -1});
    startEnabled(1);
    kaSpotDiffObject* object = game->getActive().at(0);
    const int x = object->getRect(false).x;
    object->setRect(x, -1, kObject, 1, false);
    object->startFoundAnimation();
    ASSERT_TRUE(runUntil([&] { return gameHost.gameDone == 1; }, 300));
    EXPECT_EQ(gameHost.found, 1);
    EXPECT_EQ(object->getRect(false).x, x);
    EXPECT_EQ(object->getRect(false).y, -1);
}

}  // namespace
}  // namespace lum::picturegames_test
