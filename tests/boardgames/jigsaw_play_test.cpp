// Both sample jigsaws loaded from the real archive into their page and
// played by the bot to the game's end: the cut, the scatter, carrying,
// turning, the drops that fly back or stay, and the end's fade.
#include <gtest/gtest.h>

#include <algorithm>

#include "application/kaScore.h"
#include "controls/xuiImage.h"
#include "Text.h"
#include "jigsaw_page.h"
#include "minigames/jigsaw/kaJigSawImageInfo.h"
#include "render/xuiTexture.h"

namespace lum::jigsaw_test {
namespace {

using testing_support::GameHarness;
using testing_support::opaquePointOf;

bool touchesPicture(const Rect& r) {
    return r.x + r.w >= kPicture.x && r.x < kPicture.x + kPicture.w && r.y + r.h >= kPicture.y &&
           r.y < kPicture.y + kPicture.h;
}

uint32_t rgbAt(DriverSurface* surface, int x, int y) { return GameHarness::pixelOf(surface, x, y) & 0xFFFFFF; }

struct Level {
    const wchar_t* scene;
    const wchar_t* file;
};

class JigSawLevels : public JigSawPage, public ::testing::WithParamInterface<Level> {};

TEST_P(JigSawLevels, ItsPiecesAreCutScatteredClearOfThePictureAndPlayedToTheEnd) {
    enter(GetParam().scene, GetParam().file);
    ASSERT_EQ(game->getState(), kaJigSawGame::kPlaying);
    xuiImage* picture = game->getPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getName(), std::wstring(L"jigsaw_") + GetParam().scene);
    EXPECT_TRUE(picture->hasFlags(kNodeAllFlags));
    const std::vector<kaJigSawGamePiece*> pieces = piecesIn(game->getPieces());
    ASSERT_EQ(pieces.size(), 9u);
    for (kaJigSawGamePiece* p : pieces) {
        SCOPED_TRACE(platform::toUtf8(p->getName()));
        EXPECT_FALSE(touchesPicture(p->getRect(false)));
        EXPECT_EQ(p->getRest(), (Point{p->getRect(false).x, p->getRect(false).y}));
        EXPECT_EQ(static_cast<int>(p->getAngle()) % 90, 0);
        ASSERT_NE(p->getShadow(), nullptr);
        EXPECT_EQ(p->getShadow()->getRect(false).y, p->getRect(false).y + p->shadowOffset());
    }

    // The centre piece is the picture's middle where its mask is set, and
    // clear where its neighbours' tabs come in.
    kaJigSawGamePiece* middle = piece(L"piece5");
    ASSERT_NE(middle, nullptr);
    DriverSurface* cut = middle->getTexture()->getSurface();
    DriverSurface* source = picture->getTexture()->getSurface();
    EXPECT_EQ(middle->getTexture()->getPixelAlpha(50, 50), 255);
    EXPECT_EQ(rgbAt(cut, 50, 50), rgbAt(source, 150, 150));
    EXPECT_EQ(rgbAt(cut, 110, 50), rgbAt(source, 210, 150));    // its right tab
    EXPECT_EQ(middle->getTexture()->getPixelAlpha(3, 50), 0);   // the left neighbour's tab
    EXPECT_EQ(middle->getTexture()->getPixelAlpha(110, 5), 0);  // beside its tab

    const int score = app().getScore()->getScore();
    ASSERT_TRUE(bot().placeAll()) << describe();
    EXPECT_EQ(piecesIn(game->getCompleted()).size(), 9u);
    EXPECT_GT(app().getScore()->getScore(), score);
    harness.step();
    // Placed, the middle piece shows the picture itself at its home.
    EXPECT_EQ(harness.pixel(kPicture.x + 150, kPicture.y + 150), rgbAt(source, 150, 150));

