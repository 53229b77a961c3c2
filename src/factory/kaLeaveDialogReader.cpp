/*
 * Connects a leave dialog to its nodes and sounds in pass 1 and sets its time.
 */
#include "factory/kaLeaveDialogReader.h"

#include "audio/xuiSFX.h"
#include "controls/xuiFrame.h"
#include "factory/kaFiniteFloat.h"
#include "factory/kaNodeReference.h"
#include "widgets/kaLeaveDialog.h"

namespace lum {

namespace {

// The size comes from kSpecialSounds: raising that without adding names here would leave null
// names for the loop below.
const wchar_t* const kSpecialSoundAttributes[kaLeaveDialog::kSpecialSounds] = {L"specialsfx1", L"specialsfx2",
                                                                               L"specialsfx3", L"specialsfx4"};

}  // namespace

void readLeaveDialog(kaLeaveDialog& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    // No kind is passed for the underlay and overlay, unlike for the frame.
    node.setUnderlay(findAnyReference(attributes, cache, L"underlay"));
    node.setOverlay(findAnyReference(attributes, cache, L"overlay"));
    node.setOpenSound(findReference<xuiSFX>(attributes, cache, L"opendialogsfx", kNodeSFX));
    node.setCloseSound(findReference<xuiSFX>(attributes, cache, L"closedialogsfx", kNodeSFX));
    // The array counts from 0 and the dialog's sounds from 1: specialsfx1, at i = 0, becomes sound
    // 1, and specialsfx4 sound 4.
    for (int i = 0; i < kaLeaveDialog::kSpecialSounds; ++i)
        node.setSpecialSound(i + 1, findReference<xuiSFX>(attributes, cache, kSpecialSoundAttributes[i], kNodeSFX));
    node.setFrame(findReference<xuiFrame>(attributes, cache, L"frame", kNodeFrame));
    // The dialog's current time is the fallback, so a missing or infinite value changes nothing.
    node.setTime(readFiniteFloat(attributes, L"time", node.getTime()));
}

}  // namespace lum
