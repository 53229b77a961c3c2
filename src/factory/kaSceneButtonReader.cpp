/*
 * Gives a scene button its name and icon textures in pass 1.
 */
#include "factory/kaSceneButtonReader.h"

#include "factory/kaNodeReference.h"
#include "render/xuiTexture.h"
#include "widgets/kaSceneButton.h"

namespace lum {

void readSceneButton(kaSceneButton& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setSceneName(attributes.get(L"name"));
    // The position is the icon index, so texiconup is icon 0 and texicondis icon 3; a texture not
    // found passes null.
    const wchar_t* const names[kaSceneButton::kIcons] = {L"texiconup", L"texiconover", L"texicondown", L"texicondis"};
    for (int i = 0; i < kaSceneButton::kIcons; ++i)
        node.setIcon(i, findReference<xuiTexture>(attributes, cache, names[i], kNodeTexture));
}

}  // namespace lum
