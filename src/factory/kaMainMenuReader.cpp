/*
 * Connects the main menu to the nodes of its page in pass 1. Tables pair attribute names with the
 * menu's slots, and a loop over each table looks up the id, checks the node's kind and passes the
 * node, or null, to the indexed setter. Single references, the welcome text and three timings are
 * set one by one.
 */
#include "factory/kaMainMenuReader.h"

#include "application/kaNodeKinds.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "factory/kaFiniteFloat.h"
#include "factory/kaNodeReference.h"
#include "widgets/kaImageFader.h"
#include "widgets/kaMainMenu.h"

namespace lum {

namespace {

// The navigation buttons of the two unlimited modes; kept as their engine base.
constexpr int kModeButtonKind = 101;

// Each mode has separate slots for its disabled and its enabled button; the names that start with
// "dis" fill the disabled ones.
constexpr IndexedAttribute kModeButtonAttributes[] = {
    {L"disunlimitedbtn", kaMainMenu::kUnlimitedDisabled},
    {L"unlimitedbtn", kaMainMenu::kUnlimitedEnabled},
    {L"disunlimitedbonusbtn", kaMainMenu::kBonusDisabled},
    {L"unlimitedbonusbtn", kaMainMenu::kBonusEnabled},
};

// Each picture is looked up by itself, so a menu that names just "male" gets null for the other
// two.
constexpr IndexedAttribute kGenderAttributes[] = {
    {L"generic", kaMainMenu::kGeneric}, {L"male", kaMainMenu::kMale}, {L"female", kaMainMenu::kFemale}};

constexpr IndexedAttribute kLockAttributes[] = {{L"imagelockunlimited", kaMainMenu::kUnlimitedLock},
                                                {L"imagelockbonusgame", kaMainMenu::kBonusLock}};

// Rows can be reordered, as each carries its own slot; if two rows shared a slot, the later one
// would win.
constexpr IndexedAttribute kFaderAttributes[] = {
    {L"levelsstart", kaMainMenu::kLevelsStart},          {L"levelsplayed", kaMainMenu::kLevelsPlayed},
    {L"unlimitedlocked", kaMainMenu::kUnlimitedLocked},  {L"unlimitedstart", kaMainMenu::kUnlimitedStart},
    {L"unlimitedbonuslocked", kaMainMenu::kBonusLocked}, {L"unlimitedbonusstart", kaMainMenu::kBonusStart},
};

}  // namespace

void readMainMenu(kaMainMenu& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    // The kind asked for is narrower than the pointer type: a button that is not of
    // kModeButtonKind gives null, although xuiButton could hold it.
    for (const auto& a : kModeButtonAttributes)
        node.setModeButton(a.index, findReference<xuiButton>(attributes, cache, a.name, kModeButtonKind));
    for (const auto& a : kGenderAttributes)
        node.setGenderPicture(a.index, findReference<xuiImage>(attributes, cache, a.name, kNodeImage));
    node.setCertifiedPicture(findReference<xuiImage>(attributes, cache, L"certified", kNodeImage));
    for (const auto& a : kLockAttributes)
        node.setLockPicture(a.index, findReference<xuiImage>(attributes, cache, a.name, kNodeImage));
    node.setAnimationPicture(findReference<xuiImage>(attributes, cache, L"anim", kNodeImage));
    // The id must name the fader and not the image it fades, since a plain image fails this kind
    // check.
    for (const auto& a : kFaderAttributes)
        node.setFader(a.index, findReference<kaImageFader>(attributes, cache, a.name, kKindImageFader));
    node.setPlayerNameLabel(findReference<xuiLabel>(attributes, cache, L"playername", kNodeLabel));
    node.setWelcomeFormat(attributes.get(L"welcomestring"));
    node.setDistributorLogo(findReference<xuiImage>(attributes, cache, L"mmlink", kNodeImage));
    // Called a speed but stored as a fade time. With "2.5" the menu gets 2.5, with "inf" or no
    // attribute kDefaultFogFadeTime, and with a text that is no number 0.
    node.setFogFadeTime(readFiniteFloat(attributes, L"fogspeed", kaMainMenu::kDefaultFogFadeTime));
    node.setLightsDelay(readFiniteFloat(attributes, L"lightsdelay", kaMainMenu::kDefaultLightsDelay));
    node.setLightsFadeTime(readFiniteFloat(attributes, L"lightsfadetime", kaMainMenu::kDefaultLightsFadeTime));
}

}  // namespace lum
