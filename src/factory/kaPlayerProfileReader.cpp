/*
 * Restores a player profile from its saved attributes in pass 1. Numbers come first, then names,
 * flags, mode, picked locks and choice words, and last the two scene lists, whose ids are looked
 * up in the node cache. Tables drive the plain counters and the flags, so one more of either needs
 * no new code here.
 */
#include "factory/kaPlayerProfileReader.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "application/kaPlayerProfile.h"
#include "application/kaProfileFlags.h"
#include "factory/kaCommaList.h"
#include "factory/kaFiniteFloat.h"
#include "tree/xuiContainer.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLNodeCache.h"

namespace lum {

namespace {

constexpr int kLevelSets = 2;
constexpr int kLargestLockHint = 6;

// Ties an attribute name to a member of the profile, so that one loop can fill the counters.
struct IntField {
    const wchar_t* name;
    int kaPlayerProfile::*field;
};

// These counters are stored as read, with no range applied; a number that needs limits is handled
// by its own line in readNumbers.
const IntField kCounters[] = {
    {L"clues", &kaPlayerProfile::clues},
    {L"gamesplayed", &kaPlayerProfile::gamesplayed},
    {L"score", &kaPlayerProfile::score},
    {L"levelscore", &kaPlayerProfile::levelscore},
    {L"minigamescore", &kaPlayerProfile::minigamescore},
    {L"unlimitedsafscore", &kaPlayerProfile::unlimitedsafscore},
    {L"unlimitedbonusscore", &kaPlayerProfile::unlimitedbonusscore},
    {L"locks", &kaPlayerProfile::locks},
    {L"levellocks", &kaPlayerProfile::levellocks},
    {L"objects", &kaPlayerProfile::objects},
    {L"pickedobjectslevels", &kaPlayerProfile::pickedobjectslevels},
    {L"pickedobjectsunlimited", &kaPlayerProfile::pickedobjectsunlimited},
    {L"perfectsearch", &kaPlayerProfile::perfectsearch},
    {L"besttotalscore", &kaPlayerProfile::besttotalscore},
    {L"bestunlimitedsafscore", &kaPlayerProfile::bestunlimitedsafscore},
    {L"bestunlimitedbonusscore", &kaPlayerProfile::bestunlimitedbonusscore},
};

// Index 0 for the first text, 1 for the second and so on; 0 for any other.
int indexOf(const std::wstring& text, std::initializer_list<const wchar_t*> names) {
    int index = 0;
    for (const wchar_t* name : names) {
        if (text == name) return index;
        ++index;
    }
    return 0;
}

// playIndex is false for the scenes list and true for unlimitedscenes, and is passed on with each
// scene.
void readScenes(kaPlayerProfile& node, const std::wstring& list, const xuiXMLNodeCache& cache, bool playIndex) {
    for (const std::wstring& scene : splitCommaList(list)) {
        xuiNode* found = cache.find(scene);
        // The kind test and the cast must both succeed; otherwise container is null, and the scene
        // is still handed to the profile with its id.
        auto* container = found != nullptr && found->isKindOf(kNodeContainer) ? dynamic_cast<xuiContainer*>(found)
                                                                              : nullptr;
        node.setSceneItemsFromNode(container, scene, playIndex);
    }
}

void readNumbers(kaPlayerProfile& node, const xmlAttributeList& attributes) {
    for (const IntField& counter : kCounters) node.*counter.field = attributes.getInt(counter.name);
    // Levels and the bonus game name level files and index tables.
    node.levels = std::clamp(attributes.getInt(L"levels"), 1, kLevelSets);
    // Only a lower limit here: 0 or less becomes 1, and a large level stays as it is.
    node.level = std::max(attributes.getInt(L"level"), 1);
    node.maxbonusgamelevel = std::max(attributes.getInt(L"maxbonusgamelevel"), 1);
    // Must follow the line that sets maxbonusgamelevel: clamp needs an upper limit that is not
    // below 1. With a maximum of 3, a saved 5 becomes 3 and a saved 0 becomes 1.
    node.bonusgamelevel = std::clamp(attributes.getInt(L"bonusgamelevel"), 1, node.maxbonusgamelevel);
    const int lockHint = attributes.getInt(L"lockhint");
    // A value out of range falls back to 0 rather than to the nearest limit, so 7 gives 0 and not
    // 6.
    node.lockhint = lockHint >= 0 && lockHint <= kLargestLockHint ? lockHint : 0;
    node.time = readFiniteFloat(attributes, L"time", 0.0f);
    node.leveltime = readFiniteFloat(attributes, L"leveltime", 0.0f);
    node.unlimitedsaftime = readFiniteFloat(attributes, L"unlimitedsaftime", 0.0f);
    node.unlimitedbonustime = readFiniteFloat(attributes, L"unlimitedbonustime", 0.0f);
}

}  // namespace

void readPlayerProfile(kaPlayerProfile& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    readNumbers(node, attributes);
    node.username = attributes.getRaw(L"username");
    node.filename = attributes.getRaw(L"filename");
    for (const kaProfileFlag& flag : savedProfileFlags()) {
        // Flag names are narrow text, widened character by character, which suits plain ASCII
        // names only.
        const std::string_view name(flag.name);
        node.*flag.field = attributes.get(std::wstring(name.begin(), name.end())) == L"true";
    }
    // A missing mode reads as seekandfind, and that or an unknown word gives 0.
    node.unlimitedmode = attributes.get(L"unlimitedmode", L"seekandfind") == L"bonusgame" ? 1 : 0;
    node.setsInLocationsText[0] = attributes.get(L"setsinlocations");
    node.parsePickedLocks(attributes.get(L"lockspickedslot1"), 0);
    node.parsePickedLocks(attributes.get(L"lockspickedslot2"), 1);
    node.gender = indexOf(attributes.get(L"gender"), {L"generic", L"male", L"female"});
    node.finalpuzzle = indexOf(attributes.get(L"finalpuzzle"), {L"stage1", L"stage2", L"stage3"});
    readScenes(node, attributes.get(L"scenes"), cache, false);
    readScenes(node, attributes.get(L"unlimitedscenes"), cache, true);
}

}  // namespace lum
