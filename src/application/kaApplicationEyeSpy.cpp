// The hidden-object scene from the application's side: its document loaded
// into the scene area in place of the defaults and unloaded again, the set-up
// when its page starts, and the answers to the area's reports (finds, cleared
// lines, completion, locks found and collected).
#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "Text.h"
#include "application/kaApplication.h"
#include "application/kaLevel.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "application/kaShown.h"
#include "base/Exception.h"
#include "controls/xuiButton.h"
#include "factory/kaXMLExtension.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "scenes/kaLock.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"
#include "widgets/kaSceneButton.h"
#include "xml/xmlStringParser.h"
#include "xml/xuiXMLParser.h"

namespace lum {

namespace {

constexpr int kLinesPerScene = 10;
// One above kLockHintDialogAt, so a counter that has gone past 5 rests at 6 and no longer matches;
// with a ceiling of 5 the hint's test would hold again on each later line.
constexpr int kMaxLockHint = 6;
constexpr int kLockHintDialogAt = 5;
constexpr int kBonusGameLocks = 25;
constexpr float kCompletionDelay = 0.8f;
constexpr float kDialogSeconds = 0.2f;
constexpr int kEndDialogMode = 2;

// Collects the locks into a list before the caller touches them. A null root gives an empty list,
// so callers loop over the result without a test.
std::vector<kaLock*> locksUnder(xuiNode* root) {
    std::vector<kaLock*> locks;
    if (root == nullptr) return locks;
    for (xuiNode* node : xuiNodeSearchTraversal().findAll(root, kKindLock)) {
        if (auto* lock = dynamic_cast<kaLock*>(node)) locks.push_back(lock);
    }
    return locks;
}

// Puts replacement where current is, handing current back; current itself
// when its parent is no container.
std::unique_ptr<xuiControl> swapInPlace(xuiControl* current, std::unique_ptr<xuiControl> replacement) {
    // A null current is treated like one without a container parent: the tree stays as it was and
    // the caller gets replacement back, still owned.
    auto* parent = current != nullptr ? dynamic_cast<xuiContainer*>(current->getParent()) : nullptr;
    if (parent == nullptr) return replacement;
    return parent->replaceChild(current, std::move(replacement));
}

}  // namespace

// ---- Loading and unloading ----

bool kaApplication::loadEyeSpyScene(const std::wstring& scene) {
    // Has to come first, as loadEyeSpyLevel does not unload by itself: a second load on top of the
    // first would assign over defaultObjects_ and destroy the controls eyeSpyObjects_ still points
    // at. An empty name asks for the defaults, so the unload alone is a success. A scene "attic"
    // would read scene_attic.msl.
    unloadEyeSpyLevel();
    if (scene.empty()) return true;
    return loadEyeSpyLevel(scene, L"scene_" + scene + L".msl");
}

bool kaApplication::loadEyeSpyLevel(const std::wstring& scene, const std::wstring& file) {
    if (eyeSpyArea_ == nullptr || eyeSpyObjects_ == nullptr || eyeSpyPlaylist_ == nullptr) return false;
    // 1. The scene's own texts.
    xmlStringTable texts;
    // The texts are read before the scene file because the parser is given the finished table.
    // Failing here leaves the defaults in place, since nothing has been swapped yet. An empty
    // scene name skips the step and parses with an empty table.
    if (!scene.empty() && !loadSceneStrings(scene, texts)) {
        const std::string name = platform::toUtf8(scene);
        std::fprintf(stderr, "scene %s: section scene_%s of scene_%s.xml is missing or malformed; back to the map\n",
                     name.c_str(), name.c_str(), name.c_str());
        return false;
    }
    // 2.
    xuiXMLParser parser;
    registerGameVocabulary(parser);
    parser.setStringTable(&texts);
    // A failed read only empties sceneDocument_ and goes on to the test below, so one message and
    // one way out serve both an unreadable file and a file without the two nodes. Exceptions of
    // another type pass through to the caller.
    try {
        sceneDocument_ = parser.load(file);
    } catch (const IOException&) {
        sceneDocument_.reset();
    }
    auto* objects = dynamic_cast<xuiControl*>(findFirstByType(kKindEyeSpyObjects, sceneDocument_.get()));
    auto* list = dynamic_cast<kaEyeSpyPlaylist*>(findFirstByType(kKindItemList, sceneDocument_.get()));
    if (objects == nullptr || list == nullptr) {
        std::fprintf(stderr, "scene %s: missing, malformed or without objects and item list; back to the map\n",
                     platform::toUtf8(file).c_str());
        // unloadEyeSpyLevel takes a non-null sceneDocument_ to mean that the defaults are swapped
        // out, so it must not survive a load that stops before the swap.
        sceneDocument_.reset();
        return false;
    }
    // 3. The scene's container and list in place of the defaults.
    defaultObjects_ = swapInPlace(dynamic_cast<xuiControl*>(eyeSpyObjects_), takeFromParent(objects));
    defaultPlaylist_ = swapInPlace(eyeSpyPlaylist_, takeFromParent(static_cast<xuiControl*>(list)));
    // Plain pointers, without ownership: they mark the places in the page where unloading has to
    // put the defaults back.
    sceneObjects_ = objects;
    scenePlaylist_ = list;
    // 4.
    for (kaLock* lock : locksUnder(objects)) {
        lock->setHost(this);
        lock->setArea(eyeSpyArea_);
        // A lock already picked in this scene must not be found twice, and unlimited play offers
        // none, so these locks are neither updated, drawn nor given events. Without a profile the
        // locks stay as the file has them.
        if (profile_ != nullptr && (profile_->playingUnlimited || profile_->isLockPickedHere(scene, lock)))
            lock->setFlagBits(kNodeUpdate | kNodeRender | kNodeEvents, false);
    }
    // 5-6.
    bindSceneList(list);
    eyeSpyArea_->setSceneName(scene, profile_ != nullptr && profile_->playingUnlimited);
    // The bare location, whereas the area's name may carry the unlimited prefix. The lock slots in
    // the profile are looked up by this one, the lines by the area's.
    sceneLocation_ = scene;
    // 7.
    root_.invalidateAll();
    return true;
}

// Reads into a table of its own and moves it to texts at the very end, so the caller's table is
// unchanged whenever the answer is false. For "attic" the section is scene_attic in
// scene_attic.xml.
bool kaApplication::loadSceneStrings(const std::wstring& scene, xmlStringTable& texts) {
    xmlStringTable read;
    xmlStringParser parser(read);
    try {
        if (!parser.load(L"scene_" + scene, L"scene_" + scene + L".xml")) return false;
    } catch (const IOException&) {
        return false;
    }
    // A file without the section gives no text at all.
    if (read.empty()) return false;
    texts = std::move(read);
    return true;
}

// Links area and list in both directions before the animations are bound. A null list just
// detaches the area from its old one.
void kaApplication::bindSceneList(kaEyeSpyPlaylist* list) {
    eyeSpyArea_->setList(list);
    if (list != nullptr) {
        list->setArea(eyeSpyArea_);
        eyeSpyArea_->bindAnimations();
    }
}

void kaApplication::unloadEyeSpyLevel() {
    // Without a scene document the defaults are already in place, so calling this twice, or before
    // the first load, does nothing.
    if (eyeSpyArea_ == nullptr || !sceneDocument_) return;
    // Locks picked but still on their way to the panel would vanish uncounted with the scene. This
    // has to run before the loop, because it searches below the area and the loop sends the area's
    // guests home.
    if (profile_ != nullptr) countFlyingLocks();
    // 2. Pieces and locks still on top of the area go home first, so nothing
    // of the scene stays in the main document.
    for (int i = eyeSpyArea_->getChildCount() - 1; i >= 0; --i) {
        xuiControl* child = eyeSpyArea_->getChild(i);
        if (auto* piece = dynamic_cast<kaEyeSpyImage*>(child)) {
            piece->restoreParent();
        } else if (auto* key = dynamic_cast<kaKey*>(child)) {
            key->restoreParent();
        }
    }
    // 3-5. The defaults take their places back and the area its list; then
    // the scene's nodes go, before the document whose pictures they draw.
    eyeSpyArea_->setList(eyeSpyPlaylist_);
    if (eyeSpyPlaylist_ != nullptr) eyeSpyPlaylist_->setArea(eyeSpyArea_);
    // The control handed back is the scene's own, and as nobody keeps the result it is destroyed
    // at the end of the statement. That is why both swaps stand before sceneDocument_.reset().
    if (defaultObjects_ != nullptr) swapInPlace(sceneObjects_, std::move(defaultObjects_));
    if (defaultPlaylist_ != nullptr) swapInPlace(scenePlaylist_, std::move(defaultPlaylist_));
    defaultObjects_.reset();
    defaultPlaylist_.reset();
    sceneObjects_ = nullptr;
    scenePlaylist_ = nullptr;
    sceneDocument_.reset();
    sceneLocation_.clear();
    // Bound last, when the default controls are back in the tree and nothing of the scene is left
    // to bind to.
    eyeSpyArea_->bindAnimations();
    // 6.
    root_.invalidateAll();
}

// ---- Set-up ----

void kaApplication::setupEyeSpyScene() {
    // Expects the scene to be loaded already: the name and the list used below are those the load
    // left in the area.
    if (eyeSpyArea_ == nullptr || profile_ == nullptr) return;
    kaEyeSpyArea& area = *eyeSpyArea_;
    const bool unlimited = profile_->playingUnlimited;
    // The area's name: "unlimited_" + the location in unlimited play, as saved.
    const std::wstring scene = area.getSceneName();
    // 1-2.
    area.setProfile(profile_);
    area.reset();
    area.setMode(kaEyeSpyArea::kModeWaitingForPanel);
    area.setPda(pda_);
    // The records must be in the area before applyPickedRecords can use them. After the first time
    // this call does nothing.
    giveRecordsToArea();
    area.applyPickedRecords(unlimited);
    // 3. A later visit brings its lines back; a first one fills them.
    kaEyeSpyPlaylist* list = area.getList();
    if (profile_->isSceneVisited(scene, unlimited)) {
        const kaPlayerProfile::SceneItems entries = profile_->getSceneItems(scene, unlimited);
        // With no stored entries the list keeps the state it has instead of being restored to
        // nothing.
        if (!entries.empty() && list != nullptr) list->restoreState(entries, unlimited);
    } else {
        // The slots are filled first and the resulting lines are stored in the profile at once,
        // because the counts further down are asked of the profile, not of the list.
        if (list != nullptr) list->fillSlots();
        area.resetPieces();
        std::vector<std::wstring> entries;
        area.getListState(entries);
        profile_->setSceneItems(scene, entries, unlimited);
    }
    // 4-6. A scene played on its own, with no level, still counts its lines.
    transitionDelay_ = 0.0f;
    if (unlimited) {
        profile_->objects = profile_->getSetsInLocation(profile_->unlimitedmode, scene);
        if (currentLevel_ != nullptr && map_ != nullptr) {
            // sceneCaption keeps its old value when there is no level, no map or no button for the
            // location. Otherwise it is the button's caption in capitals, "Hall" giving "HALL".
            if (kaSceneButton* button = map_->findSceneButton(currentLevel_->location)) {
                std::wstring caption = button->getCaption();
                for (wchar_t& c : caption) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
                profile_->sceneCaption = caption;
            }
        }
    } else {
        profile_->objects = profile_->countSceneItems(scene, false);
    }
    // A scene entered with nothing left to find would get no further find to end it, so completion
    // is raised here.
    if (profile_->countSceneItems(scene, unlimited) == 0) {
        area.raiseSceneComplete();
        if (unlimited) area.clearListSlots();
    }
    setupEyeSpyPanel(unlimited);
}

void kaApplication::setupEyeSpyPanel(bool unlimited) {
    if (pda_ == nullptr) return;
    kaPda& pda = *pda_;
    if (pda.getProfile() == nullptr) pda.setProfile(profile_);
    if (pda.getClock() != nullptr) pda.setRelaxedMode(pda.isRelaxed());
    const bool firstTime = profile_->isfirsttimeeyespy;
    // On the first visit the clock stands still and the hint and map buttons are visible but
    // disabled. On later visits the clock is left as it is, not started.
    if (firstTime) pda.setClockPaused(true);
    if (score_ != nullptr) {
        score_->resetSpeedBonuses();
        score_->setPerfectCount(profile_->perfectsearch);
    }
    for (int button : {kaPda::kHintButton, kaPda::kMapButton}) {
        setShown(pda.getButton(button), true);
        pda.setButtonEnabled(button, !firstTime);
    }
    for (int slot = 0; slot < kaPda::kLockIcons; ++slot) {
        // Icons are only switched on in this loop; one whose slot is free keeps the state it had.
        // Unlimited play shows the whole row.
        if (unlimited || profile_->isLockPicked(slot, sceneLocation_)) pda.setLockIconVisible(true, slot, false);
    }
    pda.showText(16);
    setShown(pda.getLabel(kaPda::kFinalPuzzleLabel), false);
    setShown(pda.getLabel(kaPda::kBonusGameLabel), false);
    setShown(pda.getLabel(kaPda::kLevelLabel), !unlimited);
    setShown(pda.getLabel(kaPda::kUnlimitedLevelLabel), unlimited);
    pda.showCounters(true, unlimited);
    pda.setTotalItemsVisible(unlimited);
    setShown(pda.getLabel(kaPda::kTotalItemsLabel), false);
    setShown(pda.getLabel(kaPda::kTotalItemsData), false);
    pda.refreshLabel(kaPda::kAllLabels);
}

void kaApplication::giveRecordsToArea() {
    // The area gets the records once. Giving them again would clear its lists and lose the finds
    // added there since.
    if (eyeSpyArea_ == nullptr || areaHoldsRecords_) return;
    for (bool playIndex : {false, true}) {
        eyeSpyArea_->clearPickedRecords(playIndex);
        std::vector<xuiLabel>& records = eyeSpyArea_->getPickedRecords(playIndex);
        for (const FoundRecord& found : getFoundRecords(playIndex)) {
            xuiLabel record;
            record.assignCaption(found.caption);
            record.setRect(found.x, found.y, kaEyeSpyArea::kRecordWidth, kaEyeSpyArea::kRecordHeight, false);
            records.push_back(std::move(record));
        }
    }
    areaHoldsRecords_ = true;
}

void kaApplication::takeRecordsFromArea(bool playIndex) {
    // If the area was never given the records, its lists say nothing about them, and copying would
    // wipe the application's own. Only caption and position come back, as width and height are the
    // area's constants.
    if (eyeSpyArea_ == nullptr || !areaHoldsRecords_) return;
    std::vector<FoundRecord>& records = getFoundRecords(playIndex);
    records.clear();
    for (xuiLabel& record : eyeSpyArea_->getPickedRecords(playIndex)) {
        const Rect r = record.getRect(false);
        records.push_back({record.getCaption(), r.x, r.y});
    }
}

// Both copies go together: if the area kept its list, the next takeRecordsFromArea would bring the
// cleared records back.
void kaApplication::clearFoundRecords(bool playIndex) {
    getFoundRecords(playIndex).clear();
    if (eyeSpyArea_ != nullptr) eyeSpyArea_->clearPickedRecords(playIndex);
}

// ---- The area's reports ----

void kaApplication::onEyeSpySetFound(kaEyeSpySet* set) {
    if (profile_ == nullptr || eyeSpyArea_ == nullptr || set == nullptr) return;
    if (isUnlimitedLevelSet() && set->areAllPiecesFound()) {
        int& left = profile_->setsInLocations[profile_->unlimitedmode == 0 ? 0 : 1][eyeSpyArea_->getSceneName()];
        --left;
    }
    // The last find closes the area and the panel's buttons to input right away. In level play the
    // locks still flying are counted here as well; unloading finds them hidden and does not count
    // them again.
    if (!eyeSpyArea_->areAllSetsComplete()) return;
    eyeSpyArea_->setFlagBits(kNodeEvents, false);
    setPdaButtonsEnabled(false);
    if (!isUnlimitedLevelSet()) countFlyingLocks();
}

void kaApplication::onEyeSpySetCleared(kaEyeSpySet* set) {
    if (set == nullptr || profile_ == nullptr || eyeSpyArea_ == nullptr) return;
    kaPlayerProfile& p = *profile_;
    if (isUnlimitedLevelSet()) {
        kaEyeSpyPlaylist* list = eyeSpyArea_->getList();
        // The pool is asked only while it has a set left, since next is used without a null test.
        // It is marked taken as soon as it is assigned, so that it belongs to one line.
        if (list != nullptr && list->countAvailableSets() >= 1) {
            kaEyeSpySet* next = list->findNextPoolSet();
            set->setNextSet(next);
            next->setTaken(true);
        }
        p.objects = std::max(p.objects - 1, 0);
        p.pickedobjectsunlimited = std::max(p.pickedobjectsunlimited - 1, 0);
        if (pda_ != nullptr && pda_->getProfile() == profile_) {
            pda_->refreshLabel(kaPda::kItemsData);
            pda_->refreshLabel(kaPda::kTotalItemsData);
        }
        return;
    }
    ++p.pickedobjectslevels;
    p.objects = std::max(p.objects - 1, 0);
    if (pda_ != nullptr && pda_->getProfile() == profile_) pda_->refreshLabel(kaPda::kItemsData);
    // Counted before the test: starting from 0, the fifth cleared line makes it 5 and shows the
    // hint, if the player is still in the first level and has no lock. The sixth line makes it 6,
    // where it stays.
    if (p.lockhint < kMaxLockHint) ++p.lockhint;
    if (p.lockhint == kLockHintDialogAt && p.locks == 0 && p.levels == 1 && p.level == 1) showFindHiddenLocks();
}

void kaApplication::onEyeSpySceneComplete() {
    if (profile_ == nullptr || eyeSpyArea_ == nullptr) return;
    kaLeaveDialog* complete = getDialog(L"iSpyCompleteDlg");
    // A repeated report while the level's final dialog is open must not put another one over it.
    if (complete != nullptr && complete->isOpen()) return;
    kaPlayerProfile& p = *profile_;
    if (p.playingUnlimited && p.pickedobjectsunlimited == 0) p.isunlimitedsaffinish = true;
    transitionDelay_ = kCompletionDelay;
    if (p.playingUnlimited) {
        openEndOfSceneDialog(L"allObjectsPickedUnlimitedDlg");
        return;
    }
    // The profile's count can stay above zero although the area has run out of lines. The area
    // then decides: while it holds a complete or remaining set the report is ignored, otherwise
    // the scene ends without ending the level.
    if (p.objects != 0) {
        if (eyeSpyArea_->hasCompleteSet() || eyeSpyArea_->countRemainingSets() != 0) return;
        openEndOfSceneDialog(L"allObjectsPickedDlg");
        return;
    }
    // Reaching the level's count, or passing it after a miscount, ends it.
    const int lines = kLinesPerScene * levelSceneCount();
    // A level of three scenes needs 30 cleared lines: at 20 the dialog for a finished scene opens,
    // at 30 the one for the finished level.
    openEndOfSceneDialog(p.pickedobjectslevels >= lines ? L"iSpyCompleteDlg" : L"allObjectsPickedDlg");
}

void kaApplication::openEndOfSceneDialog(const wchar_t* dialog) {
    hideHintDialogs();
    setPageInteractive(false);
    showDialog(getDialog(dialog), kEndDialogMode, kDialogSeconds);
}

// ---- Locks ----

void kaApplication::onLockFound(kaLock* lock) {
    if (lock == nullptr || profile_ == nullptr || pda_ == nullptr || eyeSpyArea_ == nullptr) return;
    const int slot = profile_->freeLockSlot(sceneLocation_);
    if (slot == kaLock::kNoSlot) {
        // No icon to fly to: it fades out where it was found.
        lock->setSlot(kaLock::kNoSlot);
        lock->setTargetRect(lock->getRect(true));
        return;
    }
    lock->setSlot(slot);
    // The profile records the lock when it is found, but the lock counts rise only in
    // onLockCollected, when it arrives. countFlyingLocks closes that gap when the scene ends
    // first.
    profile_->pickLock(sceneLocation_, lock, slot);
    if (xuiImage* icon = pda_->getLockIcon(slot)) lock->setTargetRect(icon->getRect(true));
}

void kaApplication::onLockCollected(kaLock* lock, bool showDialogs) {
    if (lock == nullptr || profile_ == nullptr || pda_ == nullptr || eyeSpyArea_ == nullptr) return;
    kaPlayerProfile& p = *profile_;
    // Both counts have a ceiling: two locks for each scene of the level, so 6 for three scenes,
    // and totalLocks for the whole game.
    p.levellocks = std::min(p.levellocks + 1, 2 * levelSceneCount());
    p.locks = std::min(p.locks + 1, p.totalLocks);
    if (showDialogs) {
        if (pda_->getProfile() == profile_) pda_->refreshLabel(kaPda::kLocksPickedData);
        if (lock->getSlot() != kaLock::kNoSlot) pda_->setLockIconVisible(true, lock->getSlot(), true);
    }
    // The flag makes this a single award, even if the count is at 25 again later. The score is
    // added whether or not dialogs are wanted.
    if (p.locks == kBonusGameLocks && !p.isunlimitedbonusunlocked) {
        p.isunlimitedbonusunlocked = true;
        if (score_ != nullptr) score_->setScore(score_->getScore() + score_->getConstant(ScoreConstant::UnlockedBonus));
        if (showDialogs) showDialog(getDialog(L"unlockedBonusGameDlg"), kEndDialogMode, kDialogSeconds);
    }
    if (p.locks == p.totalLocks && !p.isunlimitedsafunlocked) {
        // Set here too, so that a game with fewer than 25 locks in all still unlocks the bonus
        // game.
        p.isunlimitedbonusunlocked = true;
        p.isunlimitedsafunlocked = true;
        if (score_ != nullptr)
            score_->setScore(score_->getScore() + score_->getConstant(ScoreConstant::UnlockedUnlimited));
        if (showDialogs) showDialog(getDialog(L"allLocksFoundDlg"), kEndDialogMode, kDialogSeconds);
    }
}

void kaApplication::countFlyingLocks() {
    if (pda_ == nullptr || eyeSpyArea_ == nullptr) return;
    for (kaLock* lock : locksUnder(eyeSpyArea_)) {
        // Picked and still visible means on its way to the panel. Hiding the lock at the end of
        // the loop takes it out of this test, so a second call does not count it twice.
        if (!lock->isPicked() || !lock->hasFlags(kNodeShownBits)) continue;
        onLockCollected(lock, false);
        if (pda_->getProfile() == profile_) pda_->refreshLabel(kaPda::kLocksPickedData);
        if (lock->getSlot() != kaLock::kNoSlot) pda_->setLockIconVisible(true, lock->getSlot(), false);
        lock->hide();
    }
}

int kaApplication::levelSceneCount() const {
    // A scene played without a level counts as one, which keeps the limits built on this above
    // zero: 10 lines and 2 locks.
    return currentLevel_ != nullptr ? static_cast<int>(currentLevel_->getScenes().size()) : 1;
}

}  // namespace lum
