#pragma once
// The memory pairs board: its tiles are its children. The player turns two
// tiles; after a short delay the pair is judged under the level's rule: a
// pair disappears, any other two turn back. A click while a pair waits
// judges it at once. The game is won once no two tiles left on the board
// form a pair, whatever the board's size.
//
// A pair goes: nothing turned -> first tile turning (click) -> second tile
// turning (click; waiting) -> turn finished -> 0.35 s -> judged -> matched
// tiles hidden, or both turning back -> pointers cleared when the turns end.
// After the last pair: 3.3 s, the win sound, the tiles hidden, the host told.
#include <string>

#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaBoardGameHost;
class kaMatchTwoGameTile;
class kaScore;
class xuiLabel;
class xuiSFX;
class xuiTexture;

class kaMatchTwoGameBoard : public xuiContainer {
public:
    enum Rule : int { kIdentical = 0, kSameColour = 1, kSameType = 2, kUsedTogether = 3 };
    enum Sound : int { kSoundClicked = 0, kSoundMatched = 1, kSoundWon = 2 };
    enum Label : int {
        kLabelIdentical = 0,
        kLabelSameColour = 1,
        kLabelSameType = 2,
        kLabelUsedTogether = 3,
        kLabelMiss = 4,
        kLabelMatch = 5,
        kLabelEnd = 6,
        kLabelMatchFormat = 7,
        kLabelEndFormat = 8,
        kLabelCount = 9,
    };
    static constexpr int kColumns = 6;
    static constexpr int kCellSize = 78;
    static constexpr int kMaxPairs = 18;
    static constexpr float kJudgeDelay = 0.35f;
    static constexpr float kWinDelay = 3.3f;

    kaMatchTwoGameBoard() : xuiContainer(kKindMatchTwoBoard) {}

    bool isKindOf(int kind) const override {
        return kind == kKindMatchTwoBoard || kind == kNodeContainer || kind == kNodeControl;
    }
    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;
    // A tile taken off the board is forgotten.
    void childRemoved(xuiControl* child) override;
    void childrenCleared() override;

    void start();
    // Fisher-Yates over the children, exchanging tiles only.
    void shuffleTiles();
    void layoutTiles();
    void showLabel(int index);
    // The tile under a point of the board's container, or null.
    kaMatchTwoGameTile* tileAt(int x, int y);

    // --- Set up (the reader, the loader and the application) ---
    void setHost(kaBoardGameHost* host) { host_ = host; }
    void setSound(int index, xuiSFX* sound) { sounds_[index] = sound; }
    xuiSFX* getSound(int index) const { return sounds_[index]; }
    void setLabel(int index, xuiLabel* label) { labels_[index] = label; }
    xuiLabel* getLabel(int index) const { return labels_[index]; }
    void setScorekeeper(kaScore* score) { scorekeeper_ = score; }
    kaScore* getScorekeeper() const { return scorekeeper_; }
    void setTileBack(xuiTexture* t) { tileBack_ = t; }
    xuiTexture* getTileBack() const { return tileBack_; }
    void setHighlight(xuiTexture* t) { highlight_ = t; }
    xuiTexture* getHighlight() const { return highlight_; }
    void setSelect(xuiTexture* t) { select_ = t; }
    xuiTexture* getSelect() const { return select_; }
    void setShadow(xuiTexture* t) { shadow_ = t; }
    xuiTexture* getShadow() const { return shadow_; }
    int getRule() const { return rule_; }
    void setRule(int rule) { rule_ = rule; }
    int getPairsCount() const { return pairsCount_; }
    void setPairsCount(int count) { pairsCount_ = count; }

    // --- State, for the application and the tests ---
    int getPairsFound() const { return pairsFound_; }
    int getAttempts() const { return attempts_; }
    bool isWon() const { return won_; }
    bool isJudging() const { return judging_; }
    bool isWaiting() const { return waiting_; }
    kaMatchTwoGameTile* getFirstTile() const { return first_; }
    kaMatchTwoGameTile* getSecondTile() const { return second_; }
    kaMatchTwoGameTile* getHoveredTile() const { return hovered_; }

private:
    void highlight(kaMatchTwoGameTile* tile);
    void flip(kaMatchTwoGameTile* tile);
    void turnHovered();
    // Both forms count the attempt; the immediate one (a click during the
    // delay) also forgets the pair's tiles at once.
    void judge(bool immediate);
    void judgeMatch();
    void judgeMiss();
    bool anyPairLeft() const;
    void showFormatted(int label, int format, int number);
    void showRuleNodes(const wchar_t* label, const wchar_t* image, bool shown);
    void playSound(int index);
    void forgetTile(const xuiControl* tile);

    kaBoardGameHost* host_ = nullptr;
    xuiSFX* sounds_[3] = {};
    kaMatchTwoGameTile* first_ = nullptr;
    kaMatchTwoGameTile* hovered_ = nullptr;
    kaMatchTwoGameTile* second_ = nullptr;
    xuiTexture* tileBack_ = nullptr;
    xuiTexture* highlight_ = nullptr;
    xuiTexture* select_ = nullptr;
    xuiTexture* shadow_ = nullptr;
    xuiLabel* labels_[kLabelCount] = {};
    kaScore* scorekeeper_ = nullptr;
    bool waiting_ = false;
    float timer_ = 1.7f;
    bool judging_ = false;
    int pairsCount_ = 0;
    int pairsFound_ = 0;
    int rule_ = kIdentical;
    int attempts_ = 0;
    bool won_ = false;
    bool pairDone_ = false;
    int lastClickX_ = 0;
    int lastClickY_ = 0;
};

}  // namespace lum
