#pragma once
// The running score: turns game events into points with the constants of
// scoring.txt, shows each change as a floating pop-up where it happened,
// rewards quick successions with speed bonuses, penalises random clicking and
// draws its caption and the score centred in its rect.
//
// "Now" is the display driver's millisecond tick count (0 without one); an
// event is fast when at most 3000 ms passed since the last event of its kind.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "controls/xuiControl.h"
#include "controls/xuiLabel.h"

namespace lum {

class kaFloatingPoints;
class kaScoreHost;
class xuiFont;
class xuiSFX;

constexpr int kNodeScore = 185;

// The constants of scoring.txt, in storage order.
enum class ScoreConstant : int {
    StdObjectFound,
    StdSpeedBonusIncr,
    StdSpeedBonusMax,
    StdSpeedBonusMin,
    TileGameTileSwap,
    TileGameSpeedBonus,
    TileRotationInPlace,
    TileRotationSpeedBonus,
    WordSearchWordFound,
    WordSearchSpeedBonus,
    MatchThree,
    MatchThreePerCascade,
    MatchThreeClearTile,
    MatchOneMatchItem,
    MatchOneSpeedBonus,
    MatchOneNoMatch,
    MatchTwoMatchItem,
    MatchTwoSpeedBonus,
    JigsawPieceInPlace,
    JigsawSpeedBonus,
    PerfectInvBonus,
    ISpyObjectPicked,
    ISpySpeedBonusIncr,
    ISpySpeedBonusMax,
    ISpySpeedBonusMin,
    ISpyObjectRandomClickPenalty,
    LevelTimeBonus,
    HintPenalty,
    LockFound,
    UnlockedBonus,
    UnlockedUnlimited,
    FinalePuzzle,
    Count
};

// The key of a constant in scoring.txt ("kHintPenalty").
const wchar_t* scoreConstantKey(ScoreConstant constant);

class kaScore : public xuiControl {
public:
    static constexpr int kConstantCount = static_cast<int>(ScoreConstant::Count);
    static constexpr int kRingSize = 5;
    static constexpr uint32_t kFastMs = 3000;
    static constexpr uint32_t kRandomClickMs = 2000;

    kaScore();
    kaScore(const kaScore&) = delete;
    kaScore& operator=(const kaScore&) = delete;

    bool isKindOf(int kind) const override;
    void render(RenderContext& ctx) override;

    // Reads scoring.txt through the file system; nothing for an empty path.
    // A name the archive lacks raises the file system's IOException.
    void loadConstants(const std::wstring& path);
    int getConstant(ScoreConstant constant) const { return constants_[static_cast<int>(constant)]; }
    void setConstant(ScoreConstant constant, int value) { constants_[static_cast<int>(constant)] = value; }

    int getScore() const { return score_; }
    void setScore(int value);

    // Timed events: x, y is the screen point of the pop-up.
    void scoreStdObjectFound(int x, int y);
    void scoreTileSwap(int x, int y);
    void scoreTileRotationInPlace(int x, int y);
    void scoreWordFound(int x, int y);
    void scoreMatchTwoPair(int x, int y);
    void scoreMatchOneMatch(int x, int y);
    void scoreJigsawPiece(int x, int y);
    void scoreISpyObjectPicked(int x, int y);

    void scoreMatchThree(int x, int y, int length, int cleared, int cascade);
    void scoreMatchOneMiss(int x, int y);
    void scoreSetCompleted(bool hintUsed);
    // For every click that finds nothing; true when it was penalised.
    bool scoreRandomClick(int x, int y);
    void scoreHintUsed();
    void scoreLockFound(int x, int y);

    // Binding and the element's attributes.
    void setHost(kaScoreHost* host) { host_ = host; }
    kaScoreHost* getHost() const { return host_; }
    void setPointsNode(kaFloatingPoints* points) { points_ = points; }
    kaFloatingPoints* getPointsNode() const { return points_; }
    void setPenaltySound(xuiSFX* sound) { penaltySound_ = sound; }
    void setBonusSound(xuiSFX* sound) { bonusSound_ = sound; }
    void setVAlign(int align);
    void setSpeedBonusText(const std::wstring& text) { speedBonusText_ = text; }
    const std::wstring& getSpeedBonusText() const { return speedBonusText_; }
    void setCaptionFont(xuiFont* font) { captionLabel_.setFont(font); }
    void setValueFont(xuiFont* font) { valueLabel_.setFont(font); }
    void setCaption(const std::wstring& caption) { captionLabel_.assignCaption(caption); }
    xuiLabel& getCaptionLabel() { return captionLabel_; }
    xuiLabel& getValueLabel() { return valueLabel_; }

    // Ramps, perfect run and ring; the level and scene starts reset them.
    int getStdSpeedBonus() const { return stdSpeedBonus_; }
    int getISpySpeedBonus() const { return iSpySpeedBonus_; }
    void resetSpeedBonuses();
    int getPerfectCount() const { return perfectCount_; }
    // A scene set-up carries on from the player's saved count.
    void setPerfectCount(int count) { perfectCount_ = count; }
    int getPerfectThreshold() const { return perfectThreshold_; }
    int getLastPerfectBonus() const { return lastPerfectBonus_; }
    // Count, threshold and last bonus start again (threshold: the level's list items, or 10).
    void resetPerfect(int threshold);
    int getClickCount() const { return clickCount_; }

private:
    enum EventClock { kClockShared = 0, kClockTiles = 1, kClockRotation = 2, kClockWords = 3, kClockCount = 4 };

    struct TimedEvent {
        ScoreConstant base;
        int* ramp;            // the ramping bonus, or null for a fixed one
        ScoreConstant bonus;  // the fixed bonus, or the ramp's Incr (Max and Min follow it)
        EventClock clock;
        int line3Height;
        bool mayBeFast;
    };

    void scoreTimed(const TimedEvent& event, int x, int y);
    void applyKeyLine(const std::wstring& line);
    void addPoints(int points);
    // score -= points, raised to 0 when negative.
    void subtractPoints(int points);
    void showPopup(int x, int y, float seconds, std::initializer_list<std::wstring> lines, int line3Height);
    void playSound(xuiSFX* sound);
    uint32_t now() const;
    bool isFast(EventClock clock, uint32_t time) const;
    bool isPlayingUnlimited() const;

    kaScoreHost* host_ = nullptr;
    kaFloatingPoints* points_ = nullptr;
    xuiSFX* penaltySound_ = nullptr;
    xuiSFX* bonusSound_ = nullptr;
    xuiLabel captionLabel_;
    xuiLabel valueLabel_;
    int score_ = 0;
    int constants_[kConstantCount] = {};
    int stdSpeedBonus_ = 1000;
    int iSpySpeedBonus_ = 1000;
    int perfectCount_ = 0;
    int perfectThreshold_ = 10;
    int lastPerfectBonus_ = 0;
    int clickCount_ = 0;
    uint32_t clickTimes_[kRingSize] = {};
    uint32_t lastEventTime_[kClockCount] = {};
    std::wstring speedBonusText_;
};

}  // namespace lum
