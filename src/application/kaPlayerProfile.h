#pragma once
// One player's game state: who the player is, how far the campaign has come,
// scores, times and counters, hidden locks, visited scenes with their item
// lists, the unlimited modes' progress and the one-time help flags. The map,
// the heads-up display, the scene area and the win containers read and change
// its fields directly, so they are public. It draws nothing.
//
// Two indexes: the play index (0 campaign, 1 an unlimited mode is played) and
// the unlimited index (0 seek-and-find, 1 bonus game).
#include <map>
#include <string>
#include <vector>

#include "controls/xuiControl.h"

namespace lum {

class xuiContainer;

constexpr int kNodePlayerProfile = 180;

// One level of the unlimited catalogue: its location and its item sets.
struct LocationSets {
    std::wstring location;
    int sets = 0;
};

class kaPlayerProfile : public xuiControl {
public:
    using SceneItems = std::vector<std::wstring>;

    kaPlayerProfile();
    kaPlayerProfile(const kaPlayerProfile&) = delete;
    kaPlayerProfile& operator=(const kaPlayerProfile&) = delete;

    bool isKindOf(int kind) const override;

    // Each invalidates the node's rect.
    void setScore(int value);
    void setUnlimitedScore(int unlimitedIndex, int value);
    void setLevelScore(int value);
    int getUnlimitedScore(int unlimitedIndex) const;

    // An unknown scene gives the list stored under the empty name.
    SceneItems& getSceneItems(const std::wstring& scene, bool playIndex);
    // Nothing for an empty name; otherwise replaces the entries and marks the scene visited.
    void setSceneItems(const std::wstring& scene, const SceneItems& entries, bool playIndex);
    // The captions of the node's label children, in child order.
    void setSceneItemsFromNode(xuiContainer* node, const std::wstring& scene, bool playIndex);
    bool isSceneVisited(const std::wstring& scene, bool playIndex) const;
    std::vector<std::wstring> listVisitedScenes(bool playIndex) const;
    // 10 for an empty name or a scene with no entry.
    int countSceneItems(const std::wstring& scene, bool playIndex) const;

    // Only for unlimited index 0: "unlimited_" + location -> sets, per level.
    void initSetsInLocations(const std::vector<LocationSets>& levels, int unlimitedIndex);
    void parseSetsInLocations(const std::wstring& text, int unlimitedIndex);
    int getSetsInLocation(int unlimitedIndex, const std::wstring& key) const;
    int sumSetsInLocations(int unlimitedIndex) const;
    // The text form of index 0: "location:count" joined with ",".
    std::wstring formatSetsInLocations() const;

    void clearPickedLocks();
    // Stores the lock's node id for the location; slot 2 raises ArgumentException.
    void pickLock(const std::wstring& location, const xuiNode* lock, int slot);
    void unpickLock(int slot, const std::wstring& location);
    bool isLockPicked(int slot, const std::wstring& location) const;
    // 0 or 1: the first slot without a lock id for the location (the look-up
    // leaves an empty entry in each slot it examines); 2 when both are taken
    // or the location is empty.
    int freeLockSlot(const std::wstring& location);
    bool isLockPickedHere(const std::wstring& location, const xuiNode* lock) const;
    std::wstring formatPickedLocks(int slot) const;
    void parsePickedLocks(const std::wstring& text, int slot);

    int gender = 0;
    int unlimitedmode = 0;
    std::wstring username;
    std::wstring filename;
    std::wstring sceneCaption;
    float time = 0;
    float leveltime = 0;
    float unlimitedsaftime = 0;
    float unlimitedbonustime = 0;
    int clues = 0;
    int besttotalscore = 0;
    int bestunlimitedsafscore = 0;
    int bestunlimitedbonusscore = 0;
    int level = 1;
    int levels = 1;
    int maxbonusgamelevel = 6;
    int bonusgamelevel = 1;
    int gamesplayed = 0;
    int score = 0;
    int unlimitedsafscore = 0;
    int unlimitedbonusscore = 0;
    int levelscore = 0;
    int minigamescore = 0;
    int objects = 0;
    int pickedobjectslevels = 0;
    int pickedobjectsunlimited = 0;
    int perfectsearch = 0;
    int lockhint = 0;
    int levellocks = 0;
    int locks = 0;
    int totalLocks = 50;
    bool isgamerestarted = false;
    bool isunlimitedsafrestarted = false;
    bool isunlimitedbonusrestarted = false;
    bool isunlimitedsaffinish = false;
    bool isunlimitedbonusfinish = false;
    bool isfirsttimemap = true;
    bool isnewlevel = true;
    bool playingUnlimited = false;
    bool isunlimitedsafunlocked = false;
    bool isunlimitedbonusunlocked = false;
    bool isfinalpuzzle = false;
    bool isminigame = false;
    bool isfirsttimerestartgame = false;
    bool isfirsttimeeyespy = true;
    bool isfirsttimetilegame = true;
    bool isfirsttimetilerotgame = true;
    bool isfirsttimewordsearchgame = true;
    bool firstTimeWordJumble = true;
    bool isfirsttimematchonegame = true;
    bool isfirsttimematchtwogame = true;
    bool isfirsttimematchthreegame = true;
    bool isfirsttimejigsaw = true;
    bool isfirsttimestdgame = true;
    bool isfirsttimeplacegame = true;
    bool isfirsttimefoundlock = true;
    bool isfirsttimehintsak = true;
    bool isfirsttimehintunlimited = true;
    bool islocksallfound = false;
    bool isshownmissedpenalty = false;
    bool isimmediateexit = false;
    int finalpuzzle = 0;
    // The last level's time bonus, read by the level summary (not saved).
    int leveltimebonus = 0;
    // Slot 0 and 1: location -> id of the lock collected there.
    std::map<std::wstring, std::wstring> lockSlots[2];
    // By play index: scene -> its saved item-list entries.
    std::map<std::wstring, SceneItems> sceneItems[2];
    // By play index: the scenes visited.
    std::map<std::wstring, bool> visitedScenes[2];
    // By unlimited index: "unlimited_" + location -> item sets left there.
    std::map<std::wstring, int> setsInLocations[2];
    // By unlimited index: the saved text form, kept until the catalogue loads.
    std::wstring setsInLocationsText[2];
};

}  // namespace lum
