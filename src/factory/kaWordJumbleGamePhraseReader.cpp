/*
 * Sets a jumble phrase in pass 1 after comparing the attribute's raw text with its resolved text.
 */
#include "factory/kaWordJumbleGamePhraseReader.h"

#include "minigames/wordjumble/kaWordJumbleGamePhrase.h"
#include "xml/xmlAttributeList.h"

namespace lum {

void readWordJumbleGamePhrase(kaWordJumbleGamePhrase& node, const xmlAttributeList& attributes, xuiXMLNodeCache&,
                              int pass) {
    if (pass != 1) return;
    const std::wstring raw = attributes.getRaw(L"phrase");
    std::wstring phrase = attributes.get(L"phrase");
    // Equal texts mean nothing was resolved: "@x" giving "@x" is cleared, while a plain "cat" has
    // no "@" and stays.
    if (!raw.empty() && raw[0] == L'@' && phrase == raw) phrase.clear();
    node.setPhrase(phrase);
}

}  // namespace lum
