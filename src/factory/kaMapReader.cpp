/*
 * Gives the map its texts, arrows and sounds in pass 1. The texts are stored by index from a
 * table, while the arrows and sounds are looked up by id and are null when the id is missing or
 * names another kind.
 */
#include "factory/kaMapReader.h"

#include "application/kaNodeKinds.h"
#include "audio/xuiSFX.h"
#include "factory/kaNodeReference.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaMap.h"

namespace lum {

namespace {

// The seek-and-find total has a text and slot of its own beside the ordinary total, so both are
// kept whatever the mode.
constexpr IndexedAttribute kTextAttributes[] = {
    {L"mapclues2", kaMap::kClues2},
    {L"mapclues3", kaMap::kClues3},
    {L"mapbestscore", kaMap::kBestScore},
    {L"maptotalscore", kaMap::kTotalScore},
    {L"maptotalscoreseekandfind", kaMap::kTotalScoreSeekFind},
};

}  // namespace

void readMap(kaMap& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    for (const auto& a : kTextAttributes) node.setText(a.index, attributes.get(a.name));
    // Both arrows must be of kKindAllButton; the left one comes first.
    node.setArrows(findReference<kaAllButton>(attributes, cache, L"unlimitedmaparrowleft", kKindAllButton),
                   findReference<kaAllButton>(attributes, cache, L"unlimitedmaparrowright", kKindAllButton));
    node.setSound(kaMap::kTitleSound, findReference<xuiSFX>(attributes, cache, L"titlescreensfx", kNodeSFX));
    node.setSound(kaMap::kIconsSound, findReference<xuiSFX>(attributes, cache, L"mapiconssfx", kNodeSFX));
}

}  // namespace lum
