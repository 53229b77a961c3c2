// Image animation: play types and counts, the frame order of loops and
// bounces, the end hook, timing, and the delayed alpha fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font_image_canvas.h"
#include "tree/xuiDocument.h"
#include "controls/xuiImage.h"

namespace lum {
namespace {

// Counts its end hooks and hides itself at the end, as the game's one-off
// animation copies do.
class CountingImage : public xuiImage {
public:
    void onAnimationEnd() override {
        ++ends;
        hide();
    }
    int ends = 0;
};

// A picture holding `frames` frames of 10 x 10 side by side (0: no picture).
class AnimationTest : public testing::Test {
protected:
    void useFrames(int frames) {
        // With 0 frames the image gets a null texture but keeps a frame size of 10 x 10, which is
        // the "no picture" case.
        texture_ = frames > 0 ? canvas::makePicture(10 * frames, 10) : nullptr;
        image_.setTexture(texture_.get());
        image_.setFrameSize(10, 10);
    }

    // Declared before the image so that it is destroyed after it: the image is only given a plain
    // pointer to the texture.
    std::unique_ptr<xuiTexture> texture_;
    CountingImage image_;
};

TEST_F(AnimationTest, PlayTypesAndCounts) {
    struct Case {
        const char* name;
        int playType, playCount, start;
        bool reverse;
        std::vector<int> frames;  // after each step
        int ends;
        bool stopped;
    };
    // A repeat calls the end hook at each wrap, so nine steps over four frames give 2 ends, and
    // backwards the wrap is from 0 to 3. A bounce shows the outer frame for two steps when it
    // turns (3, 3 and 0, 0), and its count is in one-way sweeps: 2 means there and back. It calls
    // the hook once, when the count is used up, and so never when it plays for ever.
    const Case cases[] = {
        {"repeat for ever", kPlayRepeat, kPlayForever, 0, false, {1, 2, 3, 0, 1, 2, 3, 0, 1}, 2, false},
        {"repeat twice", kPlayRepeat, 2, 0, false, {1, 2, 3, 0, 1, 2, 3, 0, 0, 0}, 2, true},
        {"repeat backwards", kPlayRepeat, kPlayForever, 1, true, {0, 3, 2, 1, 0, 3}, 2, false},
        {"bounce for ever", kPlayBounce, kPlayForever, 0, false, {1, 2, 3, 3, 2, 1, 0, 0, 1, 2}, 0, false},
        {"bounce once", kPlayBounce, 1, 0, false, {1, 2, 3, 3, 3, 3}, 1, true},
        {"bounce there and back", kPlayBounce, 2, 0, false, {1, 2, 3, 3, 2, 1, 0, 0, 0}, 1, true},
        {"single shot", kPlaySingleShot, kPlayForever, 0, false, {1, 2, 3, 3, 3}, 1, true},
        {"single shot backwards", kPlaySingleShot, kPlayForever, 2, true, {1, 0, 0, 0}, 1, true},
        {"stopped", kPlayStopped, kPlayForever, 2, false, {2, 2}, 0, true},
    };
    // One image runs through all the cases, so every setting is made anew. The hook has hidden it
    // since the first end, and nextFrame() must step a hidden image just the same.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useFrames(4);
        image_.ends = 0;
        image_.setPlayType(c.playType);
        image_.setPlayCount(c.playCount);
        image_.setCurrentFrame(c.start);
        image_.setReverse(c.reverse);
        std::vector<int> frames;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            image_.nextFrame();
            frames.push_back(image_.getCurrentFrame());
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(image_.ends, c.ends);
        EXPECT_EQ(image_.getPlayType() == kPlayStopped, c.stopped);
    }
}

TEST_F(AnimationTest, FramesFollowTheFrameTime) {
    useFrames(4);
    image_.setFrameTime(0.25f);
    struct Step {
        float dt;
        int frame;
    };
    // At 0.25 s a frame, 0.125 + 0.125 reaches frame 1 exactly, as these fractions are exact in
    // binary. 0.5 moves two frames, and 0.75 moves three, 3 to 0 to 1 to 2, passing the wrap that
    // gives the single end expected below. The last 0.24 is just short of a frame.
    const Step steps[] = {{0.125f, 0}, {0.125f, 1}, {0.5f, 3}, {0.0f, 3}, {0.75f, 2}, {0.24f, 2}};
    for (const Step& step : steps) {
        image_.update(step.dt);
        EXPECT_EQ(image_.getCurrentFrame(), step.frame) << "after " << step.dt;
    }
    EXPECT_EQ(image_.ends, 1);

    // No frame time, no animation: a picture picked by frame stays put.
    useFrames(4);
    image_.setFrameTime(0.0f);
    image_.setCurrentFrame(2);
    for (int i = 0; i < 10; ++i) image_.update(0.04f);
    EXPECT_EQ(image_.getCurrentFrame(), 2);
}

TEST_F(AnimationTest, AnimationsThatEndAlwaysReachTheirEnd) {
    struct Case {
        const char* name;
        int frames;
        float frameTime;
        int playType, playCount;
        int updates;  // of 0.25 s each
        int ends;
        bool stopped;
    };
    // A game waiting for the end hook would wait for ever if a picture with nothing to step never
    // ended. One frame, no picture or no frame time must therefore still use up a finite play:
    // four frames without a frame time end within four updates.
    const Case cases[] = {
        {"one frame, single shot", 1, 0.25f, kPlaySingleShot, kPlayForever, 1, 1, true},
        {"one frame, twice", 1, 0.25f, kPlayRepeat, 2, 2, 2, true},
        {"one frame, bounce once", 1, 0.25f, kPlayBounce, 1, 1, 1, true},
        {"no picture, once", 0, 0.25f, kPlayRepeat, 1, 1, 1, true},
        {"no frame time, once", 4, 0.0f, kPlayRepeat, 1, 4, 1, true},
        {"no frame time, single shot", 4, 0.0f, kPlaySingleShot, kPlayForever, 4, 1, true},
        // Still pictures that play for ever have nothing to end.
        {"one frame for ever", 1, 0.25f, kPlayRepeat, kPlayForever, 10, 0, false},
        {"no frame time for ever", 4, 0.0f, kPlayBounce, kPlayForever, 10, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useFrames(c.frames);
        image_.ends = 0;
        image_.setCurrentFrame(0);
        image_.setReverse(false);
        image_.setFrameTime(c.frameTime);
        image_.setPlayType(c.playType);
        image_.setPlayCount(c.playCount);
        for (int i = 0; i < c.updates; ++i) image_.update(0.25f);
        EXPECT_EQ(image_.ends, c.ends);
        EXPECT_EQ(image_.getPlayType() == kPlayStopped, c.stopped);
        for (int i = 0; i < 5; ++i) image_.update(0.25f);
        EXPECT_EQ(image_.ends, c.ends);  // and ends only once
    }
}

TEST_F(AnimationTest, AFrameTimeFarBelowTheFrameRateStillReturns) {
    useFrames(4);
    // One update spans about 40 million frames. Near 0.04 neighbouring floats are about 3.7e-9
    // apart, so subtracting 1e-9 leaves the value unchanged, and a loop that took off one frame
    // time at a go would never finish.
    image_.setFrameTime(1e-9f);
    image_.update(0.04f);
    image_.update(0.04f);
    EXPECT_GT(image_.ends, 0);
    // What is left over after the update must be less than one frame time, or the backlog would
    // grow with each call.
    EXPECT_LT(image_.getFrameElapsed(), 1e-9f);
}

TEST_F(AnimationTest, StepsRedrawTheImage) {
    xuiDocument doc;
    auto* image = doc.addChild(std::make_unique<CountingImage>());
    auto texture = canvas::makePicture(40, 10);
    image->setRect(20, 30, 10, 10, false);
    image->setTexture(texture.get());
    image->setFrameSize(10, 10);
    // Adding the image and setting its rectangle and texture may mark areas too; clearing here
    // leaves only what the step itself marks.
    doc.clearDirty();
    image->nextFrame();
    EXPECT_EQ(doc.getDirtyRegion().rects(), std::vector<Rect>{(Rect{20, 30, 10, 10})});
}

TEST(ImageFade, WaitsForItsDelayThenEasesToTheTarget) {
    auto texture = canvas::makePicture(4, 4);
    xuiImage image;
    image.setTexture(texture.get());
    image.setFadeTarget(0.0f);
    image.setFadeDuration(1.0f);
    image.setFadeDelay(0.5f);
    struct Step {
        float alpha;
        bool running;
    };
    // Every 0.25 s: the delay, then elapsed / duration of what is left.
    const Step steps[] = {{1.0f, true}, {0.75f, true}, {0.375f, true}, {0.09375f, true}, {0.0f, false}};
    for (const Step& step : steps) {
        image.update(0.25f);
        EXPECT_FLOAT_EQ(image.getAlpha(), step.alpha);
        // The duration goes back to 0 when the fade is done, so it also tells whether one is
        // running.
        EXPECT_EQ(image.getFadeDuration() > 0.0f, step.running);
        EXPECT_EQ(texture->getSurface()->alpha, static_cast<int>(step.alpha * 255.0f));
    }
    EXPECT_EQ(image.getFadeElapsed(), 0.0f);

    // Fading up lands exactly on the target too.
    image.setFadeTarget(0.6f);
    image.setFadeDuration(0.3f);
    // Steps of 0.25 do not divide 0.3, so the elapsed time runs past the duration and must not
    // carry the alpha beyond 0.6.
    for (int i = 0; i < 5; ++i) image.update(0.25f);
    EXPECT_EQ(image.getAlpha(), 0.6f);
}

}  // namespace
}  // namespace lum
