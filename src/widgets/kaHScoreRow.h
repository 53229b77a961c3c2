#pragma once
// One entry of the high-score table: a player's name, gender icon, score,
// play time and locks found, drawn into the columns its table names. The
// name is held as the player typed it; only the file writer escapes it.
#include <string>

#include "controls/xuiControl.h"
#include "controls/xuiLabel.h"

namespace lum {

class kaHScoreRow : public xuiControl {
public:
    kaHScoreRow();

    bool isKindOf(int kind) const override;

    void setValues(const std::wstring& name, int score, int seconds, int locks);
    const std::wstring& getName() const { return name_; }
    void setName(const std::wstring& name) { name_ = name; }
    int getScore() const { return score_; }
    void setScore(int score) { score_ = score; }
    float getTime() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    int getLocks() const { return locks_; }
    void setLocks(int locks) { locks_ = locks; }
    // 1 male, 2 female, 0 other.
    int getGender() const { return gender_; }
    void setGender(int gender) { gender_ = gender; }
    // A content text with one "%d" for the locks count.
    const std::wstring& getLocksFormat() const { return locksFormat_; }
    void setLocksFormat(const std::wstring& format) { locksFormat_ = format; }

    xuiLabel& label() { return label_; }

    // The texts of the columns: name, score, time, locks.
    std::wstring scoreText() const;
    std::wstring timeText() const;
    std::wstring locksText() const;

    void render(RenderContext& ctx) override;

    // Whole seconds, kept inside int; NaN and negatives count as 0.
    static int wholeSeconds(float seconds);

private:
    void drawColumn(RenderContext& ctx, xuiControl* column, const std::wstring& text, const Rect& row);

    std::wstring locksFormat_;
    std::wstring name_;
    int score_ = 0;
    float time_ = 0.0f;
    int locks_ = 0;
    int gender_ = 0;
    xuiLabel label_;
};

}  // namespace lum
