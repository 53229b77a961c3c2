#pragma once
// The game's single application object: a global that lives for the whole
// process (src/main.cpp). The run routine drives it through the operations
// of xuiApplicationHost. It is no node: the documents it loads hang under its
// own root document, where every frame's traversals start.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "application/kaLevelContent.h"
#include "application/kaOptions.h"
#include "application/kaPlayerOnList.h"
#include "application/kaScoreHost.h"
#include "minigames/jigsaw/kaJigSawHost.h"
#include "minigames/kaGridGameHost.h"
#include "minigames/kaBoardGameHost.h"
#include "minigames/finalpuzzle/kaFinalPuzzleHost.h"
#include "minigames/matchthree/kaMatchThreeGameHost.h"
#include "minigames/picture/kaPictureGameHost.h"
#include "minigames/wordsearch/kaWordSearchGameHost.h"
#include "minigames/wordjumble/kaWordJumbleGameHost.h"
#include "run/xuiApplicationHost.h"
#include "scenes/kaEyeSpyHost.h"
#include "tree/xuiDocument.h"
#include "widgets/kaButtonHost.h"
#include "widgets/kaClockHost.h"
#include "widgets/kaHintHost.h"
#include "widgets/kaMapHost.h"
#include "widgets/kaListBoxHost.h"
#include "widgets/kaMissionDialogHost.h"
#include "widgets/kaPdaHost.h"
#include "xml/xmlStringTable.h"

