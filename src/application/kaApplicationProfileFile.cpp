// The profile save file (save<n>.mse in the data folder): the profile element,
// the found-object records and the item lists of the visited scenes, written
// atomically and read back through the loader and the element factory.
#include <cstdio>

#include "Text.h"
#include "application/kaApplication.h"
#include "application/kaSaveFileText.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "application/kaWinContainer.h"
#include "application/kaProfileFlags.h"
#include "application/kaScore.h"
#include "base/Exception.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "scenes/kaEyeSpyArea.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "vfs/AtomicFile.h"
#include "widgets/kaClock.h"
#include "widgets/kaMainMenu.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"

namespace lum {

namespace {

// Both page numbers steer writeProfileElement: pending sets are counted only while the scene area
// page is open, and the running score and clock are never copied from the main menu page.
constexpr int kMainMenuPage = 1;
constexpr int kSceneAreaPage = 3;
const Rect kMapProfileRect{550, 46, 250, 90};
// The mini-game pages whose score is not the level's.
constexpr int kMiniGamePages[] = {5, 6, 9, 10, 11, 12, 13, 14};

std::string number(int value) { return std::to_string(value); }

// Gives six digits after the point, so 12.5 becomes 12.500000. The buffer holds even the largest
// float, which takes 39 digits before the point.
std::string decimals(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

// The value goes in as it stands, so text from outside, such as a user name, has to pass through
// escapeXml first. The leading space lets calls be chained straight after the element name.
std::string attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + value + "\"";
}

std::string flag(const char* name, bool value) { return attribute(name, value ? "true" : "false"); }

std::string joined(const std::vector<std::wstring>& names) {
    std::wstring text;
    for (const std::wstring& name : names) text += (text.empty() ? L"" : L",") + name;
    return escapeXml(text);
}

// The profile's number is the index into these lists, so their order is part of the save format:
// finalpuzzle 2 is written as stage3.
const char* const kGenders[] = {"generic", "male", "female"};
const char* const kFinalStages[] = {"stage1", "stage2", "stage3"};

template <size_t N>
std::string choice(const char* name, int value, const char* const (&texts)[N]) {
    // A value outside the list gives an empty string, which leaves the whole attribute out of the
    // element. With three texts, 0 to 2 are written and -1 or 3 are not.
    return value >= 0 && value < static_cast<int>(N) ? attribute(name, texts[value]) : std::string();
}

bool isMiniGamePage(int page) {
    for (int miniGame : kMiniGamePages) {
        if (page == miniGame) return true;
    }
    return false;
}

}  // namespace

// --- Writing ---

void kaApplication::saveProfile() { saveProfile(true); }

// storeProgress decides only whether the running score and clock are copied into the profile
// first. Pending sets of an open scene are counted either way.
void kaApplication::saveProfile(bool storeProgress) {
    if (profile_ == nullptr) return;
    // Always the file its players.mse entry names, which loading made sure of.
    const std::wstring path = isPlainSaveName(profile_->filename) ? dataFolderPath(profile_->filename) : std::wstring();
    // Leaving here, before writeProfile runs, also leaves the profile's counters untouched.
    if (path.empty()) return;
    const FileWriteResult result = writeFileAtomically(path, writeProfile(storeProgress));
    // A failed write is only reported on stderr; the caller isn't told and play goes on with the
    // profile in memory.
    if (!result.ok()) std::fprintf(stderr, "profile not saved: %s\n", result.message.c_str());
}

std::string kaApplication::writeProfile(bool storeProgress) {
    if (profile_ == nullptr) return std::string();
    std::string text = saveFileStart(optionsVersionComment);
    // Has to come before the two lists: it stores the open scene's entries in the profile, and
    // writePickedList then reads them back through getSceneItems.
    writeProfileElement(text, storeProgress);
    writePickedList(text, false);
    writePickedList(text, true);
    text += "</xui>\n";
    return text;
}

void kaApplication::writeProfileElement(std::string& text, bool storeProgress) {
    kaPlayerProfile& p = *profile_;
    const bool unlimited = p.playingUnlimited;
    // 1. The sets found but not yet struck through count as found.
    if (!creatingPlayer_ && eyeSpyArea_ != nullptr && page_ == kSceneAreaPage) {
        const int pending = eyeSpyArea_->countPendingSets();
        if (unlimited) {
            p.pickedobjectsunlimited -= pending;
        } else {
            // A set moves from one counter to the other, so their sum stays the same: with 2
            // pending, objects 12 and pickedobjectslevels 30 become 10 and 32.
            p.objects -= pending;
            p.pickedobjectslevels += pending;
            if (score_ != nullptr) p.perfectsearch = score_->getPerfectCount();
        }
        std::vector<std::wstring> entries;
        eyeSpyArea_->getListState(entries);
        p.setSceneItems(eyeSpyArea_->getSceneName(), entries, unlimited);
    }
    // 2. The running score and clock.
    if (storeProgress && page_ != kMainMenuPage && pda_ != nullptr) {
        if (score_ != nullptr) {
            // An unlimited score is stored only in mode 0. In the other unlimited mode the score
            // stays as it is, though the clock below is still saved.
            if (unlimited && p.unlimitedmode == 0) p.setUnlimitedScore(0, score_->getScore());
            if (!unlimited && !isMiniGamePage(page_)) p.setLevelScore(score_->getScore());
        }
        if (const kaClock* clock = pda_->getClock()) {
            // A reference to the one field the clock belongs to: leveltime in normal play,
            // unlimitedsaftime in unlimited mode 0, unlimitedbonustime in any other unlimited
            // mode. The other two keep their values.
            float& time = !unlimited ? p.leveltime : p.unlimitedmode == 0 ? p.unlimitedsaftime : p.unlimitedbonustime;
            time = clock->getElapsed();
        }
    }
    // 3. The element, on one line.
    text += "<ka:playerprofile";
    text += attribute("gamesplayed", number(p.gamesplayed)) + attribute("levels", number(p.levels)) +
            attribute("level", number(p.level)) + attribute("bonusgamelevel", number(p.bonusgamelevel)) +
            attribute("maxbonusgamelevel", number(p.maxbonusgamelevel)) + attribute("score", number(p.score)) +
            attribute("clues", number(p.clues)) + attribute("username", escapeXml(p.username)) +
            attribute("filename", escapeXml(p.filename));
    text += attribute("levelscore", number(p.levelscore)) + attribute("minigamescore", number(p.minigamescore)) +
            attribute("time", decimals(p.time)) + attribute("leveltime", decimals(p.leveltime));
    text += attribute("locks", number(p.locks)) + attribute("levellocks", number(p.levellocks));
    text += attribute("scenes", joined(p.listVisitedScenes(false))) + attribute("objects", number(p.objects)) +
            attribute("pickedobjectslevels", number(p.pickedobjectslevels)) +
            attribute("pickedobjectsunlimited", number(p.pickedobjectsunlimited)) +
            attribute("perfectsearch", number(p.perfectsearch));
    text += attribute("bestunlimitedsafscore", number(p.bestunlimitedsafscore)) +
            attribute("bestunlimitedbonusscore", number(p.bestunlimitedbonusscore)) +
            attribute("lockhint", number(p.lockhint)) + attribute("besttotalscore", number(p.besttotalscore));
    text += attribute("unlimitedmode", p.unlimitedmode == 0 ? "seekandfind" : "bonusgame") +
            attribute("unlimitedsafscore", number(p.unlimitedsafscore)) +
            attribute("unlimitedbonusscore", number(p.unlimitedbonusscore)) +
            attribute("unlimitedsaftime", decimals(p.unlimitedsaftime)) +
            attribute("unlimitedbonustime", decimals(p.unlimitedbonustime)) +
            attribute("unlimitedscenes", joined(p.listVisitedScenes(true)));
    // The text is rebuilt only when slot 0 of the list has entries. With an empty list the text
    // already held is written back, and if that is empty too the attribute is left out.
    if (!p.setsInLocations[0].empty()) p.setsInLocationsText[0] = p.formatSetsInLocations();
    if (!p.setsInLocationsText[0].empty()) text += attribute("setsinlocations", escapeXml(p.setsInLocationsText[0]));
    text += attribute("lockspickedslot1", escapeXml(p.formatPickedLocks(0))) +
            attribute("lockspickedslot2", escapeXml(p.formatPickedLocks(1)));
    // The names and fields come from one table of member pointers, so a flag added to
    // savedProfileFlags() is written here without another change.
    for (const kaProfileFlag& f : savedProfileFlags()) text += flag(f.name, p.*f.field);
    text += choice("gender", p.gender, kGenders) + choice("finalpuzzle", p.finalpuzzle, kFinalStages);
    text += "/>\n";
}

// Runs once for normal play (false) and once for unlimited play (true). Each run writes the found
// records with their positions, then one container for each visited scene, with the scene name as
// its id and captions only.
void kaApplication::writePickedList(std::string& text, bool playIndex) {
    takeRecordsFromArea(playIndex);
    text += playIndex ? "<ka:container id=\"unlimitedpickedlist\">\n" : "<ka:container id=\"pickedlist\">\n";
    for (const FoundRecord& record : getFoundRecords(playIndex)) {
        text += "<label caption=\"" + escapeXml(record.caption) + "\" x=\"" + number(record.x) + "\" y=\"" +
                number(record.y) + "\"/>\n";
    }
    text += "</ka:container>\n";
    for (const std::wstring& scene : profile_->listVisitedScenes(playIndex)) {
        text += "<ka:container id=\"" + escapeXml(scene) + "\">\n";
        for (const std::wstring& entry : profile_->getSceneItems(scene, playIndex))
            text += "<label caption=\"" + escapeXml(entry) + "\"/>\n";
        text += "</ka:container>\n";
    }
}

// --- Reading ---

std::unique_ptr<xuiDocument> kaApplication::loadSaveDocument(const std::wstring& path) {
    // An empty path and an Exception from the loader both end as null, so loadProfile has a single
    // failure to test. Exceptions of other types pass through.
    if (path.empty()) return nullptr;
    try {
        return loadDocument(path);
    } catch (const Exception&) {
        return nullptr;  // as malformed as a file that doesn't parse
    }
}

void kaApplication::loadProfile(const std::wstring& name) {
    // A copy: the name may be the current profile's own, which detaching deletes.
    const std::wstring fileName = name;
    // The old profile goes before the new file is looked at, so every early return below leaves
    // the game with no profile rather than with the previous one.
    detachProfile();
    if (!isPlainSaveName(fileName)) return;
    std::unique_ptr<xuiDocument> document = loadSaveDocument(dataFolderPath(fileName));
    if (!document) return;
    auto* profile = dynamic_cast<kaPlayerProfile*>(findFirstByType(kKindPlayerProfile, document.get()));
    // The document must outlive this call's local pointer: the profile found above is a node
    // inside it, and the picked lists are searched in it further down.
    profileDocument_ = std::move(document);
    if (profile == nullptr) return;
    profile_ = profile;
    // The file its entry names, whatever the file itself says.
    profile->filename = fileName;
    // This moves the profile under the map when there is one, but the list containers stay in
    // profileDocument_, where restorePickedList looks for them.
    giveProfileToGame();
    if (eyeSpyArea_ != nullptr) eyeSpyArea_->reset();
    restorePickedList(false);
    restorePickedList(true);
    if (mainMenu_ != nullptr) {
        for (int gender = 0; gender < kaMainMenu::kGenders; ++gender) {
            if (xuiImage* picture = mainMenu_->getGenderPicture(gender)) {
                // At most one picture is shown. A gender outside the range matches none, and all
                // of them are hidden.
                if (gender == profile->gender) {
                    picture->show();
                } else {
                    picture->hide();
                }
            }
        }
        mainMenu_->setWelcomeText(profile->username);
    }
}

void kaApplication::restorePickedList(bool playIndex) {
    std::vector<FoundRecord>& records = getFoundRecords(playIndex);
    // Cleared before the search, so a file without this list ends with no records instead of
    // keeping those of the profile before.
    records.clear();
    areaHoldsRecords_ = false;
    auto* list = dynamic_cast<xuiContainer*>(
        findNode(playIndex ? L"unlimitedpickedlist" : L"pickedlist", kNodeContainer, profileDocument_.get()));
    if (list == nullptr) return;
    for (int i = 0; i < list->getChildCount(); ++i) {
        xuiControl* child = list->getChild(i);
        // Children other than labels are skipped, which also makes the static_cast below valid.
        if (!child->isKindOf(kNodeLabel)) continue;
        const Rect r = child->getRect(false);
        records.push_back({static_cast<xuiLabel*>(child)->getCaption(), r.x, r.y});
    }
}

void kaApplication::giveProfileToGame() {
    kaPlayerProfile* profile = profile_;
    if (map_ != nullptr) {
        // Taken off before the new profile is added, or the search by type could find the new one.
        // The pointer keeps the old node alive to the end of this block, by which time the map has
        // been given the new profile.
        std::unique_ptr<xuiNode> previous(detachFirstOfType(map_, kKindPlayerProfile));
        profile->setRect(kMapProfileRect.x, kMapProfileRect.y, kMapProfileRect.w, kMapProfileRect.h, true);
        // When the profile is itself the document's root, releasing the document hands its
        // ownership to the map. Otherwise it is one node inside a larger document and only that
        // node moves.
        if (profileDocument_.get() == profile) {
            // A new player's profile: the map owns it from now on.
            map_->addChild(std::unique_ptr<kaPlayerProfile>(static_cast<kaPlayerProfile*>(profileDocument_.release())));
        } else {
            moveNode(profile, map_);
        }
        map_->setProfile(profile);
    }
    if (pda_ != nullptr) {
        // The label formats are stored once, ahead of the first refresh; the flag keeps later
        // profiles from storing them again.
        if (!pdaFormatsStored_) pda_->storeLabelFormats();
        pdaFormatsStored_ = true;
        pda_->setProfile(profile);
        pda_->refreshLabel(kaPda::kAllLabels);
    }
    for (int i = 0; i < 2; ++i) {
        if (kaWinContainer* win = getWinContainer(i)) {
            win->setProfile(profile);
            win->setMap(map_);
        }
    }
}

void kaApplication::detachProfile() {
    // Every pointer to the profile is cleared before the node is deleted below. The comparisons
    // need the old value of profile_, which is why it is set to null last.
    if (pda_ != nullptr && pda_->getProfile() == profile_) pda_->setProfile(nullptr);
    // The scene area keeps no pointer to a profile that goes.
    if (eyeSpyArea_ != nullptr && eyeSpyArea_->getProfile() == profile_) eyeSpyArea_->setProfile(nullptr);
    if (map_ != nullptr && map_->getProfile() == profile_) map_->setProfile(nullptr);
    for (int i = 0; i < 2; ++i) {
        if (kaWinContainer* win = getWinContainer(i)) win->setProfile(nullptr);
    }
    // removeChild hands back the ownership, and dropping the result deletes the profile. A profile
    // that never reached the map still lies in the document and goes with the reset below.
    if (profile_ != nullptr && map_ != nullptr && profile_->getParent() == map_) map_->removeChild(profile_);
    profileDocument_.reset();
    profile_ = nullptr;
}

}  // namespace lum
