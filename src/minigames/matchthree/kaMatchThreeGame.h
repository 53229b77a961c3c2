#pragma once
// The match-three page's controller: the board of the loaded level hangs
// under it. It starts the level, turns clicks and drags into swaps of
// neighbouring items, runs the built-in tutorial with its two help popups,
// shows a hint after 30 s without input, sees the board cleared, plays the
// final animation and tells its host the level is won.
//
// States: 0 before start and after the win; 1 waiting for the first fill to
// land; 2 first help shown; 3 second help shown (the board is frozen); 4 play,
// nothing selected; 5 one tile selected; 6 swap moving; 7 swap moving back;
// 8 the board is matching; 10 final animation; 11 win delay.
#include <string>

#include "application/kaNodeKinds.h"
#include "minigames/matchthree/kaMatchThreeBoardHost.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaClock;
class kaMatchThreeGameBoard;
class kaMatchThreeGameHost;
class kaMatchThreeGameTile;
class kaScore;
class xuiImage;
class xuiSFX;

class kaMatchThreeGame : public xuiContainer, public kaMatchThreeBoardHost {
public:
    enum Sound : int {
        kClickedSound,
        kStartSound,
        kDropInSound,
        kMatchSound,
        kPowerUpSound,
        kBombSound,
        kFoundSound,
        kDialogSound,
        kSounds
    };
    enum State : int {
        kIdle = 0,
        kWaitingForFill = 1,
        kFirstHelp = 2,
        kSecondHelp = 3,
        kPlay = 4,
        kSelected = 5,
        kSwapping = 6,
        kSwappingBack = 7,
        kMatching = 8,
        kFinalAnimation = 10,
        kWinDelay = 11,
    };
    static constexpr int kCell = 58;
    static constexpr int kBoardLeft = 250;
    static constexpr int kBoardTop = 77;
    static constexpr float kIdleHintSeconds = 30.0f;
    static constexpr float kWinDelaySeconds = 1.0f;
    static constexpr float kOverlayFadeSeconds = 1.0f;

    kaMatchThreeGame();
    kaMatchThreeGame(const kaMatchThreeGame&) = delete;
    kaMatchThreeGame& operator=(const kaMatchThreeGame&) = delete;

    bool isKindOf(int kind) const override;
    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;

    // --- Set by the reader and the application ---
    void setHost(kaMatchThreeGameHost* host) { host_ = host; }
    void setSound(int i, xuiSFX* sound);
    xuiSFX* getSound(int i) const { return i >= 0 && i < kSounds ? sounds_[i] : nullptr; }
    void setClock(kaClock* clock) { clock_ = clock; }
    kaClock* getClock() const { return clock_; }
    void setScorekeeper(kaScore* score) { scorekeeper_ = score; }
    kaScore* getScorekeeper() const { return scorekeeper_; }
    void setBonusLevelCount(int count) { bonusLevels_ = count; }
    int getBonusLevelCount() const { return bonusLevels_; }
    // The loaded level's board, or null. Another board (or none) forgets the
    // tiles and markers of the last and stops the game until it starts again.
    void setBoard(kaMatchThreeGameBoard* board);
    kaMatchThreeGameBoard* getBoard() const { return board_; }
    // Story mode: the board reshuffles itself when no swap is left (the
    // shuffle button is the bonus game's only).
    void setStoryMode(bool story) { storyMode_ = story; }

    // --- The application's calls ---
    void start(const std::wstring& levelName, bool tutorial, bool playFoundSound);
    void showHint();
    void advanceHelp();
    void setPaused(bool paused);

    // --- The board's calls ---
    xuiImage* getBoardOverlay() override { return overlay_; }
    bool isSwappedTile(const kaMatchThreeGameTile* tile) const override;
    bool showSecondHelp() override;

    int getState() const { return state_; }
    xuiImage* getOverlay() const { return overlay_; }
    kaMatchThreeGameTile* getSelectedA() const { return tileA_; }
    kaMatchThreeGameTile* getSelectedB() const { return tileB_; }
    xuiImage* getCurrentMarker() const { return marker_; }
    float getIdleTimer() const { return idleTimer_; }
    bool isTutorialPending() const { return tutorial_; }
    bool isDragging() const { return dragging_; }

private:
    void playSound(int i);
    void bindTiles();
    void onPress(int x, int y, int button);
    void onMotion(int x, int y);
    void selectAt(int x, int y);
    // The neighbour of tile A (above, below, left, right) whose box holds the point.
    kaMatchThreeGameTile* neighbourAt(int x, int y) const;
    bool insideOverlay(int x, int y);
    void swapSelected(bool back);
    bool swapFinished() const;
    void finish();
    void updatePlay(float dt);
    int tileCount() const;

    kaMatchThreeGameHost* host_ = nullptr;
    xuiSFX* sounds_[kSounds] = {};
    kaClock* clock_ = nullptr;
    kaScore* scorekeeper_ = nullptr;
    kaMatchThreeGameBoard* board_ = nullptr;
    xuiContainer* tiles_ = nullptr;
    xuiImage* overlay_ = nullptr;
    xuiImage* marker_ = nullptr;
    xuiImage* marker1_ = nullptr;
    xuiImage* marker2_ = nullptr;
    kaMatchThreeGameTile* tileA_ = nullptr;
    kaMatchThreeGameTile* tileB_ = nullptr;
    int bonusLevels_ = 0;
    bool dragging_ = false;
    bool tutorial_ = false;
    bool playFoundSound_ = false;
    bool storyMode_ = true;
    float winDelay_ = 0.0f;
    float elapsed_ = 0.0f;
    float idleTimer_ = kIdleHintSeconds;
    float overlayAlpha_ = 1.0f;
    int state_ = kIdle;
};

}  // namespace lum
