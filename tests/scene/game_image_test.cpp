// Game images and image faders on the real rendering pass: the wipe reveals
// the picture from its left edge, the glide moves it and redraws where it
// was, the part mode draws a fixed piece of the texture, and a fader follows
// the pointer with its image and labels.
#include <gtest/gtest.h>

#include "../controls/control_stage.h"
#include "application/kaNodeKinds.h"
#include "controls/xuiLabel.h"
#include "widgets/kaImage.h"
#include "widgets/kaImageFader.h"

namespace {

using namespace lum;
using controls_test::kBackground;
using controls_test::Stage;

// Textures take colours with an alpha byte on top, while stage.pixel() gives only the lower 24
// bits. That is why the checks below compare against 0xFF0000 and not against kRed itself.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

class GameImageStage : public testing::Test {
protected:
    GameImageStage() { stage.addBackdrop(); }

    // The texture gets exactly the size of the rectangle, so one texel lands on one screen pixel
    // and the tests can count pixels. The stage takes the node over; the returned pointer is
    // borrowed and stays good only while the fixture lives.
    kaImage* addImage(const Rect& r, uint32_t argb) {
        auto image = std::make_unique<kaImage>();
        image->setTexture(stage.solid(r.w, r.h, argb));
        return stage.add(std::move(image), r);
    }
    // How many pixels of row y, from x on, have that colour before the first that hasn't.
    int runOf(int x, int y, uint32_t rgb, int limit) const {
        // Stops at the first pixel of another colour or at limit. A caller that wants to prove an
        // exact width passes one more than it expects: with limit 101, a result of 100 shows that
        // pixel 101 differs.
        int n = 0;
        while (n < limit && stage.pixel(x + n, y) == rgb) ++n;
        return n;
    }

    Stage stage;
};

// A game image answers the plain image and control kinds as well as its own, so code that asks for
// the base kinds accepts it. A new one starts plain with value 1, which means fully revealed.
TEST_F(GameImageStage, AnswersItsKindAndTheImageKinds) {
    kaImage image;
    for (int kind : {int(kKindGameImage), int(kNodeImage), int(kNodeControl)})
        EXPECT_TRUE(image.isKindOf(kind)) << kind;
    EXPECT_FALSE(image.isKindOf(kNodeContainer));
    EXPECT_EQ(image.getMode(), kaImage::kModePlain);
    EXPECT_FLOAT_EQ(image.getValue(), 1.0f);
}

TEST_F(GameImageStage, WipeRevealsFromTheLeftAndEndsWhole) {
    kaImage* image = addImage(Rect{10, 10, 100, 8}, kRed);
    image->startValueTween(0.0f, 1.0f, 1.0f);
    // A frame of no time draws the start value before the tween moves on, so the width is still 0
    // here.
    stage.frame(0.0f);
    EXPECT_EQ(stage.pixel(10, 12), kBackground) << "nothing shows at the start";
    // Each step covers elapsed / duration of what is left: the revealed width
    // is trunc(value x 100), and never shrinks.
    int previous = 0;
    // A second copy of the tween's arithmetic, kept in step with the image. With t as the elapsed
    // part of the 1 s duration, frame 1 gives 0.04, frame 2 gives 0.04 + 0.96 x 0.08 = 0.1168 and
    // frame 3 gives about 0.2228, so the widths are 4, 11 and 22 pixels.
    float value = 0.0f;
    // Stops at frame 24, when 0.96 s have passed. Frame 25 would reach the full second and leave
    // wipe mode, so it is checked separately after the loop.
    for (int frame = 1; frame < 25; ++frame) {
        SCOPED_TRACE(frame);
        stage.frame(0.04f);
        const float t = 0.04f * frame;
        value += (1.0f - value) * t;
        // Taken from the image's own value and not from the copy: the two may differ by up to
        // 1e-4, which could fall on either side of a whole pixel when truncated.
        const int w = static_cast<int>(image->getValue() * 100.0f);
        EXPECT_NEAR(image->getValue(), value, 1e-4f);
        EXPECT_EQ(image->getMode(), kaImage::kModeWipe);
        EXPECT_EQ(runOf(10, 12, 0xFF0000, 100), w);
        EXPECT_GE(w, previous);
        previous = w;
        // By frame 5 the value is about 0.478, so some 47 of the 100 pixels show.
        if (frame == 5) {
            EXPECT_LT(w, 100) << "still partly hidden";
        }
    }
    // The 25th step brings the elapsed time to 25 x 0.04 = 1 s. The tween must then end on exactly
    // 1 and hand the image back to plain mode.
    stage.frame(0.04f);
    EXPECT_EQ(image->getMode(), kaImage::kModePlain);
    EXPECT_FLOAT_EQ(image->getValue(), 1.0f);
    EXPECT_EQ(runOf(10, 12, 0xFF0000, 101), 100);
    EXPECT_EQ(stage.pixel(110, 12), kBackground);
}

TEST_F(GameImageStage, PartModeDrawsAFixedPieceOfTheTexture) {
    auto texture = canvas::makePicture(20, 6);
    // The left half is red and the right half green, so the colour on screen tells which piece was
    // drawn.
    canvas::paint(*texture, Rect{0, 0, 10, 6}, kRed);
    canvas::paint(*texture, Rect{10, 0, 10, 6}, kGreen);
    auto image = std::make_unique<kaImage>();
    image->setTexture(stage.keep(std::move(texture)));
    // The offset alone changes nothing until part mode is set. The piece then starts at texel 10
    // and takes its size from the node, 10 x 6, which is just the green half.
    image->setPart(10, 0);
    image->setMode(kaImage::kModePart);
    stage.add(std::move(image), Rect{30, 20, 10, 6});
    stage.frame();
    EXPECT_EQ(runOf(30, 22, 0x00FF00, 11), 10);
    EXPECT_EQ(stage.pixel(40, 22), kBackground);
}

TEST_F(GameImageStage, GlideIsLinearInWholePixelsAndRedrawsWhereItWas) {
    kaImage* image = addImage(Rect{10, 10, 20, 20}, kRed);
    // Starts hidden so that the test can show that startMove() itself makes the image visible.
    image->hide();
    stage.frame();
    image->startMove(Point{110, 60}, 0.5f);
    EXPECT_TRUE(image->hasFlags(kNodeShownBits)) << "a glide shows the image";
    EXPECT_EQ(image->getMode(), kaImage::kModeMove);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        stage.frame(0.1f);
        // The share of the 0.5 s glide that is done. Step 1 gives 0.2, so the image stands at x =
        // 10 + 20 = 30 and y = 10 + 10 = 20; step 4 gives 0.8 and the point (90, 50).
        const float t = 0.1f * step / 0.5f;
        const Rect r = image->getRect(false);
        EXPECT_EQ(r.x, 10 + static_cast<int>(100 * t));
        EXPECT_EQ(r.y, 10 + static_cast<int>(50 * t));
        EXPECT_EQ(stage.pixel(r.x, r.y), 0xFF0000u);
        EXPECT_EQ(stage.pixel(r.x - 1, r.y + 19), kBackground) << "the trail is redrawn";
    }
    // The fifth step completes the 0.5 s, so the image must sit exactly on the target and return
    // to plain mode.
    stage.frame(0.1f);
    const Rect end = image->getRect(false);
    EXPECT_EQ(end.x, 110);
    EXPECT_EQ(end.y, 60);
    EXPECT_EQ(image->getMode(), kaImage::kModePlain);
    EXPECT_EQ(stage.pixel(110, 60), 0xFF0000u);
    EXPECT_EQ(stage.pixel(10, 10), kBackground);
}

