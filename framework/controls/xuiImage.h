#pragma once
// The image control: a texture, or one frame of a grid of animation frames
// inside a texture, drawn at the control's rectangle. It carries an alpha
// with a delayed, timed fade, a frame animation (repeat, bounce or single
// shot, with a play count) and an optional rotation and scale, for which it
// keeps its own transformed copy of the texture, made by the display driver
// once per change (setAngle), never per frame. Its hit test is pixel-exact.
//
// Frames are numbered row by row: frame n lies in column n % perRow and row
// n / perRow, perRow = texture width / frame width.
//
// Play types and what a step past either end does:
//   repeat (1)       onAnimationEnd, wrap to the other end, count one play
//   bounce (2)       turn round on the end frame (shown twice), count one
//                    play; onAnimationEnd only when that stops it
//   single shot (4)  onAnimationEnd, stay on the end frame, stop
//   stopped (0)      nothing; game code restarts it by writing the play
//                    type, play count or current frame
// A play count of -1 plays for ever; otherwise the play that brings it to
// 0 stops the animation. An animation that ends (a single shot or a finite
// count) always reaches its end, even with fewer than two frames or a frame
// time of 0 (then it steps once per update), so nothing waits for it for
// ever.
//
// The fade fields and the scales are written by game code; after writing
// the scales, call setAngle to rebuild the transformed copy.
#include <memory>

#include "controls/xuiControl.h"

namespace lum {

class xuiTexture;

enum ImagePlayType : int {
    kPlayStopped = 0,
    kPlayRepeat = 1,
    kPlayBounce = 2,
    kPlaySingleShot = 4,
};

constexpr int kPlayForever = -1;

class xuiImage : public xuiControl {
public:
    xuiImage() : xuiImage(kNodeImage) {}
    explicit xuiImage(int type);
    // Copies every field; the frame clock starts again, and a transformed
    // copy is rebuilt for the new image (two images never share one).
    xuiImage(const xuiImage& other);
    xuiImage& operator=(const xuiImage&) = delete;
    ~xuiImage() override;

    // The texture is not owned. Recounts the frames and redraws; the current
    // frame and the transformed copy are kept.
    void setTexture(xuiTexture* texture);
    xuiTexture* getTexture() const { return texture_; }
    void setSourceOffset(int x, int y);
    int getSourceOffsetX() const { return offsetX_; }
    int getSourceOffsetY() const { return offsetY_; }
    // A size of 0 takes the whole texture at the next recount.
    void setFrameSize(int w, int h);
    int getFrameWidth() const { return frameW_; }
    int getFrameHeight() const { return frameH_; }
    // Recounts: columns x rows of whole frames after the source offset.
    int getFrameCount();

    // Clamped to 0..1, written as 0..255 into the per-surface alpha of the
    // texture (shared by every image drawing it) and of the transformed copy.
    void setAlpha(float alpha);
    float getAlpha() const { return alpha_; }
    float getFadeTarget() const { return fadeTarget_; }
    void setFadeTarget(float target) { fadeTarget_ = target; }
    float getFadeDuration() const { return fadeDuration_; }
    void setFadeDuration(float seconds) { fadeDuration_ = seconds; }
    float getFadeElapsed() const { return fadeElapsed_; }
    void setFadeElapsed(float seconds) { fadeElapsed_ = seconds; }
    float getFadeDelay() const { return fadeDelay_; }
    void setFadeDelay(float seconds) { fadeDelay_ = seconds; }

    float getFrameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds; }
    float getFrameElapsed() const { return frameElapsed_; }
    void setFrameElapsed(float seconds) { frameElapsed_ = seconds; }
    int getPlayType() const { return playType_; }
    void setPlayType(int type) { playType_ = type; }
    int getPlayCount() const { return playCount_; }
    void setPlayCount(int count) { playCount_ = count; }
    int getCurrentFrame() const { return currentFrame_; }
    void setCurrentFrame(int frame) { currentFrame_ = frame; }
    bool isReverse() const { return reverse_; }
    void setReverse(bool reverse) { reverse_ = reverse; }

    // Rotation in degrees; stores it and rebuilds the transformed copy.
    void setAngle(float degrees);
    float getAngle() const { return angle_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Stores the scales only; setAngle applies them.
    void setScale(float x, float y) {
        scaleX_ = x;
        scaleY_ = y;
    }
    bool isTransformed() const { return angle_ != 0.0f || scaleX_ != 1.0f || scaleY_ != 1.0f; }
    xuiTexture* getTransformedCopy() const { return transformed_.get(); }

    // Of the transformed copy when there is one, else of the texture.
    int getImageWidth() const;
    int getImageHeight() const;

    // The point (absolute: screen; else the container's coordinates) lies in
    // the rectangle over a pixel that is not fully transparent. The pixel is
    // read from the top-left of the transformed copy or the texture: neither
    // the current frame nor the source offset moves it.
    bool hitTest(int x, int y, bool absolute);

    // One animation step (see the table above).
    void nextFrame();
    // Called at the end of a cycle (see the table above).
    virtual void onAnimationEnd() {}

    void update(float dt) override;
    // Throws "bad texture width" when a frame is wider than a real texture.
    void render(RenderContext& ctx) override;

private:
    void invalidate() { invalidateRect(getRect(false)); }
    void recountFrames();
    void rebuildTransformedCopy();
    void writeSurfaceAlpha();
    void updateFade(float dt);
    void updateFrames(float dt);
    // A single shot, or a finite play count: this animation has an end.
    bool playsToAnEnd() const { return playType_ == kPlaySingleShot || playCount_ != kPlayForever; }
    void countOnePlay();

    xuiTexture* texture_ = nullptr;
    int offsetX_ = 0;
    int offsetY_ = 0;
    float alpha_ = 1.0f;
    float fadeTarget_ = 1.0f;
    float fadeDuration_ = 0.0f;  // 0: no fade
    float fadeElapsed_ = 0.0f;
    float fadeDelay_ = 0.0f;
    int frameW_ = 0;  // 0: the whole texture
    int frameH_ = 0;
    int frameCount_ = 0;
    float frameTime_ = 0.0f;  // 0: no animation
    float frameElapsed_ = 0.0f;
    float angle_ = 0.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    std::unique_ptr<xuiTexture> transformed_;
    bool reverse_ = false;
    int playType_ = kPlayRepeat;
    int playCount_ = kPlayForever;
    int currentFrame_ = 0;
};

}  // namespace lum
