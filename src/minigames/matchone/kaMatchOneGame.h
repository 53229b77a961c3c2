#pragma once
// The match-one page controller. The board shows items on locked tiles and
// three target tiles show items to look for; a click on a board item that a
// target shows (or any item, when a target shows a wildcard) unlocks its
// tile, the item fades, the column above slides down one place, a new item
// fades in at the top and the target shows its next item. A click that
// matches nothing shows the no-match picture and costs points. The game is
// won once every board tile is unlocked.
//
// States: 0 idle (before start, after the win), 1 drop-in, 2 play, 3 no-match
// shown, 4 matched item fading, 5 column shifting, 7 won.
//
// The level's board (set by the application) owns the board tiles and items;
// the page owns the target tiles, the copies shown on them and the clones of
// the unlock effect, which the game adds and takes away again in clear.
// Every choice that draws again until an item fits is bounded: with content
// that can't satisfy it, the best candidate found is taken.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "minigames/matchthree/kaPixelCopy.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaBoardGameHost;
class kaEyeSpyAnimation;
class kaMatchOneGameBoard;
class kaMatchOneGameItem;
class kaMatchOneGameTile;
class kaScore;
class xuiControl;
class xuiImage;
class xuiNode;
class xuiSFX;

class kaMatchOneGame : public xuiContainer {
public:
    enum State : int {
        kIdle = 0,
        kDropIn = 1,
        kPlay = 2,
        kNoMatchShown = 3,
        kMatchedFading = 4,
        kColumnShifting = 5,
        kWon = 7,
    };
    enum Sound : int { kSoundFound = 0, kSoundClicked = 1 };
    // Draws of a random choice before the best fit found is taken.
    static constexpr int kMaxDraws = 256;
    static constexpr float kWinDelay = 1.5f;
    // The click box of a board tile: this far right of and below its corner.
    static constexpr int kClickLeft = 4;
    static constexpr int kClickTop = 5;
    static constexpr int kClickSize = 52;

    // The items of one group, drawn in turn and shuffled again each round.
    class aaMatchOneGameGroup {
    public:
        explicit aaMatchOneGameGroup(int group) : group_(group) {}
        virtual ~aaMatchOneGameGroup() = default;
        int getGroup() const { return group_; }
        void add(kaMatchOneGameItem* item) { items_.push_back(item); }
        void shuffle();
        kaMatchOneGameItem* next();
        const std::vector<kaMatchOneGameItem*>& getItems() const { return items_; }

    private:
        int group_;
        unsigned cursor_ = 0;
        std::vector<kaMatchOneGameItem*> items_;
    };

    kaMatchOneGame();
    ~kaMatchOneGame() override;
    kaMatchOneGame(const kaMatchOneGame&) = delete;

    bool isKindOf(int kind) const override {
        return kind == kKindMatchOneGame || kind == kNodeContainer || kind == kNodeControl;
    }
    void update(float dt) override;
    bool handleEvent(const InputEvent& event) override;

    void start(const std::wstring& levelName);
    // Takes back what start added to the page and forgets the board's nodes;
    // the board itself stays the application's.
    void clear();
    void setPaused(bool paused);

    // --- Set up (the reader and the application) ---
    void setHost(kaBoardGameHost* host) { host_ = host; }
    void setSound(int index, xuiSFX* sound) { sounds_[index] = sound; }
    xuiSFX* getSound(int index) const { return sounds_[index]; }
    void setClock(xuiNode* clock) { clock_ = clock; }
    xuiNode* getClock() const { return clock_; }
    void setScorekeeper(kaScore* score) { scorekeeper_ = score; }
    kaScore* getScorekeeper() const { return scorekeeper_; }
    void setBoard(kaMatchOneGameBoard* board) { board_ = board; }
    kaMatchOneGameBoard* getBoard() const { return board_; }

    // --- State, for the application and the tests ---
    int getState() const { return state_; }
    int getUnlockedCount() const { return unlocked_; }
    xuiContainer* getBoardTiles() const { return tiles_; }
    xuiContainer* getTargetTiles() const { return targets_; }
    const std::vector<kaMatchOneGameItem*>& getShownItems() const { return shown_; }
    const std::vector<kaEyeSpyAnimation*>& getClones() const { return clones_; }
    xuiImage* getOverlay() const { return overlay_; }
    // The board tile a click at this screen point would play, or null.
    kaMatchOneGameTile* tileAt(int x, int y) const;

private:
    void showOverlay(const std::wstring& levelName);
    void prepareTile(kaMatchOneGameTile* tile);
    void makeTextures();
    void makeGroups();
    void fillBoard();
    void fillTargets();
    void startDropIn();

    kaMatchOneGameItem* nextBoardItem();
    kaMatchOneGameItem* drawBoardItem();
    kaMatchOneGameItem* nextTargetItem();
    kaMatchOneGameItem* drawTargetItem(const std::vector<kaMatchOneGameItem*>& candidates);
    std::vector<kaMatchOneGameItem*> targetCandidates();
    bool fitsTargets(const kaMatchOneGameItem* item) const;
    void putItemOnTile(kaMatchOneGameItem* item, kaMatchOneGameTile* tile);
    void showOnTarget(kaMatchOneGameTile* target, kaMatchOneGameItem* item);
    void refillTarget(kaMatchOneGameTile* target);

    void tryMatch(kaMatchOneGameTile* tile);
    void moveItemToTarget(kaMatchOneGameTile* tile, kaMatchOneGameTile* target);
    void playUnlockEffect(kaMatchOneGameTile* tile);
    void shiftColumn(kaMatchOneGameTile* tile);
    bool isColumnSettled() const;
    void refillTopTile(kaMatchOneGameTile* tile);
    bool removeFinishedClones();
    bool allBoardTilesUnlocked() const;
    bool allShownItemsIdle() const;
    void finish();
    void playSound(int index);
    void forgetShown(kaMatchOneGameItem* item);
    void clearTargets();
    void removeClones();

    kaBoardGameHost* host_ = nullptr;
    xuiSFX* sounds_[2] = {};
    xuiNode* clock_ = nullptr;
    kaScore* scorekeeper_ = nullptr;
    kaMatchOneGameBoard* board_ = nullptr;
    xuiContainer* items_ = nullptr;
    xuiContainer* tiles_ = nullptr;
    xuiContainer* targets_ = nullptr;
    std::vector<kaEyeSpyAnimation*> clones_;
    kaEyeSpyAnimation* tileAnimation_ = nullptr;
    xuiImage* noMatch_ = nullptr;
    xuiImage* overlay_ = nullptr;
    xuiControl* backgroundOverlay_ = nullptr;
    kaMatchOneGameItem* fadingItem_ = nullptr;
    kaMatchOneGameTile* matchedTile_ = nullptr;
    kaMatchOneGameTile* targetTile_ = nullptr;
    int unlocked_ = 0;
    unsigned groupCursor_ = 0;
    unsigned targetCursor_ = 0;
    float elapsed_ = 0.0f;
    float winDelay_ = 0.0f;
    float overlayAlpha_ = 1.0f;
    std::map<std::wstring, std::unique_ptr<kaPixelCopy>> textures_;
    std::vector<std::unique_ptr<aaMatchOneGameGroup>> groups_;
    std::vector<kaMatchOneGameItem*> shown_;
    std::vector<kaMatchOneGameItem*> wildcards_;
    std::vector<kaMatchOneGameTile*> column_;
    int state_ = kIdle;
};

}  // namespace lum
