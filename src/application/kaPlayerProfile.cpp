/*
 * Keeps a player's scores, scene item lists, unlimited set counts and picked locks, and turns the
 * last two into comma-separated text and back. The two-element arrays are reached through a bool
 * or a helper that folds unexpected numbers to 0. setSceneItems writes a scene's list and its
 * visited mark together, so the two agree for scenes stored through it. For locks, freeLockSlot
 * chooses the slot that pickLock then fills, and its answer 2 must not be passed on.
 */
#include "application/kaPlayerProfile.h"

#include <cwchar>

#include "base/Exception.h"
#include "controls/xuiLabel.h"
#include "factory/kaCommaList.h"
#include "tree/xuiContainer.h"

namespace lum {

namespace {
// Tells a scene that has no stored list from one whose list is stored but empty, which counts as
// 0.
constexpr int kSceneItemsUnknown = 10;
const std::wstring kUnlimitedPrefix = L"unlimited_";

// The decimal integer at the start of text, 0 when there is none.
int leadingInteger(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

// Every slot but 1 means slot 0, so the index stays inside the array. A slot of 2 would therefore
// land on slot 0, which is why pickLock tests for it first.
int slotIndex(int slot) { return slot == 1 ? 1 : 0; }
int unlimitedSlot(int unlimitedIndex) { return unlimitedIndex == 1 ? 1 : 0; }
}  // namespace

kaPlayerProfile::kaPlayerProfile() : xuiControl(kNodePlayerProfile) {}

bool kaPlayerProfile::isKindOf(int kind) const { return kind == kNodePlayerProfile || kind == kNodeControl; }

void kaPlayerProfile::setScore(int value) {
    score = value;
    invalidateRect(getRect(false));
}

void kaPlayerProfile::setUnlimitedScore(int unlimitedIndex, int value) {
    (unlimitedIndex == 1 ? unlimitedbonusscore : unlimitedsafscore) = value;
    invalidateRect(getRect(false));
}

int kaPlayerProfile::getUnlimitedScore(int unlimitedIndex) const {
    return unlimitedIndex == 1 ? unlimitedbonusscore : unlimitedsafscore;
}

void kaPlayerProfile::setLevelScore(int value) {
    levelscore = value;
    invalidateRect(getRect(false));
}

// The reference points into the map, so what the caller changes through it is stored. Unknown
// scenes with the same play index all share the one list under the empty name, which is created on
// first need; the unknown scene itself gets no entry.
kaPlayerProfile::SceneItems& kaPlayerProfile::getSceneItems(const std::wstring& scene, bool playIndex) {
    auto& items = sceneItems[playIndex ? 1 : 0];
    auto found = items.find(scene);
    if (found != items.end()) return found->second;
    return items[std::wstring()];
}

void kaPlayerProfile::setSceneItems(const std::wstring& scene, const SceneItems& entries, bool playIndex) {
    // Keeps the shared fallback list of getSceneItems from being replaced and the empty name from
    // counting as visited.
    if (scene.empty()) return;
    sceneItems[playIndex ? 1 : 0][scene] = entries;
    visitedScenes[playIndex ? 1 : 0][scene] = true;
}

void kaPlayerProfile::setSceneItemsFromNode(xuiContainer* node, const std::wstring& scene, bool playIndex) {
    if (scene.empty() || node == nullptr) return;
    SceneItems entries;
    for (int i = 0; i < node->getChildCount(); ++i) {
        xuiControl* child = node->getChild(i);
        // The save file's item lists hold labels only; anything else has no caption.
        if (child != nullptr && child->isKindOf(kNodeLabel))
            entries.push_back(static_cast<xuiLabel*>(child)->getCaption());
    }
    // A node without labels still stores an empty list, so the scene becomes visited and
    // countSceneItems gives 0 for it.
    setSceneItems(scene, entries, playIndex);
}

bool kaPlayerProfile::isSceneVisited(const std::wstring& scene, bool playIndex) const {
    const auto& visited = visitedScenes[playIndex ? 1 : 0];
    auto found = visited.find(scene);
    return found != visited.end() && found->second;
}

// The names come out in the map's sorted order, not in the order of the visits.
std::vector<std::wstring> kaPlayerProfile::listVisitedScenes(bool playIndex) const {
    std::vector<std::wstring> scenes;
    for (const auto& [scene, visited] : visitedScenes[playIndex ? 1 : 0])
        if (visited) scenes.push_back(scene);
    return scenes;
}

int kaPlayerProfile::countSceneItems(const std::wstring& scene, bool playIndex) const {
    if (scene.empty()) return kSceneItemsUnknown;
    const auto& items = sceneItems[playIndex ? 1 : 0];
    auto found = items.find(scene);
    if (found == items.end()) return kSceneItemsUnknown;
    return static_cast<int>(found->second.size());
}

// Overwrites the count of each listed location and leaves other keys as they are, so counts parsed
// earlier survive only for locations not in levels.
void kaPlayerProfile::initSetsInLocations(const std::vector<LocationSets>& levels, int unlimitedIndex) {
    if (unlimitedIndex != 0) return;
    for (const LocationSets& level : levels) setsInLocations[0][kUnlimitedPrefix + level.location] = level.sets;
}

// Merges into the existing counts; on a repeated location the last piece wins. The location ends
// at the first colon and the count starts after the last one: "hall:3" stores 3 under
// "unlimited_hall", and "hall:x:3" does the same. A piece without a colon serves as both, so "7"
// stores 7 under "unlimited_7".
void kaPlayerProfile::parseSetsInLocations(const std::wstring& text, int unlimitedIndex) {
    auto& sets = setsInLocations[unlimitedSlot(unlimitedIndex)];
    for (const std::wstring& piece : splitCommaList(text)) {
        const size_t first = piece.find(L':');
        const size_t last = piece.rfind(L':');
        std::wstring location = piece.substr(0, first);
        int count = leadingInteger(last == std::wstring::npos ? piece : piece.substr(last + 1));
        sets[kUnlimitedPrefix + location] = count;
    }
}

// The key must already carry the "unlimited_" prefix; a bare location finds nothing and gives 0.
int kaPlayerProfile::getSetsInLocation(int unlimitedIndex, const std::wstring& key) const {
    const auto& sets = setsInLocations[unlimitedSlot(unlimitedIndex)];
    auto found = sets.find(key);
    return found != sets.end() ? found->second : 0;
}

int kaPlayerProfile::sumSetsInLocations(int unlimitedIndex) const {
    int sum = 0;
    for (const auto& entry : setsInLocations[unlimitedSlot(unlimitedIndex)]) sum += entry.second;
    return sum;
}

std::wstring kaPlayerProfile::formatSetsInLocations() const {
    std::wstring text;
    for (const auto& [key, count] : setsInLocations[0]) {
        // Cutting at the first underscore removes just the prefix and keeps later ones:
        // "unlimited_old_hall" becomes "old_hall", to which parseSetsInLocations adds the prefix
        // again.
        const size_t underscore = key.find(L'_');
        if (!text.empty()) text += L',';
        text += underscore == std::wstring::npos ? key : key.substr(underscore + 1);
        text += L':';
        text += std::to_wstring(count);
    }
    return text;
}

void kaPlayerProfile::clearPickedLocks() {
    lockSlots[0].clear();
    lockSlots[1].clear();
}

void kaPlayerProfile::pickLock(const std::wstring& location, const xuiNode* lock, int slot) {
    if (location.empty() || lock == nullptr) return;
    // Without this stop, slotIndex would turn 2 into 0 and the lock already held there would be
    // overwritten.
    if (slot == 2) throw ArgumentException("src\\kaPlayerProfile", 790, "All lock already collected!");
    lockSlots[slotIndex(slot)][location] = lock->getName();
}

void kaPlayerProfile::unpickLock(int slot, const std::wstring& location) { lockSlots[slotIndex(slot)].erase(location); }

bool kaPlayerProfile::isLockPicked(int slot, const std::wstring& location) const {
    const auto& locks = lockSlots[slotIndex(slot)];
    auto found = locks.find(location);
    // An entry with an empty id counts as not picked, because freeLockSlot leaves such entries
    // behind.
    return found != locks.end() && !found->second.empty();
}

int kaPlayerProfile::freeLockSlot(const std::wstring& location) {
    if (location.empty()) return 2;
    // The look-up with [] inserts an empty id when the location is new, so this method can't be
    // const and formatPickedLocks may then write "hall:" with nothing after the colon.
    if (lockSlots[0][location].empty()) return 0;
    if (lockSlots[1][location].empty()) return 1;
    return 2;
}

bool kaPlayerProfile::isLockPickedHere(const std::wstring& location, const xuiNode* lock) const {
    if (lock == nullptr) return false;
    for (const auto& locks : lockSlots) {
        auto found = locks.find(location);
        if (found != locks.end() && found->second == lock->getName()) return true;
    }
    return false;
}

std::wstring kaPlayerProfile::formatPickedLocks(int slot) const {
    std::wstring text;
    for (const auto& [location, lockId] : lockSlots[slotIndex(slot)]) {
        if (!text.empty()) text += L',';
        text += location + L':' + lockId;
    }
    return text;
}

// Replaces the whole slot, unlike parseSetsInLocations, which merges. A piece such as "hall:" or
// "hall" gives an empty id, which reads as no lock, so the entries freeLockSlot leaves survive a
// round trip unchanged in meaning.
void kaPlayerProfile::parsePickedLocks(const std::wstring& text, int slot) {
    auto& locks = lockSlots[slotIndex(slot)];
    locks.clear();
    for (const std::wstring& piece : splitCommaList(text)) {
        const size_t first = piece.find(L':');
        const size_t last = piece.rfind(L':');
        std::wstring lockId = last == std::wstring::npos ? std::wstring() : piece.substr(last + 1);
        locks[piece.substr(0, first)] = lockId;
    }
}

}  // namespace lum