TEST_F(GameImageStage, GlideOfNoTimeJumpsAtOnce) {
    kaImage* image = addImage(Rect{10, 10, 20, 20}, kRed);
    // Draws the image at its old place first, so the last check can tell whether that area is
    // repainted after the jump.
    stage.frame();
    image->startMove(Point{200, 100}, 0.0f);
    // Checked before another frame runs: with a duration of 0, startMove() sets the position and
    // the mode itself.
    EXPECT_EQ(image->getMode(), kaImage::kModePlain);
    EXPECT_EQ(image->getRect(false).x, 200);
    stage.frame(0.0f);
    EXPECT_EQ(stage.pixel(200, 100), 0xFF0000u);
    EXPECT_EQ(stage.pixel(10, 10), kBackground);
}

// A fader over an image at (100, 50) whose hot spot is the rectangle (10, 10, 30, 20) of it.
class FaderStage : public GameImageStage {
protected:
    FaderStage() {
        image = addImage(Rect{100, 50, 60, 40}, kRed);
        // Starts transparent, which matches the outer alpha set below, so nothing fades until the
        // pointer enters the hot spot.
        image->setAlpha(0.0f);
        auto label = std::make_unique<xuiLabel>();
        label->hide();
        this->label = stage.add(std::move(label), Rect{100, 100, 60, 10});
        auto made = std::make_unique<kaImageFader>();
        made->setImage(image);
        made->setShape(kaImageFader::kRectangle);
        // Relative to the image and not to the screen: with the image at (100, 50) it covers x
        // from 110 to 139 and y from 60 to 79.
        made->setHotSpotRect(Rect{10, 10, 30, 20});
        made->setHotSpotAlpha(1.0f);
        made->setOuterAlpha(0.0f);
        made->setSpeed(0.1f);
        made->setLabel(0, this->label);
        // The fader's own rectangle is empty, so its reaction to the pointer can only come from
        // the hot spot.
        fader = stage.add(std::move(made), Rect{0, 0, 0, 0});
    }

