/*
 * Gathers the games a hint can serve into one Targets value, hands it over in a single call and
 * then sets the divider image. Each game has its own attribute, so a page names just the games it
 * has and the other targets are null.
 */
#include "factory/kaHintReader.h"

#include "controls/xuiImage.h"
#include "factory/kaNodeReference.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
#include "minigames/place/kaPlaceGame.h"
#include "minigames/spotdiff/kaSpotDiffGame.h"
#include "minigames/tileswap/kaTileGame.h"
#include "minigames/wordsearch/kaWordSearchGame.h"
#include "scenes/kaEyeSpyArea.h"
#include "widgets/kaHint.h"

namespace lum {

void readHint(kaHint& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    kaHint::Targets targets;
    // The type in the angle brackets and the kind constant must belong together, here and below:
    // the constant is what is checked, so a place game's id under "tilegame" gives null and not a
    // wrongly typed pointer.
    targets.area = findReference<kaEyeSpyArea>(attributes, cache, L"area", kKindEyeSpyArea);
    targets.spotDiff = findReference<kaSpotDiffGame>(attributes, cache, L"spotdiffgame", kKindSpotDiffGame);
    targets.tile = findReference<kaTileGame>(attributes, cache, L"tilegame", kKindTileGame);
    targets.place = findReference<kaPlaceGame>(attributes, cache, L"placegame", kKindPlaceGame);
    targets.wordSearch = findReference<kaWordSearchGame>(attributes, cache, L"wordsearchgame", kKindWordSearchGame);
    targets.matchThree = findReference<kaMatchThreeGame>(attributes, cache, L"matchthreegame", kKindMatchThreeGame);
    node.setTargets(targets);
    node.setDivider(findReference<xuiImage>(attributes, cache, L"hintdivider", kNodeImage));
}

}  // namespace lum
