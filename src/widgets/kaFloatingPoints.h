#pragma once
// A pop-up score text: up to three lines that keep inside the screen, rise
// 2 pixels a frame, fade out over their time and then delete themselves.
// A document holds one as a template; spawn clones it into the template's
// parent. The template itself is never active and never drawn.
#include "controls/xuiControl.h"
#include "controls/xuiLabel.h"

namespace lum {

class xuiFont;

constexpr int kNodeFloatingPoints = 151;

class kaFloatingPoints : public xuiControl {
public:
    static constexpr int kMaxLines = 3;
    static constexpr int kLineWidth = 200;

    kaFloatingPoints();
    kaFloatingPoints(const kaFloatingPoints& other);

    bool isKindOf(int kind) const override;

    void setFont(xuiFont* font);
    // Line i (0 to 2) gets the rect (x, y, 200, h).
    void setLineRect(int i, int x, int y, int h);
    xuiLabel& line(int i) { return lines_[i]; }
    const xuiLabel& line(int i) const { return lines_[i]; }

    // Clones this template into its parent with the given lifetime and line
    // count (at most 3). Returns the live copy, or null without a parent.
    kaFloatingPoints* spawn(float seconds, int lines);
    // Pause: freeze (drawn, still) or hide the active lines and the pop-up;
    // resume undoes it on an active pop-up.
    void setPaused(bool pause, bool freeze);

    void update(float dt) override;
    void render(RenderContext& ctx) override;

    bool isActive() const { return active_; }
    bool isPlaced() const { return placed_; }
    float getRemaining() const { return remaining_; }
    int getDirection() const { return direction_; }
    int getLineCount() const { return lineCount_; }

private:
    void fitToScreen(RenderContext& ctx);
    void moveLine(int i, int dx, int dy);
    void finish();

    float remaining_ = 0.0f;
    int direction_ = 0;
    bool active_ = false;
    int lineCount_ = 1;
    bool placed_ = false;
    int shiftX_ = 0;
    int shiftY_ = 0;
    xuiLabel lines_[kMaxLines];
};

}  // namespace lum