    kaImage* image = nullptr;
    xuiLabel* label = nullptr;
    kaImageFader* fader = nullptr;
};

TEST_F(FaderStage, RectangleHotSpotEdgesAndTheMotionGoesOn) {
    struct Case {
        int x, y;
        bool inside;
    };
    // The left and top edges belong to the hot spot, the right and bottom ones don't: 110 + 30 =
    // 140 and 60 + 20 = 80 are already outside.
    const Case cases[] = {{110, 60, true},  {139, 79, true},  {140, 60, false}, {109, 60, false},
                          {110, 80, false}, {125, 59, false}, {125, 70, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_FALSE(stage.move(c.x, c.y)) << "the fader never takes the motion";
        EXPECT_EQ(fader->isOver(), c.inside);
        EXPECT_FLOAT_EQ(fader->getTargetAlpha(), c.inside ? 1.0f : 0.0f);
    }
}

TEST_F(FaderStage, CircleHotSpotIsInsideBelowTheRadius) {
    fader->setShape(kaImageFader::kCircle);
    fader->setHotSpotCentre(Point{30, 20});
    // The distance must be strictly less than 10. At (137, 77) both offsets are 7, so the squared
    // distance is 98, just under 100.
    fader->setRadius(10.0f);
    stage.move(139, 70);  // 9 from the centre (130, 70)
    EXPECT_TRUE(fader->isOver());
    stage.move(140, 70);  // exactly the radius
    EXPECT_FALSE(fader->isOver());
    stage.move(137, 77);  // sqrt(98)
    EXPECT_TRUE(fader->isOver());
}

TEST_F(FaderStage, ImageAlphaStepsBySpeedEachFrame) {
    stage.move(120, 70);
    for (int frame = 1; frame <= 10; ++frame) {
        stage.frame();
        // The tolerance covers the rounding error that builds up when 0.1 is added again and
        // again.
        EXPECT_NEAR(image->getAlpha(), 0.1f * frame, 1e-5f) << frame;
    }
    EXPECT_FLOAT_EQ(image->getAlpha(), 1.0f);
    // This corner of the image lies outside the hot spot, which shows that the fade applies to the
    // image as a unit.
    EXPECT_EQ(stage.pixel(100, 50), 0xFF0000u);
    stage.frame();
    EXPECT_FLOAT_EQ(image->getAlpha(), 1.0f) << "it stays on the target";
    stage.move(10, 10);
    for (int frame = 0; frame < 10; ++frame) stage.frame();
    EXPECT_FLOAT_EQ(image->getAlpha(), 0.0f);
    EXPECT_EQ(stage.pixel(100, 50), kBackground);
}

TEST_F(FaderStage, NoSpeedJumpsAndNoImageDoesNothing) {
    fader->setSpeed(0.0f);
    stage.move(120, 70);
    // With speed 0 a single update is enough to go from 0 to the target.
    stage.update();
    EXPECT_FLOAT_EQ(image->getAlpha(), 1.0f);
    fader->setImage(nullptr);
    // The pointer is still in the hot spot, so the target is still 1. A fader that kept hold of
    // the image would move this 0.5.
    image->setAlpha(0.5f);
    stage.update();
    EXPECT_FLOAT_EQ(image->getAlpha(), 0.5f);
}

TEST_F(FaderStage, LabelFadesInOnEnteringAndOutOnLeaving) {
    stage.move(120, 70);
    EXPECT_TRUE(label->hasFlags(kNodeUpdate | kNodeRender));
    EXPECT_FLOAT_EQ(label->getTextAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(label->getFadeTarget(), 1.0f);
    EXPECT_FLOAT_EQ(label->getFadeDuration(), 0.4f);
    stage.frame();
    stage.frame();
    const float partway = label->getTextAlpha();
    EXPECT_GT(partway, 0.0f);
    // Motion inside doesn't start the fade again.
    stage.move(121, 71);
    EXPECT_FLOAT_EQ(label->getTextAlpha(), partway);
    // Leaving at once: from the label alpha down to 0.
    stage.move(10, 10);
    EXPECT_FLOAT_EQ(label->getTextAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(label->getFadeTarget(), 0.0f);
    // Ten frames are enough for the 0.4 s fade to run out.
    for (int frame = 0; frame < 10; ++frame) stage.frame();
    EXPECT_FLOAT_EQ(label->getTextAlpha(), 0.0f);
    // And in again, from 0.
    stage.move(120, 70);
    EXPECT_FLOAT_EQ(label->getTextAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(label->getFadeTarget(), 1.0f);
}

}  // namespace
