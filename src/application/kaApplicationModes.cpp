// The unlimited modes: a fresh seek-and-find game, the bonus game's chain of
// match-three levels, and the end of a level's or location's search.
#include <algorithm>
#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "controls/xuiLabel.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
#include "scenes/kaEyeSpyArea.h"
#include "widgets/kaClock.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"

namespace lum {
namespace {

// Sets up unlimited play and ends a search. startUnlimited and startUnlimitedBonus both replace
// the catalogue with the unlimited one and set clock and score; the first also refills the sets
// per location and the map, the second loads a match-three level. solveCurrentGame lets the
// catalogue's mode decide where a finished search leads: to the level's mini-game, or past the
// best score back to the map. The level pointers lead into levelsDocument_, so they are cleared
// before it goes.
constexpr int kMapScreen = 7;

void hideLabel(kaPda& pda, int i) {
    if (xuiLabel* label = pda.getLabel(i)) label->hide();
}

}  // namespace

// levels_ stays null when the document doesn't load or holds no catalogue; both callers test for
// that before going on.
void kaApplication::loadUnlimitedCatalogue() {
    levels_ = nullptr;
    currentLevel_ = nullptr;
    levelsDocument_.reset();
    levelsDocument_ = loadDocument(L"unlimited.xui");
    levels_ = dynamic_cast<kaLevels*>(findFirstByType(kKindLevels, levelsDocument_.get()));
}

void kaApplication::startUnlimited() {
    if (profile_ == nullptr) return;
    levels_ = nullptr;
    currentLevel_ = nullptr;
    levelsDocument_.reset();
    // The old catalogue is gone by now, so a call with unlimited play off leaves none loaded.
    if (!profile_->playingUnlimited) return;
    loadUnlimitedCatalogue();
    if (levels_ == nullptr) return;
    // Any value but 1 counts as mode 0, which keeps the mode to the two cases handled below.
    const int mode = profile_->unlimitedmode == 1 ? 1 : 0;
    if (eyeSpyArea_ != nullptr) {
        eyeSpyArea_->clearListSlots();
        eyeSpyArea_->clearPickedRecords(true);
    }
    profile_->setUnlimitedScore(mode, 0);
    // Slot 1 belongs to unlimited play; onMiniGameWon clears slot 0 for the campaign.
    profile_->visitedScenes[1].clear();
    std::vector<LocationSets> locations;
    for (int i = 0; i < levels_->getChildCount(); ++i) {
        if (const kaLevel* level = levels_->levelAt(i)) locations.push_back({level->location, level->sets});
    }
    // Unlike loadLevels, this doesn't parse the saved text afterwards, so a new game begins with
    // the catalogue's full counts. The sum below needs them in place.
    profile_->initSetsInLocations(locations, mode);
    profile_->pickedobjectsunlimited = profile_->sumSetsInLocations(mode);
    if (map_ != nullptr) {
        map_->showScenes(levels_, profile_->playingUnlimited);
        if (map_->getProfile() != nullptr) map_->applyLevelProgress(mode);
    }
    if (pda_ != nullptr) {
        if (kaClock* clock = pda_->getClock()) clock->setElapsed(0.0f);
        if (score_ != nullptr) score_->setScore(0);
        hideLabel(*pda_, kaPda::kItemsData);
        hideLabel(*pda_, kaPda::kTotalItemsLabel);
        pda_->refreshLabel(kaPda::kAllLabels);
    }
}

// fresh resets clock and score only. bonusgamelevel is used as it stands, so a caller that wants
// the chain from its beginning must set it first.
void kaApplication::startUnlimitedBonus(bool fresh) {
    levels_ = nullptr;
    currentLevel_ = nullptr;
    levelsDocument_.reset();
    if (profile_ == nullptr) return;
    loadUnlimitedCatalogue();
    if (levels_ == nullptr) return;
    // The game knows how many bonus levels the content has.
    if (kaMatchThreeGame* game = getMatchThreeGame(); game != nullptr && game->getBonusLevelCount() > 0)
        profile_->maxbonusgamelevel = game->getBonusLevelCount();
    loadMatchThreeLevel(bonusLevelFile(profile_->bonusgamelevel));
    if (pda_ == nullptr) return;
    const int mode = profile_->unlimitedmode == 1 ? 1 : 0;
    if (kaClock* clock = pda_->getClock()) {
        clock->setLimit(0.0f);
        // A continued game takes up the time saved for its mode; the score below follows the same
        // rule.
        clock->setElapsed(fresh ? 0.0f : (mode == 0 ? profile_->unlimitedsaftime : profile_->unlimitedbonustime));
    }
    if (score_ != nullptr) score_->setScore(fresh ? 0 : profile_->getUnlimitedScore(mode));
    pda_->refreshLabel(kaPda::kAllLabels);
}

void kaApplication::solveCurrentGame() {
    if (pda_ != nullptr) pda_->slideBarDown(0, 0.0f);
    // In seek-and-find startMiniGameLevel sets the flag again at once; on the way back to the map
    // it stays false.
    if (profile_ != nullptr) profile_->isminigame = false;
    if (score_ == nullptr || profile_ == nullptr || levels_ == nullptr) return;
    if (levels_->getMode() == kaLevels::kSeekFind) {
        // The score is handed to the profile before the mini-game starts, since onMiniGameWon
        // later subtracts the level's part from the running total.
        profile_->setLevelScore(score_->getScore());
        startMiniGameLevel();
        return;
    }
    profile_->unlimitedsafscore = score_->getScore();
    const int mode = profile_->unlimitedmode == 1 ? 1 : 0;
    int& best = mode == 0 ? profile_->bestunlimitedsafscore : profile_->bestunlimitedbonusscore;
    // A best of 900 becomes 1200 after a score of 1200 and stays 900 after one of 700.
    best = std::max(best, profile_->getUnlimitedScore(mode));
    profile_->invalidateRect(profile_->getRect(false));
    changeScreen(kMapScreen);
}

}  // namespace lum
