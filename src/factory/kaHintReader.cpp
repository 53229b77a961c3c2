#include "factory/kaHintReader.h"

#include "controls/xuiImage.h"
#include "factory/kaNodeReference.h"
#include "scenes/kaEyeSpyArea.h"
#include "widgets/kaHint.h"

namespace lum {

void readHint(kaHint& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setArea(findReference<kaEyeSpyArea>(attributes, cache, L"area", kKindEyeSpyArea));
    const struct {
        const wchar_t* name;
        int target;
        int kind;
    } games[] = {{L"spotdiffgame", kaHint::kSpotDiffGame, kKindSpotDiffGame},
                 {L"tilegame", kaHint::kTileGame, kKindTileGame},
                 {L"placegame", kaHint::kPlaceGame, kKindPlaceGame},
                 {L"wordsearchgame", kaHint::kWordSearchGame, kKindWordSearchGame},
                 {L"matchthreegame", kaHint::kMatchThreeGame, kKindMatchThreeGame}};
    node.setTarget(kaHint::kArea, node.getArea());
    for (const auto& game : games)
        node.setTarget(game.target, findReference<xuiNode>(attributes, cache, game.name, game.kind));
    node.setDivider(findReference<xuiImage>(attributes, cache, L"hintdivider", kNodeImage));
}

}  // namespace lum
