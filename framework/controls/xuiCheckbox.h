#pragma once
// A check box: four textures for off and on, each plain and with the pointer
// over it, toggled by a left press inside its hit area. Code reads the state
// (2 and 3 mean on) and sets it to check or clear the box.
#include "controls/xuiControl.h"

namespace lum {

class xuiSFX;
class xuiTexture;

enum CheckboxState : int {
    kCheckboxOff = 0,
    kCheckboxOffHover = 1,
    kCheckboxOnHover = 2,
    kCheckboxOn = 3,
};

class xuiCheckbox : public xuiControl {
public:
    static constexpr int kStates = 4;

    xuiCheckbox() : xuiControl(kNodeCheckbox) {}
    xuiCheckbox(const xuiCheckbox&) = delete;

    void render(RenderContext& ctx) override;
    bool handleEvent(const InputEvent& event) override;
    // The hit area follows the box's size unless it is fixed.
    void onRectChanged(int x, int y, int w, int h) override;

    int getState() const { return state_; }
    // Any state; redraws the box.
    void setState(int state);
    bool isChecked() const { return state_ == kCheckboxOnHover || state_ == kCheckboxOn; }

    // Textures and sounds belong to the document. Indices outside 0..3 are ignored.
    xuiTexture* getTexture(int state) const;
    void setTexture(int state, xuiTexture* texture);
    Point getOffset(int state) const;
    void setOffset(int state, Point offset);
    xuiSFX* getToggleSound() const { return toggleSound_; }
    void setToggleSound(xuiSFX* sound) { toggleSound_ = sound; }
    xuiSFX* getSwitchOnSound() const { return switchOnSound_; }
    void setSwitchOnSound(xuiSFX* sound) { switchOnSound_ = sound; }

    // Relative to the box's own position.
    Rect getHitRect() const { return hitRect_; }
    void setHitRect(const Rect& r) { hitRect_ = r; }
    bool isHitRectFixed() const { return fixedHitRect_; }
    void setHitRectFixed(bool fixed) { fixedHitRect_ = fixed; }

private:
    static bool validState(int state) { return state >= 0 && state < kStates; }
    bool inHitArea(int x, int y);
    void toggle();

    int state_ = kCheckboxOff;
    xuiTexture* textures_[kStates] = {};
    xuiSFX* toggleSound_ = nullptr;
    xuiSFX* switchOnSound_ = nullptr;
    bool fixedHitRect_ = false;
    Rect hitRect_;
    Point offsets_[kStates] = {};
};

}  // namespace lum
