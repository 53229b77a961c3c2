/*
 * Sets up the score display in pass 1. The pop-up node, sounds and fonts are references, passed as
 * null when the id gives no node of the right kind, while alignment and texts are taken from the
 * attribute values themselves.
 */
#include "factory/kaScoreReader.h"

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "elements/xuicmnXMLExtension.h"
#include "factory/kaNodeReference.h"
#include "render/xuiFont.h"
#include "widgets/kaFloatingPoints.h"

namespace lum {

// "halign" and "magnifyingglassstring" are written in the documents but change nothing.
void readScore(kaScore& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setPointsNode(findReference<kaFloatingPoints>(attributes, cache, L"points", kNodeFloatingPoints));
    node.setPenaltySound(findReference<xuiSFX>(attributes, cache, L"penaltysfx", kNodeSFX));
    node.setBonusSound(findReference<xuiSFX>(attributes, cache, L"bonussfx", kNodeSFX));
    node.setVAlign(xuicmnXMLExtension::parseVAlign(attributes.get(L"valign")));
    node.setSpeedBonusText(attributes.get(L"speedbonusstring"));
    // Two fonts are in use: scorefont for the caption and scoredatafont for the value.
    node.setCaptionFont(findReference<xuiFont>(attributes, cache, L"scorefont", kNodeFont));
    node.setValueFont(findReference<xuiFont>(attributes, cache, L"scoredatafont", kNodeFont));
    node.setCaption(attributes.get(L"caption"));
}

}  // namespace lum
