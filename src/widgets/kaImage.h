#pragma once
// The game's image: an engine image that can also draw a fixed part of its
// texture, wipe itself in from the left by a growing fraction (the item
// list's strike-through lines) or glide to a new position over a set time
// (the heads-up display's slide bars). A tween ends in the plain mode.
//
// The wipe eases in: each update covers elapsed / duration of the distance
// still to go. The glide is linear, truncated to whole pixels.
#include "base/Rect.h"
#include "controls/xuiImage.h"

namespace lum {

class kaImage : public xuiImage {
public:
    enum Mode : int {
        kModePlain = 0,
        kModePart = 1,  // the part of the texture at (part x, part y), rect-sized
        kModeWipe = 2,  // that part, value x the rect's width of it
        kModeMove = 5,  // gliding to the move target
    };

    kaImage();
    kaImage(const kaImage& other) = default;

    bool isKindOf(int kind) const override;

    // Wipe from one fraction to another (each 0..1) over seconds.
    void startValueTween(float from, float to, float seconds);
    // Glides from the current position; seconds <= 0 jumps at once. A glide
    // shows the image.
    void startMove(Point target, float seconds);

    void update(float dt) override;
    void render(RenderContext& ctx) override;

    int getMode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    float getValue() const { return value_; }
    float getTargetValue() const { return targetValue_; }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    int getPartX() const { return partX_; }
    int getPartY() const { return partY_; }
    void setPart(int x, int y) {
        partX_ = x;
        partY_ = y;
    }
    Point getMoveStart() const { return moveStart_; }
    Point getMoveTarget() const { return moveTarget_; }

private:
    void invalidate() { invalidateRect(getRect(false)); }
    void endTween();
    void stepWipe(float t);
    void stepMove(float t);

    int mode_ = kModePlain;
    float duration_ = 0.0f;  // 0: no tween
    float elapsed_ = 0.0f;
    float value_ = 1.0f;
    float targetValue_ = 0.0f;
    int partX_ = 0;
    int partY_ = 0;
    Point moveStart_;
    Point moveTarget_;
};

}  // namespace lum
