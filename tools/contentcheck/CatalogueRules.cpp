// The catalogues' rules: what every level writes, and the files the game opens
// for the levels, scenes and bonus levels they name.
#include <cstdio>
#include <set>
#include <string>

#include "DocumentCheck.h"
#include "Values.h"
#include "widgets/kaMap.h"

namespace contentcheck {

namespace {

// A campaign level's scenes share one page of the map.
constexpr size_t kMostLevelScenes = lum::kaMap::kLargestPageSize;

}  // namespace

// Acts on two kinds of element and ignores the others. Bonus levels are checked before the early
// return, which also passes over the level list of envs.mse.
void DocumentCheck::checkCatalogue(const Element& e) {
    if (e.name == "ka:matchthreegame") checkBonusLevels(e);
    if (e.name != "ka:levels" || name_ == "envs.mse") return;
    const std::string mode = e.get("mode");
    if (mode != "seekfind" && mode != "unlimited") {
        problem(e, "mode", "the mode is exactly seekfind or unlimited: any other text leaves a campaign catalogue");
    }
    int levels = 0;
    // Children with another name are skipped and don't count, so a list holding only those is
    // reported as empty.
    for (const auto& child : e.children) {
        if (child->name != "ka:level") continue;
        ++levels;
        if (mode == "unlimited") {
            checkUnlimitedLevel(*child);
        } else {
            // A mode that is neither of the two was reported above, and its levels are still
            // checked by the campaign rules.
            checkCampaignLevel(*child);
        }
    }
    if (levels == 0) problem(e, "", "a catalogue needs one ka:level at least: the game picks among its entries");
}

void DocumentCheck::checkCampaignLevel(const Element& level) {
    // An attribute written empty counts as missing, and each one gets its own report.
    for (const char* attribute : {"scenes", "mapbg", "clue", "time", "minigame", "minigamescene"}) {
        if (level.get(attribute).empty()) {
            problem(level, attribute,
                    std::string("missing: every level writes ") + attribute + " (a missing number reads 0)");
        }
    }
    const std::vector<std::string> scenes = commaList(level.get("scenes"));
    if (scenes.size() > kMostLevelScenes) {
        problem(level, "scenes",
                std::to_string(scenes.size()) + " scenes: a campaign level has at most " +
                    std::to_string(kMostLevelScenes));
    }
    // Scenes beyond the limit are checked as well, so their missing files show up in the same run.
    for (const std::string& scene : scenes) checkSceneFiles(level, "scenes", scene);
    const std::string minigame = level.get("minigame");
    // The loop above has already reported an empty mini-game.
    if (minigame.empty()) return;
    if (!isArchiveName(minigame) || !content_.source.has(minigame)) {
        problem(level, "minigame",
                "no such archive entry (names are exact and lower-case): the mini-game never starts");
    }
    // Tested even when the entry wasn't found: a missing .pog file gets both reports.
    if (hasExtension(minigame, ".pog")) {
        problem(level, "minigame", "the place game's end does nothing on its page: a level closing with it never ends");
    }
}

void DocumentCheck::checkUnlimitedLevel(const Element& level) {
    if (level.get("location").empty()) {
        problem(level, "location", "missing: every location names its scene");
    } else {
        checkSceneFiles(level, "location", level.get("location"));
    }
    for (const char* attribute : {"sets", "stdobjects"}) {
        // A missing number, a written 0 and a negative one all fail here.
        if (leadingInt(level.get(attribute)) <= 0) {
            problem(level, attribute,
                    std::string("every location writes ") + attribute + " above 0: a missing number reads 0");
        }
    }
}

// Serves both kinds of level; the attribute only says where the report is placed. Names such as
// "Cave", "cave2" and "old_cave" are refused, as a capital, a digit and an underscore are not
// lower-case letters.
void DocumentCheck::checkSceneFiles(const Element& level, const std::string& attribute, const std::string& scene) {
    static const std::set<std::string> reserved = {"pickedlist", "unlimitedpickedlist"};
    if (scene.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos || reserved.count(scene)) {
        problem(level, attribute,
                "\"" + scene +
                    "\": scene names are lower-case letters only, and neither pickedlist nor unlimitedpickedlist "
                    "(the save file keeps a container of that name)");
        // A refused name is not recorded, and its files are not looked up.
        return;
    }
    // Recorded before the files are looked up, so a scene with missing files is still noted.
    content_.sceneNames.emplace(scene, name_);
    std::string missing;
    for (const std::string& file :
         {"scene_" + scene + ".msl", "scene_" + scene + ".xml", "place_" + scene + ".pog", "spot_" + scene + ".std"}) {
        // The missing files are joined into one report for the scene. For "cave" without its first
        // and last file the text reads "scene_cave.msl, spot_cave.std".
        if (!content_.source.has(file)) missing += (missing.empty() ? "" : ", ") + file;
    }
    if (!missing.empty()) {
        problem(level, attribute, "the scene \"" + scene + "\" has no " + missing + ": the game opens them by name");
    }
}

// Levels are numbered from 1 up to and including the count, and each missing file gets its own
// report.
void DocumentCheck::checkBonusLevels(const Element& e) {
    const int count = leadingInt(e.get("numbonuslevels"));
    if (count < 1) {
        problem(e, "numbonuslevels", "the bonus game needs one level at least: it ends before its first board");
        return;
    }
    for (int level = 1; level <= count; ++level) {
        char file[32];
        // At least two digits: level 3 gives matchthree03.mtg and level 100 gives
        // matchthree100.mtg. Even a ten-digit level needs only 25 bytes with the closing zero, so
        // the buffer holds any int.
        std::snprintf(file, sizeof file, "matchthree%02d.mtg", level);
        if (!content_.source.has(file)) {
            problem(e, "numbonuslevels",
                    std::string("no ") + file + ": the bonus game opens it for level " + std::to_string(level));
        }
    }
}

}  // namespace contentcheck
