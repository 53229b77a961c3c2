/*
 * Links the radio button to its check boxes in pass 1, with null for one not found.
 */
#include "factory/kaRadioButtonReader.h"

#include "controls/xuiCheckbox.h"
#include "factory/kaNodeReference.h"
#include "widgets/kaRadioButton.h"

namespace lum {

void readRadioButton(kaRadioButton& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    // The position is the box index: gencheck is 0, malecheck 1 and femalecheck 2.
    const wchar_t* const names[kaRadioButton::kLinkedBoxes] = {L"gencheck", L"malecheck", L"femalecheck"};
    for (int i = 0; i < kaRadioButton::kLinkedBoxes; ++i)
        node.setLinkedBox(i, findReference<xuiCheckbox>(attributes, cache, names[i], kNodeCheckbox));
}

}  // namespace lum
