/*
 * Fills a match-two board from its attributes in pass 1. The pair count and the rule are set only
 * when the attribute holds an accepted value, while textures, sounds, labels and scorekeeper are
 * set in any case, with null where findReference finds no fitting node. The tables tie attribute
 * names to the board's slots, so a further sound or label needs only a row here once the board has
 * a constant for it.
 */
#include "factory/kaMatchTwoGameBoardReader.h"

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "controls/xuiLabel.h"
#include "factory/kaNodeReference.h"
#include "minigames/matchtwo/kaMatchTwoGameBoard.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

using Board = kaMatchTwoGameBoard;

const IndexedAttribute kSounds[] = {
    {L"sfxtileclicked", Board::kSoundClicked},
    {L"sfxtilesmatched", Board::kSoundMatched},
    {L"levelwinsfx", Board::kSoundWon},
};

// "labelindentical" is the spelling the content uses.
const IndexedAttribute kLabels[] = {
    {L"labelindentical", Board::kLabelIdentical},
    {L"labelsamecolor", Board::kLabelSameColour},
    {L"labelsametype", Board::kLabelSameType},
    {L"labelusedtogether", Board::kLabelUsedTogether},
    {L"labelmiss", Board::kLabelMiss},
    {L"labelmatch", Board::kLabelMatch},
    {L"labelend", Board::kLabelEnd},
    {L"labelmatchof", Board::kLabelMatchFormat},
    {L"labelmatchedin", Board::kLabelEndFormat},
};

// A word of the type attribute and the board rule it selects.
struct RuleWord {
    const wchar_t* word;
    int rule;
};
const RuleWord kRules[] = {
    {L"identical", Board::kIdentical},
    {L"samecolor", Board::kSameColour},
    {L"usedtogether", Board::kUsedTogether},
    {L"sametype", Board::kSameType},
};

// Fixes the kind and class for the texture lookups below, so an id that leads to some other node
// gives null.
xuiTexture* texture(const xmlAttributeList& attributes, xuiXMLNodeCache& cache, const wchar_t* name) {
    return findReference<xuiTexture>(attributes, cache, name, kNodeTexture);
}

}  // namespace

void readMatchTwoGameBoard(kaMatchTwoGameBoard& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                           int pass) {
    if (pass != 1) return;
    const int pairs = attributes.getInt(L"pairscount");
    // A count of 0 or one above kMaxPairs skips the call, so the board keeps the count it had.
    if (pairs >= 1 && pairs <= Board::kMaxPairs) node.setPairsCount(pairs);
    node.setTileBack(texture(attributes, cache, L"tileback"));
    node.setSelect(texture(attributes, cache, L"select"));
    node.setHighlight(texture(attributes, cache, L"highlight"));
    node.setShadow(texture(attributes, cache, L"shadow"));
    for (const IndexedAttribute& sound : kSounds) {
        node.setSound(sound.index, findReference<xuiSFX>(attributes, cache, sound.name, kNodeSFX));
    }
    const std::wstring type = attributes.get(L"type");
    for (const RuleWord& rule : kRules) {
        // The comparison is exact, including case; no word is listed twice, so the first match
        // ends the search.
        if (type == rule.word) {
            node.setRule(rule.rule);
            break;
        }
    }
    for (const IndexedAttribute& label : kLabels) {
        node.setLabel(label.index, findReference<xuiLabel>(attributes, cache, label.name, kNodeLabel));
    }
    node.setScorekeeper(findReference<kaScore>(attributes, cache, L"score", kNodeScore));
}

}  // namespace lum
