/*
 * Reads a list box in two steps: plain number first, references to other nodes second; any further
 * pass does nothing.
 */
#include "factory/kaListBoxReader.h"

#include "base/Numbers.h"
#include "factory/kaNodeReference.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"
#include "widgets/kaListBox.h"

namespace lum {

void readListBox(kaListBox& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass == 0) {
        node.setOffset(attributes.getIntWithin(L"offset", 0, kLargestPosition));
        return;
    }
    if (pass != 1) return;
    node.setFont(findReference<xuiFont>(attributes, cache, L"font", kNodeFont));
    node.setHighlight(findReference<xuiTexture>(attributes, cache, L"highlight", kNodeTexture));
    // The order here sets each icon's index: generic 0, male 1, female 2. These are the numbers
    // genderOf in kaHScoreRowReader.cpp gives a row.
    const wchar_t* const icons[kaListBox::kGenders] = {L"generic", L"male", L"female"};
    for (int i = 0; i < kaListBox::kGenders; ++i)
        node.setGenderIcon(i, findReference<xuiTexture>(attributes, cache, icons[i], kNodeTexture));
}

}  // namespace lum
