#pragma once
// A horizontal slider: a back texture and a knob dragged along it, holding
// an integer value between min and max. Smooth sliders follow the pointer to
// the pixel; discrete ones snap the knob to the value steps. A drag keeps
// following the pointer wherever it goes until the left button is released,
// and calls onValueChanged after every move.
//
// The range is valid when max > min and the back is wider than the dragging
// knob. An invalid slider keeps its knob at the left end; it still stores the
// values set (clamped; min when max is not above min), and drags keep them.
#include "controls/xuiControl.h"

namespace lum {

class xuiSFX;
class xuiTexture;

enum SliderMode : int { kSliderSmooth = 0, kSliderDiscrete = 1 };

enum KnobState : int { kKnobNormal = 0, kKnobHover = 1, kKnobDragging = 2 };

class xuiSlider : public xuiControl {
public:
    static constexpr int kKnobStates = 3;

    xuiSlider() : xuiSlider(kNodeSlider) {}
    explicit xuiSlider(int type) : xuiControl(type) {}
    xuiSlider(const xuiSlider&) = delete;

    void render(RenderContext& ctx) override;
    bool handleEvent(const InputEvent& event) override;
    // Called after every drag motion, also when the value stayed.
    virtual void onValueChanged() {}

    // Clamps v to min..max and places the knob for it.
    void setValue(int v);
    int getValue() const { return value_; }
    // The knob of the current knob state, in the container's coordinates
    // (0 x 0 without its texture).
    Rect getKnobRect();
    int getKnobPosition() const { return knobPosition_; }
    int getKnobState() const { return knobState_; }

    int getMode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    int getMin() const { return min_; }
    int getMax() const { return max_; }
    void setRange(int min, int max) {
        min_ = min;
        max_ = max;
    }

    // Textures and sounds belong to the document. Knob states outside 0..2 are ignored.
    xuiTexture* getBackTexture() const { return back_; }
    void setBackTexture(xuiTexture* texture) { back_ = texture; }
    xuiTexture* getKnobTexture(int knobState) const;
    void setKnobTexture(int knobState, xuiTexture* texture);
    xuiSFX* getKnobSound() const { return knobSound_; }
    void setKnobSound(xuiSFX* sound) { knobSound_ = sound; }
    Point getKnobOffset() const { return knobOffset_; }
    void setKnobOffset(Point offset) { knobOffset_ = offset; }
    Point getBackOffset() const { return backOffset_; }
    void setBackOffset(Point offset) { backOffset_ = offset; }

    // trunc(x), plus 1 when x - trunc(x) >= 0.5: 2.5 gives 3, -2.7 gives -2.
    static int roundHalfUp(float x);
    float rangeSpan() const;  // max - min, which may not fit an int

private:
    static bool validKnobState(int s) { return s >= 0 && s < kKnobStates; }
    int knobWidth(int knobState) const;
    // The knob's travel: back width minus the dragging knob's width.
    int span() const;
    bool rangeValid() const { return max_ > min_ && span() > 0; }
    int clampValue(int v) const;
    void drag(int pointerX);
    void setKnobState(int s);
    void invalidate() { invalidateRect(getRect(false)); }

    int mode_ = kSliderSmooth;
    int min_ = 0;
    int max_ = 0;
    int value_ = 0;
    xuiTexture* back_ = nullptr;
    xuiTexture* knobs_[kKnobStates] = {};
    int knobState_ = kKnobNormal;
    int knobPosition_ = 0;
    int grabOffset_ = 0;
    xuiSFX* knobSound_ = nullptr;
    Point knobOffset_;
    Point backOffset_;
};

}  // namespace lum
