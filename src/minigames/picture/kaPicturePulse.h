#pragma once
// The two pulses a found silhouette object or difference makes before it
// flies: the scale grows to 1.1 and shrinks back to 1.0, twice, each step
// faster than the last.
namespace lum {

class xuiImage;

class kaPicturePulse {
public:
    enum State : int { kIdle = 0, kGrowing = 1, kShrinking = 2 };
    static constexpr float kPeak = 1.1f;
    static constexpr float kFirstStep = 1.0f / 120.0f;
    static constexpr float kStepGrowth = 0.02f;
    static constexpr float kFrameSeconds = 0.031f;
    static constexpr int kPulses = 2;

    void start(float duration);
    // One step of the scale; true once the last pulse has shrunk back.
    bool advance();
    int getState() const { return state_; }
    float getScale() const { return scale_; }

    // The scale on both axes, the image kept centred on its place at (x, y) of
    // the screen while the scale differs from 1.
    static void apply(xuiImage& image, float scale, int x, int y);

private:
    int state_ = kIdle;
    int pulses_ = 0;
    float duration_ = 0.4f;
    float scale_ = 1.0f;
    float from_ = 1.0f;
    float to_ = 1.0f;
    float step_ = 0.0f;
};

}  // namespace lum
