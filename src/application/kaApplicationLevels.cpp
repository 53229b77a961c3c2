// The level catalogue: which catalogue fits the current profile, its current
// level, and a random location of the unlimited catalogue.
#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "base/Random.h"
#include "controls/xuiLabel.h"
#include "widgets/kaClock.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"

namespace lum {

namespace {

// Keeps the catalogue, the map and the PDA in step with the profile. loadLevels drops the old
// document, then takes one of two ways: for unlimited play it restores the sets left and fills in
// map, clock and score itself; for the campaign it loads a numbered file and leaves the rest to
// applyLevelsToMap. levels_ and currentLevel_ point into the document held by levelsDocument_, so
// they are cleared before it is reset. pickRandomLocation draws a scene name from whichever
// catalogue is loaded.
void hidePdaLabels(kaPda& pda, std::initializer_list<int> labels) {
    for (int i : labels) {
        if (xuiLabel* label = pda.getLabel(i)) label->hide();
    }
}

// Children that levelAt gives as null are skipped, so the list can be shorter than the child count
// and its positions need not match the catalogue's.
std::vector<LocationSets> locationsOf(const kaLevels& catalogue) {
    std::vector<LocationSets> locations;
    for (int i = 0; i < catalogue.getChildCount(); ++i) {
        if (const kaLevel* level = catalogue.levelAt(i)) locations.push_back({level->location, level->sets});
    }
    return locations;
}

}  // namespace

bool kaApplication::isUnlimitedLevelSet() { return levels_ != nullptr && levels_->getMode() == kaLevels::kUnlimited; }

void kaApplication::loadLevels(bool fromProfile) {
    // 1.
    if (profile_ == nullptr) return;
    // 2. The old catalogue goes with its document, and its current level with it.
    levels_ = nullptr;
    currentLevel_ = nullptr;
    levelsDocument_.reset();
    if (profile_->playingUnlimited) {
        // 3.1
        levelsDocument_ = loadDocument(L"unlimited.xui");
        levels_ = dynamic_cast<kaLevels*>(findFirstByType(kKindLevels, levelsDocument_.get()));
        if (levels_ == nullptr) return;
        // 3.2 The saved sets left replace the catalogue's.
        const int mode = profile_->unlimitedmode == 1 ? 1 : 0;
        profile_->initSetsInLocations(locationsOf(*levels_), mode);
        // With no saved text for this mode, the counts just taken from the catalogue stand.
        if (!profile_->setsInLocationsText[mode].empty())
            profile_->parseSetsInLocations(profile_->setsInLocationsText[mode], mode);
        // Summed after the parse; earlier, the total would count the catalogue's sets instead of
        // those the player has left.
        profile_->pickedobjectsunlimited = profile_->sumSetsInLocations(mode);
        // 3.3
        if (map_ != nullptr) {
            map_->resetSceneButtons();
            map_->showScenes(levels_, profile_->playingUnlimited);
            if (map_->getProfile() != nullptr) map_->applyLevelProgress(mode);
        }
        // 3.4
        if (pda_ != nullptr) {
            if (kaClock* clock = pda_->getClock()) {
                clock->setLimit(0.0f);
                clock->setElapsed(mode == 0 ? profile_->unlimitedsaftime : profile_->unlimitedbonustime);
            }
            if (score_ != nullptr) score_->setScore(profile_->getUnlimitedScore(mode));
            hidePdaLabels(*pda_, {kaPda::kTotalItemsLabel, kaPda::kItemsData});
            pda_->refreshLabel(kaPda::kAllLabels);
        }
        // This way sets no current level, so hasCurrentLevel stays false after an unlimited
        // catalogue is loaded.
        return;
    }
    // 4. A game set outside the catalogues reads as the first.
    const int set = profile_->levels >= kaLevels::kFirstGameSet && profile_->levels <= kaLevels::kLastGameSet
                        ? profile_->levels
                        : kaLevels::kFirstGameSet;
    // The set number becomes part of the name: set 2 loads levels2.xui.
    levelsDocument_ = loadDocument(L"levels" + std::to_wstring(set) + L".xui");
    if (!levelsDocument_) return;
    levels_ = dynamic_cast<kaLevels*>(findFirstByType(kKindLevels, levelsDocument_.get()));
    applyLevelsToMap(fromProfile);
}

void kaApplication::applyLevelsToMap(bool fromProfile) {
    // 1.
    if (levels_ == nullptr || profile_ == nullptr) return;
    // 2. and 3. A profile level outside the catalogue gives no current level.
    float elapsed = 0.0f;
    currentLevel_ = nullptr;
    if (fromProfile && !profile_->isfirsttimemap) {
        // The profile counts levels from 1 and the catalogue from 0, so level 3 is index 2. The
        // catalogue's own position is set as well, to agree with currentLevel_.
        levels_->setCurrentIndex(profile_->level - 1);
        currentLevel_ = levels_->levelAt(profile_->level - 1);
        elapsed = profile_->leveltime;
    } else {
        // A first visit to the map, or a load not taken from the profile, uses the level the
        // catalogue itself stands on, and elapsed stays 0.
        currentLevel_ = levels_->currentLevel();
    }
    // 4.
    if (map_ != nullptr && currentLevel_ != nullptr) {
        map_->resetSceneButtons();
        map_->showSceneGroup(currentLevel_, profile_->playingUnlimited);
    }
    // 5.
    if (pda_ == nullptr) return;
    if (score_ != nullptr) {
        score_->setScore(profile_->levelscore);
        // Without a current level the count falls back to the objects of one scene.
        score_->resetPerfect(currentLevel_ != nullptr ? currentLevel_->objects : kaLevel::kObjectsPerScene);
    }
    if (kaClock* clock = pda_->getClock()) clock->setElapsed(elapsed);
    hidePdaLabels(*pda_, {kaPda::kItemsData, kaPda::kTotalItemsLabel});
    pda_->refreshLabel(kaPda::kAllLabels);
}

void kaApplication::pickRandomLocation() {
    // An empty catalogue has nothing to pick.
    if (levels_ == nullptr || levels_->getChildCount() == 0) return;
    const int n = levels_->getChildCount();
    const float r = static_cast<float>(gameRandom()) * (1.0f / 32767.0f);
    // The modulo catches the top of the range. With 12 children a draw of 16383 gives 5.99, so
    // index 5, while 32767 gives r = 1 and 12, one past the end, which wraps to 0.
    const int index = static_cast<int>(static_cast<float>(n) * r) % n;
    // If the drawn child is not a level, sceneName_ keeps its former value.
    if (const kaLevel* level = levels_->levelAt(index)) sceneName_ = level->location;
}

}  // namespace lum