namespace lum {

class RenderContext;
class kaEyeSpyArea;
class kaEyeSpyPlaylist;
class kaFinalPuzzle;
class kaFinalSilhouettePuzzle;
class kaHScoreTable;
class kaFinalJigSawGame;
class kaJigSawGame;
class kaLock;
class kaLeaveDialog;
class kaLevel;
class kaLevels;
class kaMainMenu;
class kaMatchOneGame;
class kaMatchTwoGame;
class kaMatchTwoGameBoard;
class kaMatchThreeGame;
class kaMap;
class kaMatchThreeGameBoard;
class kaTileGame;
class kaTileRotGame;
// Word jumble
class kaWordJumbleGame;
class kaPda;
// Picture games
class kaPlaceGame;
class kaSilhouetteGame;
class kaSpotDiffGame;
class kaPlayerProfile;
class kaWinContainer;
class kaWordSearchGame;
class kaScore;
class xuiContainer;
class xuiControl;
class xuiCursor;
class xuiFont;
class xuiFrame;
class xuiImage;
class xuiMusicPlayer;
class xuiNode;
class xuiTexture;

class kaApplication : public xuiApplicationHost,
                      public kaClockHost,
                      public kaPdaHost,
                      public kaEyeSpyHost,
                      public kaScoreHost,
                      public kaMissionDialogHost,
                      public kaButtonHost,
                      public kaGridGameHost,
                      public kaMatchThreeGameHost,
                      public kaHintHost,
                      public kaMapHost,
                      public kaListBoxHost,
                      public kaJigSawHost,
                      public kaBoardGameHost,
                      public kaFinalPuzzleHost,
                      public kaPictureGameHost,
                      public kaWordSearchGameHost,
                      public kaWordJumbleGameHost {
public:
    // Called every frame after the update walk while set.
    using FrameCallback = void (*)(kaApplication* app, void* data, float seconds);
    // A screen fade or dialog effect; false: the scene is not drawn this frame.
    using EffectCallback = bool (*)(RenderContext& ctx, kaApplication* app, void* data, float seconds);
    // Milliseconds since some fixed moment.
    using Clock = std::function<uint32_t()>;

    // An operation run when a dialog effect ends.
    using Completion = void (kaApplication::*)();

    // A timed fade of one screen node, drawn through the effect callback.
    struct ScreenFade {
        float from = 0.0f;  // progress: 0 black or absent, 1 fully shown
        float to = 1.0f;
        float speed = 1.0f;  // progress units per second
        float elapsed = 0.0f;
        int mode = 1;  // 1 fade in, 2 fade out
        // The captured node, where it came from, and its flags before.
        xuiNode* node = nullptr;
        xuiNode* parent = nullptr;
        int savedFlags = 0;
        int index = -1;  // -1: nothing captured
        std::unique_ptr<xuiDocument> document;
        std::unique_ptr<xuiTexture> picture;
    };
    // A dialog's overlay fading in or out over a frozen picture of the rest.
    struct DialogEffect {
        Completion completion = nullptr;
        float from = 0.0f;
        float to = 1.0f;
        float speed = 2.0f;  // 500 ms
        float elapsed = 0.0f;
        int direction = 1;  // 1 showing, 2 hiding
        int mode = 2;       // dimming mode 1..9; hiding keeps the last show's
        xuiNode* node = nullptr;
        xuiNode* parent = nullptr;
        int savedFlags = 0;
        int index = -1;
        xuiFrame* frame = nullptr;
        std::unique_ptr<xuiDocument> document;
        std::unique_ptr<xuiTexture> picture;     // the overlay on transparency
        std::unique_ptr<xuiTexture> background;  // everything else
    };
    struct IntroTimer {
        float elapsed = 0.0f;
        float delay = 0.1f;
    };

    kaApplication();
    ~kaApplication() override;
    kaApplication(const kaApplication&) = delete;
    kaApplication& operator=(const kaApplication&) = delete;

    // --- Driven by the run routine ---
    void loadConfig() override;
    void loadOptions() override;
    void setDisplayMode(bool fullScreen, bool store) override;
    bool startUp() override;
    void onInputEvent(const InputEvent& event) override;
    void tick() override;
    void pauseGame() override;
    void resumeGame() override;
    void saveProfile() override;
    void release() override;

    // --- Start-up and frame ---
    // The strings, the main document, the music table and the scoring table.
    void loadResources();
    void updateCursor();
    void updateMapCursor();

    // The driver's tick count unless a test replaced it.
    uint32_t milliseconds() const;
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // --- Documents and binding ---
    // A document of the archive read with both vocabularies and the "main"
    // string table (or the one given); null for an empty name or a failed parse.
    std::unique_ptr<xuiDocument> loadDocument(const std::wstring& name, const xmlStringTable* strings = nullptr);
    void loadSplashScreens();
    void releaseSplashScreens();
    // Binds the main document by its name, "envs.mse" when none is set.
    void loadMainDocument();
    void bindMainDocument(const std::wstring& name);
    // Hangs an already loaded main document under the root document and binds it.
    void setMainDocument(std::unique_ptr<xuiDocument> document);
    void unbindMainDocument();
    void centerOnScreen(xuiControl* control) const;
    // Depth-first, pre-order searches; a null root gives nothing.
    static std::vector<xuiNode*> findAllByType(int kind, xuiNode* root);
    static xuiNode* findFirstByType(int kind, xuiNode* root);
    // The first node of the kind taken out of its parent (not deleted).
    static xuiNode* detachFirstOfType(xuiNode* root, int kind);
    static xuiNode* detachJigSawPuzzle(xuiNode* root);

    // --- What the bound nodes call back ---
    kaPlayerProfile* getCurrentProfile() override { return profile_; }
    // The clock.
    bool isUnlimitedLevelSet() override;
    void onClockWarning(int kind) override;
    void onTimeUp() override;
    // The heads-up display.
    int getPage() override { return page_; }
    void showLockFound() override;
    // The hidden-object scene.
    void onEyeSpySetFound(kaEyeSpySet* set) override;
    void onEyeSpySetCleared(kaEyeSpySet* set) override;
    void onEyeSpyListReady() override;
    void onEyeSpySceneComplete() override;
    void showEyeSpyHint() override;
    void resetHintRecharge() override;
    int getDialogEffectState() override { return dialogEffectState_; }
    // The scorekeeper.
    bool hasUnlimitedHints() override;
    bool checkRandomClickWarning() override;
    void showPerfectSearchBonus() override;
    // The mission start and end screens.
    void onMissionDialogDone() override;

    // --- Screens and fades ---
    void changeScreen(int screen);
    void fadeInScreen(int screen, float seconds, bool picture);
    void fadeOutScreen(int screen, float seconds);
    void startScreenTransition(float from, float to, float durationMs, xuiNode* node, int mode, bool picture);
    void captureScreenNode(xuiNode* node);
    void releaseScreenNode();
    static bool fadeOutStep(RenderContext& ctx, kaApplication* app, void* data, float seconds);
    static bool fadeInStep(RenderContext& ctx, kaApplication* app, void* data, float seconds);
    static void introTimerStep(kaApplication* app, void* data, float seconds);
    void onTransitionFinished(bool fadedIn);
    int nextSplashScreen() const;
    // The node a screen fades; null when it has none.
    xuiNode* getScreenNode(int screen) const;
    bool hitDistributorLogo(int x, int y) const;
    void openDistributorLink();
    void setTransitionDelay(float seconds) { transitionDelay_ = seconds; }
    bool isScreenFadeRunning() const;
    bool isCrossFadeRunning() const { return effectCallback_ == &fadeInStep; }
    // Ends the running screen fade or dialog effect as its last frame would:
    // the captured node back in place, then its follow-up or completion (and
    // any effect that one starts). Starting an effect calls it first, so no
    // node is left in a finished effect's document.
    void finishRunningEffect();
    // Puts a captured node back and drops the running effect without its
    // follow-up (shut-down).
    void abandonRunningEffect();
    // True once the strings, the main document, the music table and the
    // scoring table have loaded: the splash sequence loads them once.
    bool areResourcesLoaded() const { return resourcesLoaded_; }

    // --- Dialogs and their effects ---
    void showDialog(kaLeaveDialog* dialog, int mode, float seconds, Completion completion = nullptr);
    void hideDialog(kaLeaveDialog* dialog, float seconds, Completion completion = nullptr);
    void startShowEffect(xuiNode* overlay, xuiFrame* frame, int mode, float seconds, Completion completion);
    void startHideEffect(xuiNode* overlay, float seconds, Completion completion);
    static bool dialogEffectStep(RenderContext& ctx, kaApplication* app, void* data, float seconds);
    void captureDialog(xuiNode* overlay);
    void restoreDialog();
    // How many dialog completions have run.
    int getCompletionsRun() const { return completionsRun_; }
    // A bound dialog by its id; null when the main document lacks it.
    kaLeaveDialog* getDialog(const std::wstring& id) const;
    // The bound dialogs in binding order.
    const std::vector<std::pair<std::wstring, kaLeaveDialog*>>& getDialogs() const { return dialogs_; }

    // --- Pages, music and pausing ---
    void switchPage(int page);
    void setPageInteractive(bool on);
    // The node shown for a page; null when it has none.
    xuiNode* getPageNode(int page) const;
    void playTheme(int theme);
    void playTrack(const std::wstring& track);
    void stopMusicTheme();
    int getMusicTheme() const { return musicTheme_; }
    void setFloatingPointsPaused(bool paused, bool freezeOnly);
    void setPageAnimationsPaused(bool paused);
    bool isPausePending() const { return pausePending_; }
    // The profile saves page switches asked for, and the flag of the last.
    int getPageProfileSaves() const { return pageProfileSaves_; }
    bool getLastPageProfileSaveFlag() const { return lastPageProfileSaveFlag_; }

    // Writes the current profile's save<n>.mse (nothing without a profile);
    // storeProgress takes the running score and clock over first. A failure
    // keeps the old file and is reported on stderr; the game goes on.
    void saveProfile(bool storeProgress);

    // --- Filled in by the parts that build them; here they do what the
    // screens and pages need of them, which is nothing yet ---
    void unloadOtherContent(int keep);
    void setupMainMenu();
    void setupMap();
    void setupEyeSpyScene();
    void stopTickingSound();
    void startSpotDiffGame();
    void startTileGame();
    void startTileRotGame();
    void startPlaceGame();
    void startSilhouetteGame();
    void startJigSawGame();
    void startWordSearchGame();
    void startWordJumbleGame();
    void startMatchOneGame();
    void startMatchTwoGame();
    void startMatchThreeGame();
    void showMissionSummary();
    void startFinalJigSawGame();
    void startFinalPuzzle();
    void startFinalSilhouettePuzzle();
    void showHowToPlaySpotDiffGame();
    void showHowToPlayTileGame();
    void showHowToPlayTileRotGame();
    void showHowToPlayPlaceGame();
    void showHowToPlayJigSaw();
    void showHowToPlayWordSearchGame();
    void showHowToPlayMatchOneGame();
    void showHowToPlayMatchTwoGame();
    void startMatchThreePage();
    void showHowToPlayFinalPuzzle(bool stageThree);
    void showHowToPlayFinalPuzzle1();

    // --- The jigsaw games (their loaders and unloaders are with the other games') ---
    kaJigSawGame* getJigSawGame() const;
    kaFinalJigSawGame* getFinalJigSawGame() const;
    const kaLevelContent& getJigSawContent() const { return jigSawContent_; }
    // What the jigsaw games call back.
    void onJigSawAllPlaced() override;
    void setJigSawCursor(const wchar_t* shape) override;
    void onJigSawFinished() override;
    void onFinalJigSawFinished() override;
    // --- Match-one and memory pairs ---
    // Their loaders (in the mini-game block below) put match-one's board in
    // the place of the page's placeholder board, and the memory level's tiles
    // and settings onto the page's own board.
    kaMatchOneGame* getMatchOneGame() const;
    kaMatchTwoGame* getMatchTwoGame() const;
    kaMatchTwoGameBoard* getMatchTwoBoard() const;
    void onBoardGameWon() override { onMiniGameWon(); }
    void setBoardGamePanelEnabled(bool enabled) override { setPdaButtonsEnabled(enabled); }
    // --- Word jumble ---
    kaWordJumbleGame* getWordJumbleGame() const;
    const kaLevelContent& getWordJumbleContent() const { return wordJumbleContent_; }
    void onWordJumbleWon() override { onMiniGameWon(); }
    // --- Hidden-object scenes ---
    // The scene's document (scene_<scene>.msl with its strings) in place of
    // the area's defaults; false, with a line on stderr, when its texts or its
    // document are missing, and the defaults stay. Nothing for an empty name.
    bool loadEyeSpyScene(const std::wstring& scene);
    bool loadEyeSpyLevel(const std::wstring& scene, const std::wstring& file);
    // The defaults back; every node of the scene goes with its document.
    void unloadEyeSpyLevel();
    void onLockFound(kaLock* lock) override;
    void onLockCollected(kaLock* lock, bool showDialogs) override;
    void showFindHiddenLocks();
    xuiDocument* getSceneDocument() const { return sceneDocument_.get(); }
    void setSceneName(const std::wstring& scene) { sceneName_ = scene; }
    // Word search.
    kaWordSearchGame* getWordSearchGame() const;
    const kaLevelContent& getWordSearchContent() const { return wordSearchContent_; }
    void onWordSearchWon() override;

    // --- Commands ---
    // A navigation button's value: the command of that exact name runs, and
    // any other value does nothing.
    void onButton(const std::wstring& value) override;
    // The instruction pages and the help pages; true when the value was theirs.
    bool onInstructionsButton(const std::wstring& value);
    bool onHelpButton(const std::wstring& value);
    // Opens, at once, the first help page of the current page.
    void showInstructions();
    // The options dialog's controls from the options, and back; missing
    // controls are skipped.
    void fillOptionsDialog(kaLeaveDialog* dialog);
    void applyOptionsDialog(kaLeaveDialog* dialog);
    // The heads-up display's hint, pause, menu, map and shuffle buttons.
    void setPdaButtonsEnabled(bool enabled) override;
    void setPdaForPage(int page, bool bonus);
    void setupPdaForMiniGame(bool hintEnabled, bool showHint, bool showMap);
    // The select-player list's arrows are only of use with five players or more.
    void updateListArrows();
    bool isNewPlayerFromList() const { return newPlayerFromList_; }
    bool isOptionsAfterNewPlayer() const { return optionsAfterNewPlayer_; }
    // The scene kind the next scene from the map starts in: 0 hidden objects,
    // 1 place the objects, 2 spot the difference.
    int getSceneKind() const { return sceneKind_; }

    // What the commands hand over. The players are built; the adventure,
    // levels, completions and scenes do nothing until they are.
    // Players.
    void createPlayer();                                       // a player from the new-player dialog
    void selectPlayer();                                       // the selected row's player becomes current
    void deletePlayer();                                       // the selected row's player and file go
    bool isPlayerNameBlank(const std::wstring& name);          // nothing but spaces
    bool isPlayerNameUnique(const std::wstring& name);         // no listed player has it
    void showNewPlayerDialog(bool fromSelectDialog) override;  // prepares and opens newPlayerDlg
    void updateSelectPlayerLabels(bool force);                 // the select-player dialog's hints
    void refreshMainMenu();                                    // the main menu's player-dependent parts
    void loadProfile(const std::wstring& fileName);            // that save file's profile, kept under that name
    // Adventure.
    void startAdventure();                                // the campaign from the profile's level
    void restartLevel();                                  // the campaign's level progress from the start
    void onGameLost();                                    // gameLostDlg has closed
    void onFinalPuzzleLost();                             // finalPuzzleLostDlg has closed
    void resumeMap();                                     // howToPlayGameDlg has closed
    void startScene(const std::wstring& scene) override;  // a map button's scene starts
    // Levels and modes.
    void loadLevels(bool fromProfile);               // the catalogue that fits the profile
    void applyLevelsToMap(bool fromProfile);         // the current level onto the map and the panel
    void pickRandomLocation();                       // a location for the bonus game
    void startUnlimited();                           // a fresh seek-and-find game
    void startUnlimitedBonus(bool fresh);            // the bonus game's catalogue and level
    void startNextBonusGameLevel();                  // the bonus game's next level
    void solveCurrentGame();                         // ends the current hidden-object part
    void unloadMatchThreeLevel();                    // the match-three level leaves its page
    void unloadFinalSilhouettePuzzle();              // the final silhouette puzzle leaves its page
    void loadFinalPuzzle(const std::wstring& file);  // the final puzzle onto its page
    // Completions.
    void onLevelComplete();   // clues, times and the level summary
    void onLevelSummaryOk();  // on to the next level's map
    void onClueFoundOk();     // the clue dialog has closed
    // Scenes.
    void countFlyingLocks();                    // locks still flying count as collected
    void hideHintDialogs();                     // the toasts close
    void setSceneItemsDisabled(bool disabled);  // the scene's item buttons
    void showRestartUnlimited(int kind);        // asks before an unlimited mode restarts

    // --- Mini-games: loading, starting and the level's end ---
    // The current level's mini-game, chosen by its file's extension.
    void startMiniGameLevel();
    // The level game of the file's extension loads the file and its screen
    // shows; false when no game takes the extension. A level file that gives
    // the game no content leads back to the map.
    // The scene names the game's pictures (the level's minigamescene).
    bool startMiniGame(const std::wstring& file, const std::wstring& scene);
    // The current level's mini-game file, its scene and its clue; empty and 0
    // while no level is current.
    std::wstring currentLevelMiniGame() const;
    std::wstring currentLevelMiniGameScene() const;
    int currentLevelClue() const;
    int currentLevelTime() const;
    int currentLevelObjects() const;
    bool hasCurrentLevel() const;
    // The catalogue's next level becomes current; false after the last.
    bool moveToNextLevel();
    const std::wstring& getMiniGameScene() const { return miniGameScene_; }
    // Each loader answers true when the level's content stands in its page.
    bool loadTileLevel(const std::wstring& file);
    bool loadTileRotLevel(const std::wstring& file);
    bool loadJigSawLevel(const std::wstring& file);
    bool loadWordSearchLevel(const std::wstring& file);
    bool loadMatchOneLevel(const std::wstring& file);
    bool loadMatchTwoLevel(const std::wstring& file);
    bool loadMatchThreeLevel(const std::wstring& file);
    bool loadPlaceLevel(const std::wstring& file);
    bool loadWordJumbleLevel(const std::wstring& file);
    bool loadSilhouetteLevel(const std::wstring& file);
    void unloadTileLevel();
    void unloadTileRotLevel();
    void unloadJigSawLevel();
    void unloadWordSearchLevel();
    void unloadMatchOneLevel();
    void unloadMatchTwoLevel();
    void unloadPlaceLevel();
    void unloadWordJumbleLevel();
    void unloadSilhouetteLevel();
    void unloadSpotDiffLevel();
    void unloadFinalJigSawLevel();
    void unloadFinalPuzzle();
    // Every game's content leaves its page (shut-down, a new main document).
    void unloadAllMiniGames();
    // What the pause button freezes and the unpause hot spot thaws.
    void setPauseTarget(xuiNode* node);
    kaMatchThreeGame* getMatchThreeGame() const;
    kaTileGame* getTileGame() const;
    kaTileRotGame* getTileRotGame() const;
    const kaLevelContent& getMatchThreeContent() const { return matchThreeContent_; }
    // The match-three game's calls.
    void showMatchThreeHelp(bool show, int panel, int x, int y) override;
    void closeMatchThreeHelp(int panel) override;
    void onMatchThreeWon() override;
    // "matchthree%02d.mtg": the bonus game's level file.
    static std::wstring bonusLevelFile(int level);
    // The level's end: the clue, the summary and the next level.
    void onMiniGameWon() override;
    void onLevelSummaryShown();
    void loadFinalSilhouettePuzzle(const std::wstring& file);
    // The place game has placed every object; as a level's closing game that wins it.
    void onPlaceGameWon();
    void onFinalJigSawWon();
    // The final puzzles: their level contents, the stage dialogs and the mission end.
    kaFinalPuzzle* getFinalPuzzle() const;
    kaFinalSilhouettePuzzle* getFinalSilhouettePuzzle() const;
    xuiDocument* getFinalPuzzleDocument() const { return finalPuzzleDocument_.get(); }
    xuiDocument* getFinalSilhouetteDocument() const { return finalSilhouetteDocument_.get(); }
    void showFinalPuzzleStage1Complete() override;
    void showFinalPuzzleStage2Complete() override;
    void showFinalPuzzleStage3Complete() override;
    void showEndMission() override;
    bool isFinalPuzzleStage3DialogOpen() override;
    // A stage's dialog opens and the profile moves on to the next stage.
    void showFinalPuzzleStageComplete(const wchar_t* dialogId, int nextStage);
    // The panel's items-left counters, after each object placed or found.
    void onObjectPlaced();
    void onObjectFound();
    // Picture games: place the objects, silhouette, spot the difference.
    kaPlaceGame* getPlaceGame() const;
    kaSilhouetteGame* getSilhouetteGame() const;
    kaSpotDiffGame* getSpotDiffGame() const;
    bool loadSpotDiffLevel(const std::wstring& file, const std::wstring& sceneName);
    // "place_" / "spot_" + the scene name + ".pog" / ".std"; nothing for an empty name.
    void loadPlaceScene(const std::wstring& scene);
    void loadSpotDiffScene(const std::wstring& scene);
    const kaLevelContent& getPlaceContent() const { return placeContent_; }
    const kaLevelContent& getSilhouetteContent() const { return silhouetteContent_; }
    const kaLevelContent& getSpotDiffContent() const { return spotDiffContent_; }
    // The how-to-play dialog's OK: the spot-the-difference game takes input.
    void enableSpotDiffGame();
    // Leaving the silhouette page: objects in flight go back into the picture.
    void bringSilhouettesHome();
    // Their starters' shared steps: a new seed and the mini-game music; the panel.
    void startPictureGameMusic();
    void setupPdaForPictureGame(int page, bool hintEnabled, bool clockPaused);
    void onPictureObjectPlaced() override;
    void onPictureObjectFound() override;
    void onPlaceGameDone() override;
    void onSpotDiffComplete() override;
    void onPictureGameDone() override;
    // The first or the second win container; null when the document has none.
    kaWinContainer* getWinContainer(int i) const;
    // The unlimited catalogue replaces the loaded one; none when it doesn't load.
    void loadUnlimitedCatalogue();
    // The player whose game this is (not owned); binds it to the nodes that show it.
    void setCurrentProfile(kaPlayerProfile* profile);
    // --- The level catalogue and the adventure flow ---
    // The loaded catalogue and its current level; null when none.
    kaLevels* getLevels() const { return levels_; }
    kaLevel* getCurrentLevel() const { return currentLevel_; }
    const std::wstring& getSceneName() const { return sceneName_; }
    void setSceneKind(int kind) { sceneKind_ = kind; }
    // Set when a campaign has been won for the first time: the next adventure
    // starts afresh without asking.
    bool isRestartConfirmed() const { return gameCompleted_; }
    void setRestartConfirmed(bool confirmed) { gameCompleted_ = confirmed; }
    // Set when a level is lost: the next map skips saving the scene's list.
    bool isSkippingListSave() const { return levelRestarted_; }
    void onBeginLevelClosed();  // startMissionDlg has closed
    // showEndMission (the final puzzle is won: endMissionDlg) is with the final puzzles' host calls.
    void showHowToPlayGame();   // the map's first-time help
    void showRestartGame();     // asks before a finished campaign starts again
    void showFinishUnlimited() override;
    // What the adventure hands on to parts still to be built; it does nothing yet.
    void computeItemsLeft();                            // the campaign's objects left to find

    // Reads music.txt into the music table.
    void loadMusicTable();
    // Writes options.mso. The full-screen flag saved is the stored display
    // mode (fullScreen, which setDisplayMode(..., true) sets) and the version
    // comment the run routine's. A failure keeps the old file, is reported on
    // stderr and gives false; the game goes on.
    bool saveOptions();
    // The save number after the highest n of the data folder's save*.mse
    // files (a name without a number counts as 0); 0 when there is none.
    int findHighestSaveNumber();

    // --- Players ---
    // players.mse: read when the main document is bound (every listed player
    // gets a row of the select-player list, the default player's profile is
    // loaded) and written after every change. Entries whose file is no plain
    // save<digits>.mse name are passed over. A failed write keeps the old
    // file, is reported on stderr and gives false; the game goes on.
    void loadPlayers();
    bool savePlayers();
    std::string writePlayers() const;
    const std::vector<std::unique_ptr<kaPlayerOnList>>& getPlayers() const { return players_; }
    // "save<n>.mse" of the save counter, which moves on.
    std::wstring nextSaveFileName();
    // The only names a save file may give for a file: save<digits>.mse.
    static bool isPlainSaveName(const std::wstring& name);
    // The current profile leaves the map and its document is deleted; no
    // profile is current after it.
    void detachProfile();

    // --- The profile file ---
    // A found object's record as the profile file keeps it: its text and
    // where it was found. The application holds them for the file until the
    // scene area keeps its own.
    struct FoundRecord {
        std::wstring caption;
        int x = 0;
        int y = 0;
    };
    // The text of the current profile's save<n>.mse (empty without a
    // profile), after the steps that bring the profile up to date.
    std::string writeProfile(bool storeProgress);
    // The found-object records of the profile document, by play index.
    void restorePickedList(bool playIndex);
    std::vector<FoundRecord>& getFoundRecords(bool playIndex) { return foundRecords_[playIndex ? 1 : 0]; }

    // --- High scores ---
    // Fills the high-score table from the data folder's highscore.mse. When
    // that file is missing, malformed or holds no row, the archive's table is
    // taken and written to the data folder.
    void loadHighScores();
    // Enters the current player's result and rewrites highscore.mse. A failed
    // write keeps the old file, is reported on stderr and gives false; the game
    // goes on.
    bool saveHighScores();
    // The text of highscore.mse for the table's rows.
    std::string writeHighScores() const;
    // Rewrites highscore.mse from the table, as saveHighScores does.
    bool writeHighScoresFile();
    kaHScoreTable* getHighScoreTable() const { return highScoreTable_; }

    // --- State read by game nodes and tests ---
    xuiDocument& getRootDocument() { return root_; }
    xuiDocument* getMainDocument() const { return mainDocument_; }
    const std::wstring& getMainDocumentName() const { return mainDocumentName_; }
    void setMainDocumentName(const std::wstring& name) { mainDocumentName_ = name; }
    xuiDocument* getSplashDocument() const { return splashDocument_.get(); }
    xuiCursor* getCursor() const { return cursor_.get(); }
    xuiImage* getMinimizeImage() const { return minimize_; }
    kaScore* getScore() const { return score_; }
    kaPda* getPda() const { return pda_; }
    kaMainMenu* getMainMenu() const { return mainMenu_; }
    kaMap* getMap() const { return map_; }
    kaEyeSpyArea* getEyeSpyArea() const { return eyeSpyArea_; }
    xuiMusicPlayer* getMusicPlayer() const { return musicPlayer_; }
    // Null while no player is chosen.
    kaPlayerProfile* getCurrentProfile() const { return profile_; }
    bool isPaused() const { return paused_; }
    // Seconds of the last frame, clamped to 0 .. 0.1.
    float getFrameTime() const { return frameTime_; }
    int getCurrentScreen() const { return currentScreen_; }
    int getPreviousScreen() const { return previousScreen_; }
    int getRequestedScreen() const { return requestedScreen_; }
    int getPage() const { return page_; }
    int getNextSaveNumber() const { return nextSaveNumber_; }
    float getTransitionDelay() const { return transitionDelay_; }
    int getDialogEffectState() const { return dialogEffectState_; }
    const DialogEffect& getDialogEffect() const { return dialogEffect_; }
    const ScreenFade& getScreenFade() const { return screenFade_; }
    const xmlStringTable& getStringTable() const { return strings_; }
    kaOptions& getOptions() { return options_; }
    const kaOptions& getOptions() const { return options_; }
    // The data folder of every save file, built on first use.
    const std::wstring& userFolder() { return options_.userFolder(); }
    const std::wstring& getCompanyName() const { return options_.getCompanyName(); }
    // Scene name -> music track, from music.txt.
    const std::map<std::wstring, std::wstring>& getMusicTable() const { return musicTable_; }
    const std::wstring& getDistributorLink() const { return distributorLink_; }
    void setDistributorLink(const std::wstring& link) { distributorLink_ = link; }
    bool isShowingVersionText() const { return showVersionText_; }
    void setShowVersionText(bool show) { showVersionText_ = show; }
    // True while a screen fade or dialog effect runs: input is dropped and the
    // cursor keeps its shape.
    bool isInputBlocked() const { return inputBlocked_; }
    void setInputBlocked(bool blocked) { inputBlocked_ = blocked; }
    void setFrameCallback(FrameCallback callback, void* data);
    void setEffectCallback(EffectCallback callback, void* data);
    bool hasEffect() const { return effectCallback_ != nullptr; }
    // The mode the screen really has, whatever the options ask for.
    bool isFullScreenOpen() const;

private:
    // The steps of bindMainDocument.
    void bindFirstOfKinds();
    void bindDialogs();
    void bindHandOvers();
    // The tile games: their host, and the panel both starters set up.
    void bindTileGames();
    void startTilePanel(bool clockPaused);
    // The same with no text, the first bar sliding down and the page's panel.
    void startBarPanel(int page, bool clockPaused);
    // Word jumble: its host.
    void bindWordJumbleGame();
    void clearBoundReferences();
    void centreSplashPicture(xuiImage* image) const;
    // The high-score file: its path (empty without a data folder), the data
    // folder's document when it has rows, and the atomic write.
    std::wstring highScoresPath();
    std::unique_ptr<xuiDocument> loadSavedHighScores(const std::wstring& path);
    // The steps of the screens.
    void crossFadeToPage(int screen, int page);
    void finishScreenFade();
    void loadResourcesOnce();
    // Mode 1 fades the screen's node in, 2 out; a screen without a node is
    // passed over: its follow-up runs at once.
    void fadeScreenNode(int screen, int mode, float seconds, bool picture);
    void onSplashFinished(int screen, bool fadedIn);
    void onPageFadedIn(int screen);
    // True when the running fade or dialog effect took its node from under root.
    bool runningEffectHoldsNodeOf(const xuiNode* root) const;
    // The shape for the node picked at the pointer; null: nothing there.
    const wchar_t* cursorShapeFor(xuiNode* picked, bool throughUse) const;
    void drawVersionText(RenderContext& ctx);
    // The adventure's steps: the panel on entering the map, and the progress
    // of a lost level given back.
    void setupMapPanel(bool unlimited);
    void forgetLevelProgress();
    // Every level document and game content, in the order shut-down frees them.
    void releaseLevels();
    // Hidden-object scenes.
    bool loadSceneStrings(const std::wstring& scene, xmlStringTable& texts);
    void bindSceneList(kaEyeSpyPlaylist* list);
    void setupEyeSpyPanel(bool unlimited);
    void openEndOfSceneDialog(const wchar_t* dialog);
    // Scenes of the current level; a scene played on its own is a level of one.
    int levelSceneCount() const;
    // The found-object records move to the scene area at its first set-up
    // after a player was loaded or made; the area keeps them from then on,
    // and the profile file takes them back from it.
    void giveRecordsToArea();
    void takeRecordsFromArea(bool playIndex);
    // A mode's records go, wherever they are kept.
    void clearFoundRecords(bool playIndex);

    // The commands: a name and what it does, in the order they are tried.
    struct Command {
        const wchar_t* name;
        void (*run)(kaApplication& app);
    };
    struct CommandTable {
        const Command* commands;
        int count;
    };
    static CommandTable playerCommands();
    static CommandTable menuCommands();
    static CommandTable gameCommands();
    static CommandTable laterCommands();
    bool runCommand(CommandTable table, const std::wstring& value);
    // Every button directly in selectPlayerDlg's overlay; a negative alpha
    // keeps the captions as they are.
    void setSelectPlayerButtons(int state, float captionAlpha);
    // newPlayerDlg's two warnings: the name is used, the name is empty.
    void setNewPlayerWarnings(bool used, bool empty);
    // The profile's immediate exit from leaveGameDlg's check box.
    void takeImmediateExitChoice();
    // The scene's message dialogs close and give the items back.
    void closeSceneMessage(const wchar_t* dialog);
    void chooseSceneKind(int kind);
    void closeHowToPlay(const wchar_t* dialog, bool enableHint);
    // The current page's first help page; null when it has none.
    kaLeaveDialog* firstHelpPage() const;
    // Closes one page and opens another, each at once when named; true.
    bool turnPage(const wchar_t* close, const wchar_t* open);
    // The players listed, the select-player list's row (-1 without the list
    // box), that row's name and the new-player dialog's typed name.
    int countPlayers() const;
    int selectedPlayerRow() const;
    std::wstring selectedPlayerName() const;
    std::wstring enteredPlayerName() const;
    // The select-player list's arrow buttons.
    void scrollPlayerList(int command);

    // Players and the profile file.
    // A save file of the data folder; null when it is missing or malformed.
    std::unique_ptr<xuiDocument> loadSaveDocument(const std::wstring& path);
    // The current profile onto the map and the heads-up display.
    void giveProfileToGame();
    void writeProfileElement(std::string& text, bool storeProgress);
    void writePickedList(std::string& text, bool playIndex);
    std::wstring dataFolderPath(const std::wstring& name);
    std::vector<std::unique_ptr<kaPlayerOnList>> players_;
    // The loaded profile document, or the new player's profile while no map
    // owns it; the profile node itself is a child of the map when there is one.
    std::unique_ptr<xuiNode> profileDocument_;
    std::vector<FoundRecord> foundRecords_[2];
    bool creatingPlayer_ = false;
    bool pdaFormatsStored_ = false;

    // Files and texts.
    std::map<std::wstring, std::wstring> musicTable_;
    std::wstring mainDocumentName_;
    std::wstring distributorLink_;
    kaOptions options_;
    int nextSaveNumber_ = 0;

    // Screens and pages.
    int currentScreen_ = 0;
    int previousScreen_ = 0;
    int requestedScreen_ = 0;
    int page_ = 0;
    int sceneKind_ = 0;
    int musicTheme_ = 0;
    xmlStringTable strings_;

    // Flags.
    bool showVersionText_ = true;
    bool paused_ = false;
    bool pausePending_ = false;
    bool inputBlocked_ = false;
    bool newPlayerFromList_ = false;
    bool optionsAfterNewPlayer_ = false;
    bool levelRestarted_ = false;
    bool gameCompleted_ = false;
    int dialogEffectState_ = 0;  // 0 idle, 1 showing, 2 shown, 3 hiding
    bool resourcesLoaded_ = false;

    // Dialogs and pages.
    // The steps both directions share; direction 1 shows, 2 hides.
    void runDialogEffect(xuiNode* overlay, int direction, float seconds, Completion completion);
    void finishDialogEffect();
    // True while the dialog effect holds this overlay in its document.
    bool isCapturedOverlay(const xuiNode* overlay) const;
    void renderDialogBackground();
    void runCompletion(Completion completion);
    void leavePage(int page, int next);
    void enterPage(int page, int previous);
    void enterMapPage(int previous);
    void storeSceneProgress();
    void requestPageProfileSave(bool unlimited);
    void setPageFrozen(bool frozen);
    // The jigsaw games: the host handed over at binding.
    void bindJigSawGames();
    void bindWordSearchGame();
    // Hooks of mini-games whose classes are still to come.
    void resetSpotDiffGame();
    void setMatchOneGamePaused(bool paused);
    void setMatchThreeGamePaused(bool paused);
    // Match-one and memory pairs.
    void bindBoardGames();
    void showBoardGamePanel(int page, int text, bool firstTime);
    void showBoardGameHelp(bool firstTime, const wchar_t* dialog);
    kaLevelContent matchOneContent_;
    std::unique_ptr<xuiDocument> matchTwoLevel_;
    // The page board's own tile back, highlight and select, which a level's
    // replace until it unloads.
    xuiTexture* matchTwoFaces_[3] = {};
    int completionsRun_ = 0;
    int pageProfileSaves_ = 0;
    bool lastPageProfileSaveFlag_ = false;
    // The music was paused with the game; resuming brings it back even where
    // the page itself never paused (the main menu, a dialog up).
    bool musicPausedWithGame_ = false;

    std::wstring sceneName_;
    // The loaded hidden-object scene: its document, its container and list
    // in the page, and the defaults they stand in for.
    std::unique_ptr<xuiDocument> sceneDocument_;
    std::unique_ptr<xuiControl> defaultObjects_;
    std::unique_ptr<xuiControl> defaultPlaylist_;
    xuiControl* sceneObjects_ = nullptr;
    kaEyeSpyPlaylist* scenePlaylist_ = nullptr;
    std::wstring sceneLocation_;
    bool areaHoldsRecords_ = false;

    // Mini-game contents loaded from level files.
    kaLevelContent matchThreeContent_;
    kaLevelContent tileContent_;
    kaLevelContent tileRotContent_;
    // Picture games.
    kaLevelContent placeContent_;
    kaLevelContent silhouetteContent_;
    kaLevelContent spotDiffContent_;
    kaLevelContent wordSearchContent_;
    // Word jumble.
    kaLevelContent wordJumbleContent_;
    std::wstring miniGameScene_;

    // Timing.
    Clock clock_;
    bool firstFrame_ = true;
    uint32_t previousTicks_ = 0;
    float transitionDelay_ = 0.0f;
    float frameTime_ = 0.0f;

    // Nodes of the main document (not owned), and the cursor, which binding
    // takes out of the tree. Game classes still to be built are held as nodes.
    xuiDocument* mainDocument_ = nullptr;  // a child of the root document
    std::unique_ptr<xuiCursor> cursor_;
    xuiImage* minimize_ = nullptr;
    xuiMusicPlayer* musicPlayer_ = nullptr;
    kaMainMenu* mainMenu_ = nullptr;
    xuiImage* distributorLogo_ = nullptr;
    kaMap* map_ = nullptr;
    kaEyeSpyArea* eyeSpyArea_ = nullptr;
    xuiNode* pauseButton_ = nullptr;
    xuiNode* unpauseHotSpot_ = nullptr;
    xuiNode* eyeSpyObjects_ = nullptr;
    kaEyeSpyPlaylist* eyeSpyPlaylist_ = nullptr;
    xuiNode* spotDiffObjects_ = nullptr;
    xuiNode* spotDiffGame_ = nullptr;
    xuiNode* tileGameObjects_ = nullptr;
    xuiNode* tileGame_ = nullptr;
    xuiNode* tileRotGameObjects_ = nullptr;
    xuiNode* tileRotGame_ = nullptr;
    xuiNode* wordSearchTiles_ = nullptr;
    xuiNode* wordSearchGame_ = nullptr;
    xuiNode* wordJumbleTiles_ = nullptr;
    xuiNode* wordJumbleGame_ = nullptr;
    xuiNode* matchOneBoard_ = nullptr;
    xuiNode* matchOneGame_ = nullptr;
    xuiNode* matchTwoBoard_ = nullptr;
    xuiNode* matchTwoGame_ = nullptr;
    kaMatchThreeGameBoard* matchThreeBoard_ = nullptr;
    xuiNode* matchThreeGame_ = nullptr;
    xuiNode* placeObjects_ = nullptr;
    xuiNode* placeGame_ = nullptr;
    xuiNode* silhouetteObjects_ = nullptr;
    xuiNode* silhouetteGame_ = nullptr;
    xuiNode* jigSawPuzzle_ = nullptr;
    xuiNode* jigSawGame_ = nullptr;
    xuiNode* finalJigSawPuzzle_ = nullptr;
    xuiNode* finalJigSawGame_ = nullptr;
    xuiNode* finalSilhouettePuzzle_ = nullptr;
    xuiNode* finalPuzzle_ = nullptr;
    // The final puzzles' level documents, while their content stands in the pages.
    std::unique_ptr<xuiDocument> finalPuzzleDocument_;
    std::unique_ptr<xuiDocument> finalSilhouetteDocument_;
    xuiNode* hintButton_ = nullptr;
    xuiNode* listBox_ = nullptr;
    xuiNode* editBox_ = nullptr;
    std::vector<std::pair<std::wstring, kaLeaveDialog*>> dialogs_;
    kaPda* pda_ = nullptr;
    kaScore* score_ = nullptr;
    xuiNode* winContainers_[2] = {};
    xuiContainer* missionSummary_ = nullptr;
    kaHScoreTable* highScoreTable_ = nullptr;
    xuiFont* versionFont_ = nullptr;
    kaPlayerProfile* profile_ = nullptr;

    // The jigsaw level's document and puzzle.
    kaLevelContent jigSawContent_;
    // The level catalogue: its document and, inside it, the catalogue.
    std::unique_ptr<xuiDocument> levelsDocument_;
    kaLevels* levels_ = nullptr;
    kaLevel* currentLevel_ = nullptr;

    // The splash document and its nodes.
    std::unique_ptr<xuiDocument> splashDocument_;
    xuiImage* distributorSplash_ = nullptr;
    xuiImage* publisherSplash_ = nullptr;
    xuiImage* velmoraSplash_ = nullptr;
    xuiImage* titleBack_ = nullptr;
    xuiContainer* title_ = nullptr;
    xuiImage* titleAnimation_ = nullptr;

    // Drawing and effects.
    xuiDocument root_;
    FrameCallback frameCallback_ = nullptr;
    void* frameData_ = nullptr;
    EffectCallback effectCallback_ = nullptr;
    void* effectData_ = nullptr;
    DialogEffect dialogEffect_;
    ScreenFade screenFade_;
    IntroTimer sceneIntro_;
};

}  // namespace lum
