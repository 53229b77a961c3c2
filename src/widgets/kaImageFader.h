#pragma once
// A hover highlight: fades one image towards the hot-spot alpha while the
// pointer is inside a hot spot (a rectangle or a circle, relative to the
// image's position) and towards the outer alpha elsewhere, by a fixed step
// per update; one or two labels fade in on entering and out on leaving.
// It only watches mouse motion and never consumes it.
#include "controls/xuiControl.h"

namespace lum {

class xuiImage;
class xuiLabel;

class kaImageFader : public xuiControl {
public:
    enum Shape : int { kCircle = 0, kRectangle = 1 };
    static constexpr int kLabels = 2;
    static constexpr float kLabelFadeSeconds = 0.4f;

    kaImageFader();

    bool isKindOf(int kind) const override;

    // The nodes belong to the document.
    void setImage(xuiImage* image) { image_ = image; }
    xuiImage* getImage() const { return image_; }
    // Label 0 or 1; other indexes are ignored.
    void setLabel(int i, xuiLabel* label);
    xuiLabel* getLabel(int i) const;

    void setShape(int shape) { shape_ = shape; }
    int getShape() const { return shape_; }
    void setHotSpotRect(const Rect& r) { hotSpot_ = r; }
    const Rect& getHotSpotRect() const { return hotSpot_; }
    void setHotSpotCentre(Point centre) { centre_ = centre; }
    Point getHotSpotCentre() const { return centre_; }
    void setRadius(float radius) { radius_ = radius; }
    float getRadius() const { return radius_; }
    void setOuterAlpha(float alpha) { outerAlpha_ = alpha; }
    float getOuterAlpha() const { return outerAlpha_; }
    void setHotSpotAlpha(float alpha) { hotSpotAlpha_ = alpha; }
    float getHotSpotAlpha() const { return hotSpotAlpha_; }
    // Alpha change per update; 0 or less jumps to the target.
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setLabelAlpha(float alpha) { labelAlpha_ = alpha; }
    float getLabelAlpha() const { return labelAlpha_; }

    float getCurrentAlpha() const { return currentAlpha_; }
    float getTargetAlpha() const { return targetAlpha_; }
    bool isOver() const { return over_; }

    void update(float dt) override;
    bool handleEvent(const InputEvent& event) override;

private:
    bool inside(int x, int y) const;
    void enter();
    void leave();

    xuiImage* image_ = nullptr;
    int shape_ = kCircle;
    Rect hotSpot_;
    Point centre_;
    float radius_ = 0.0f;
    float outerAlpha_ = 0.0f;
    float hotSpotAlpha_ = 0.0f;
    float speed_ = 0.0f;
    float currentAlpha_ = 0.0f;
    float targetAlpha_ = 0.0f;
    xuiLabel* labels_[kLabels] = {};
    bool over_ = false;
    float labelAlpha_ = 1.0f;
};

}  // namespace lum
