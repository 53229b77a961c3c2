/*
 * Connects the panel to the nodes it acts on, in pass 1. Tables list the attributes for labels,
 * buttons, texts, lock icons and slide bars with the index each goes to, and one loop per table
 * looks up the id and passes the result on. A failed lookup still reaches the setter, as null, and
 * does not stop the later ones.
 */
#include "factory/kaPdaReader.h"

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "controls/xuiUse.h"
#include "factory/kaNodeReference.h"
#include "widgets/kaClock.h"
#include "widgets/kaImage.h"
#include "widgets/kaPda.h"

namespace lum {

namespace {

// Rows are matched to slots by constant, not by position, so they can be reordered freely; the
// strings must stay as the documents spell them.
constexpr IndexedAttribute kLabelAttributes[] = {
    {L"levellabel", kaPda::kLevelLabel},
    {L"unlimitedlevellabel", kaPda::kUnlimitedLevelLabel},
    {L"lockspickedlabel", kaPda::kLocksPickedLabel},
    {L"lockspickeddatalabel", kaPda::kLocksPickedData},
    {L"sceneitemslabel", kaPda::kSceneItemsLabel},
    {L"totalitemslabel", kaPda::kTotalItemsLabel},
    {L"totalitemsdata", kaPda::kTotalItemsData},
    {L"itemsleftlabel", kaPda::kItemsLeftLabel},
    {L"itemsdata", kaPda::kItemsData},
    {L"roundsleftlabel", kaPda::kRoundsLeftLabel},
    {L"roundsdata", kaPda::kRoundsData},
    {L"finalpuzzlelabel", kaPda::kFinalPuzzleLabel},
    {L"bonusgamelabel", kaPda::kBonusGameLabel},
    {L"timelabel", kaPda::kTimeLabel},
    {L"relaxedlabel", kaPda::kRelaxedLabel},
    {L"totalscorelabel", kaPda::kTotalScoreLabel},
};

constexpr IndexedAttribute kButtonAttributes[] = {
    {L"hintbutton", kaPda::kHintButton},       {L"menubutton", kaPda::kMenuButton},   {L"mapbutton", kaPda::kMapButton},
    {L"shufflebutton", kaPda::kShuffleButton}, {L"pausebutton", kaPda::kPauseButton},
};

// The text indices are plain numbers with gaps: no row fills 2, 4 to 7 or 12, so setText is not
// called for those here. Renumbering the rows to close the gaps would put texts in the wrong
// slots.
constexpr IndexedAttribute kTextAttributes[] = {
    {L"maptext", 0},          {L"mapunlimitedtext", 1},    {L"mapunlimitedscenenametext", 3},
    {L"eyespytext", 8},       {L"eyespyunlimitedtext", 9}, {L"finalsimonsaystext", 10},
    {L"finalpuzzletext", 11}, {L"mapfinaletext", 13},      {L"mappuzzlefinaletext", 14},
    {L"jigsawgametext", 15},
};

// The attribute names count from 1 and the indices from 0, so lock2 goes to icon 1.
constexpr IndexedAttribute kLockAttributes[] = {{L"lock1", 0}, {L"lock2", 1}};
// The first bar's name has no number: slidebar is index 0 and slidebar2 is index 1.
constexpr IndexedAttribute kBarAttributes[] = {{L"slidebar", 0}, {L"slidebar2", 1}};

}  // namespace

void readPda(kaPda& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    for (const auto& a : kLabelAttributes)
        node.setLabel(a.index, findReference<xuiLabel>(attributes, cache, a.name, kNodeLabel));
    for (const auto& a : kButtonAttributes)
        node.setButton(a.index, findReference<xuiButton>(attributes, cache, a.name, kNodeButton));
    node.setScore(findReference<kaScore>(attributes, cache, L"score", kNodeScore));
    node.setClock(findReference<kaClock>(attributes, cache, L"clock", kKindClock));
    node.setTextSlot(findReference<xuiUse>(attributes, cache, L"usetext", kNodeUse));
    for (const auto& a : kTextAttributes)
        node.setText(a.index, findReference<xuiContainer>(attributes, cache, a.name, kNodeContainer));
    node.setLockSound(findReference<xuiSFX>(attributes, cache, L"lockfoundsfx", kNodeSFX));
    for (const auto& a : kLockAttributes)
        node.setLockIcon(a.index, findReference<xuiImage>(attributes, cache, a.name, kNodeImage));
    // A slide bar may be written as any node, but it glides: only a game image can.
    for (const auto& a : kBarAttributes)
        node.setSlideBar(a.index, findReference<kaImage>(attributes, cache, a.name, kKindGameImage));
}

}  // namespace lum
