#pragma once
// The engine's push button: five visual states, each with its own texture,
// font and caption offset, a caption, a push and a rollover sound.
//
// A release inside the pushed button becomes a click that its click hook
// sees two frames later, after the released button has been drawn once:
//   1. the release sets click pending and redraws the button;
//   2. the next frame's update leaves the click alone; its rendering draws
//      the released button and marks the click fired;
//   3. the following frame's update clears both and calls onClick().
// A click is only delivered when that drawing comes in the frame after the
// release: a pending click is dropped when the button is hidden, and when an
// update finds that a whole rendering pass of its document went by without
// drawing it (the button, or a container around it, stopped being drawn
// meanwhile). So a hidden button never delivers a stale click when it is
// shown again, and a button updated twice a frame (also shown through a use)
// still delivers its click.
//
// Only a button that was pressed takes the left-button release: a release
// over a button that is merely hovered (or not even that) goes on to the
// controls below, so a slider being dragged always gets its release.
#include <string>

#include "controls/xuiControl.h"

namespace lum {

class xuiCursor;
class xuiFont;
class xuiSFX;
class xuiTexture;

enum ButtonState : int {
    kButtonNormal = 0,
    kButtonHover = 1,
    kButtonPushed = 2,
    kButtonPushedOutside = 3,  // pressed here, the pointer now outside
    kButtonDisabled = 4,
};

// The fade that game buttons run (the engine button only stores it).
struct ButtonFade {
    float delay = 0.0f;  // seconds before the fade starts
    float startAlpha = 1.0f;
    float endAlpha = 1.0f;
    float duration = 0.0f;  // seconds; 0 = no fade
    float elapsed = 0.0f;
};

class xuiButton : public xuiControl {
public:
    static constexpr int kStates = 5;

    xuiButton() : xuiButton(kNodeButton) {}
    explicit xuiButton(int type) : xuiControl(type) {}
    xuiButton(const xuiButton&) = delete;

    // Sets any state; the caption alpha becomes 0.6 when disabled, else 1.0.
    virtual void setState(int state);
    // The shape the button asks of the cursor: false, none of its own.
    virtual bool applyCursor(xuiCursor* cursor) {
        (void)cursor;
        return false;
    }
    virtual void onClick() {}

    void update(float seconds) override;
    void render(RenderContext& ctx) override;
    bool handleEvent(const InputEvent& event) override;
    // Hiding the button drops a pending click.
    void flagsChanged(int flags) override;

    int getState() const { return state_; }

    // Image alpha, given to the per-surface alpha of every state texture
    // that has a surface (trunc(a x 255), clamped to 0..255).
    void setAlpha(float alpha);
    float getAlpha() const { return alpha_; }
    // Not clamped (the drawing clamps the text alpha it derives).
    void setCaptionAlpha(float alpha);
    float getCaptionAlpha() const { return captionAlpha_; }

    const std::wstring& getCaption() const { return caption_; }
    void setCaption(const std::wstring& caption);

    // Textures, fonts and sounds belong to the document; the button keeps
    // plain pointers. State indices outside 0..4 are ignored.
    xuiTexture* getTexture(int state) const;
    void setTexture(int state, xuiTexture* texture);
    xuiFont* getFont(int state) const;
    void setFont(int state, xuiFont* font);
    xuiFont* getDefaultFont() const { return defaultFont_; }
    void setDefaultFont(xuiFont* font) { defaultFont_ = font; }
    Point getCaptionOffset(int state) const;
    void setCaptionOffset(int state, Point offset);
    Point getGlobalCaptionOffset() const { return globalCaptionOffset_; }
    void setGlobalCaptionOffset(Point offset) { globalCaptionOffset_ = offset; }
    xuiSFX* getPushSound() const { return pushSound_; }
    void setPushSound(xuiSFX* sound) { pushSound_ = sound; }
    xuiSFX* getRolloverSound() const { return rolloverSound_; }
    void setRolloverSound(xuiSFX* sound) { rolloverSound_ = sound; }

    ButtonFade& fade() { return fade_; }
    const ButtonFade& fade() const { return fade_; }

    bool isClickPending() const { return clickPending_; }
    bool isClickFired() const { return clickFired_; }

protected:
    void invalidate() { invalidateRect(getRect(false)); }

private:
    static bool validState(int state) { return state >= 0 && state < kStates; }
    bool inside(int x, int y) { return getRect(false).contains(x, y); }
    bool onMotion(const InputMotion& motion);
    bool onPress(const InputButton& button);
    bool onRelease(const InputButton& button);
    // Changes the state as the mouse does: the caption alpha stays.
    void moveTo(int state);
    void dropClick();
    // The rendering passes of the button's document; 0 outside any document.
    unsigned renderPasses();

    Point globalCaptionOffset_;
    float captionAlpha_ = 1.0f;
    std::wstring caption_;
    int state_ = kButtonNormal;
    xuiSFX* pushSound_ = nullptr;
    xuiSFX* rolloverSound_ = nullptr;
    bool clickPending_ = false;
    // The document's rendering passes at the release: a later pass that
    // didn't draw the button makes the click stale.
    unsigned passesAtRelease_ = 0;
    xuiTexture* textures_[kStates] = {};
    float alpha_ = 1.0f;
    ButtonFade fade_;
    xuiFont* defaultFont_ = nullptr;
    xuiFont* fonts_[kStates] = {};
    Point captionOffsets_[kStates] = {};
    bool clickFired_ = false;
};

}  // namespace lum
