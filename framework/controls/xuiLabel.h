#pragma once
// A caption drawn with a font inside the label's rectangle, aligned
// horizontally and vertically, with a text alpha that can fade. Most of the
// game's texts are labels whose captions code replaces at run time.
//
// A fade moves the alpha each update by dt / (time left) of the distance
// still to go, so it slows towards its target; it ends exactly on the target.
#include <string>

#include "controls/xuiControl.h"

namespace lum {

class xuiFont;

enum TextHAlign : int { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
enum TextVAlign : int { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };

class xuiLabel : public xuiControl {
public:
    xuiLabel();
    // Copies the control part and every label field (the game clones labels).
    xuiLabel(const xuiLabel& other) = default;
    // Takes the other label's rect, clip, auto-invalidate, flags and label
    // fields; this label keeps its own place in the tree and its name.
    xuiLabel& operator=(const xuiLabel& other);

    const std::wstring& getCaption() const { return caption_; }
    // Replaces the caption without invalidating (the caller redraws).
    void assignCaption(const std::wstring& caption) { caption_ = caption; }
    // Replaces the caption and redraws the label's area.
    void setCaption(const wchar_t* caption);

    xuiFont* getFont() const { return font_; }
    void setFont(xuiFont* font) { font_ = font; }
    int getHAlign() const { return halign_; }
    void setHAlign(int align) { halign_ = align; }
    int getVAlign() const { return valign_; }
    void setVAlign(int align) { valign_ = align; }

    float getTextAlpha() const { return textAlpha_; }
    // Clamped to 0..1; redraws when it changes.
    void setTextAlpha(float alpha);
    // Starts a fade to target over seconds; nothing when target is the
    // current alpha. A fade of 0 seconds or less sets the alpha at once.
    void fadeTextAlpha(float target, float seconds);
    bool isFadeDone() const { return fadeDone_; }
    float getFadeTarget() const { return fadeTarget_; }
    float getFadeDuration() const { return fadeDuration_; }

    void update(float dt) override;
    void render(RenderContext& ctx) override;

private:
    void invalidate() { invalidateRect(getRect(false)); }
    void finishFade();

    std::wstring caption_;
    xuiFont* font_ = nullptr;
    int halign_ = kAlignLeft;
    int valign_ = kAlignMiddle;
    float textAlpha_ = 1.0f;
    float fadeTarget_ = 1.0f;
    float fadeDuration_ = 0.0f;  // 0: no fade running
    float fadeElapsed_ = 0.0f;
    bool fadeDone_ = true;
};

}  // namespace lum