    ASSERT_TRUE(waitForTheWin(1));
    EXPECT_EQ(game->getState(), kaJigSawGame::kIdle);
    EXPECT_FLOAT_EQ(picture->getAlpha(), 0.95f);
    for (kaJigSawGamePiece* p : piecesIn(game->getCompleted())) EXPECT_FLOAT_EQ(p->getAlpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, JigSawLevels,
                         ::testing::Values(Level{L"lighthouse", L"js_lighthouse.jsw"},
                                           Level{L"greenhouse", L"js_greenhouse.jsw"}),
                         [](const ::testing::TestParamInfo<Level>& info) {
                             return platform::toUtf8(info.param.scene);
                         });

// The end waits half a second after the last piece, fades the pieces, and
// ends 0.53 s later: about 26 frames of 40 ms, not one before 25.
TEST_F(JigSawPage, TheEndComesAboutASecondAfterTheLastPiece) {
    enter(L"lighthouse", L"js_lighthouse.jsw");
    ASSERT_TRUE(bot().placeAll()) << describe();
    int frames = 0;
    while (host.wins == 0 && frames < 100) {
        harness.step();
        ++frames;
    }
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 28);
}

class JigSawDrops : public JigSawPage {
protected:
    void SetUp() override {
        JigSawPage::SetUp();
        enter(L"lighthouse", L"js_lighthouse.jsw");
    }
    // A lying piece upright or turned, as asked.
    kaJigSawGamePiece* lyingPiece(bool upright) {
        for (kaJigSawGamePiece* p : piecesIn(game->getPieces())) {
            if ((p->getAngle() == 0.0f) == upright) return p;
        }
        return nullptr;
    }
};

TEST_F(JigSawDrops, ATurnedPieceOnItsHomeFliesBackAndAPieceBesideThePictureStays) {
    kaJigSawGamePiece* turned = lyingPiece(false);
    kaJigSawGamePiece* upright = lyingPiece(true);
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(upright, nullptr);

    // Turned, it never snaps: dropped on its home it flies back to where it lay.
    const Point rest = turned->getRest();
    ASSERT_TRUE(bot().pickUp(*turned));
    EXPECT_EQ(turned->getParent(), game);  // drawn over everything while carried
    bot().dropAtHome();
    EXPECT_EQ(turned->getState(), kaJigSawGamePiece::kFlyingBack);
    EXPECT_EQ(turned->getParent(), game->getPieces());
    ASSERT_TRUE(harness.runUntil([&] { return turned->getState() == kaJigSawGamePiece::kLying; }, 8, "the flight"));
    EXPECT_EQ((Point{turned->getRect(false).x, turned->getRect(false).y}), rest);

    // Beside the picture it stays where it was dropped.
    ASSERT_TRUE(bot().pickUp(*upright));
    harness.click(100, 300);
    EXPECT_EQ(upright->getState(), kaJigSawGamePiece::kLying);
    const Rect r = upright->getRect(false);
    EXPECT_EQ((Point{r.x + upright->drawnWidth() / 2, r.y + upright->drawnHeight() / 2}), (Point{100, 300}));
    EXPECT_EQ(upright->getRest(), (Point{r.x, r.y}));
    EXPECT_EQ(piecesIn(game->getPieces()).size(), 9u);
}

TEST_F(JigSawDrops, FourRightClicksTurnAFullCircleAndAClickWithNothingHeldOnlySetsTheCursor) {
    harness.press(700, 40, 4);
    harness.release(700, 40, 4);
    EXPECT_EQ(game->getHeldPiece(), nullptr);
    kaJigSawGamePiece* upright = lyingPiece(true);
    ASSERT_NE(upright, nullptr);
    ASSERT_TRUE(bot().pickUp(*upright));
    const float angles[] = {270.0f, 180.0f, 90.0f, 0.0f};
    for (float angle : angles) {
        const Point p = opaquePointOf(*upright);
        harness.press(p.x, p.y, 4);
        harness.release(p.x, p.y, 4);
        EXPECT_EQ(upright->getState(), kaJigSawGamePiece::kTurning);
        // A press while it turns is ignored.
        harness.press(p.x, p.y);
        EXPECT_EQ(game->getHeldPiece(), upright);
        ASSERT_TRUE(harness.runUntil([&] { return upright->getState() == kaJigSawGamePiece::kHeld; }, 10, "a turn"));
        EXPECT_EQ(upright->getAngle(), angle);
    }
    bot().dropAtHome();
    EXPECT_EQ(upright->getState(), kaJigSawGamePiece::kPlaced);
}

}  // namespace
}  // namespace lum::jigsaw_test
