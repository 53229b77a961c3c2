/*
 * Answers id look-ups from the map, either by copy or by pointer into it.
 */
#include "xml/xmlStringTable.h"

namespace lum {

bool xmlStringTable::find(const std::wstring& id, std::wstring& text) const {
    auto found = texts_.find(id);
    // On a miss text is left untouched.
    if (found == texts_.end()) return false;
    text = found->second;
    return true;
}

const std::wstring* xmlStringTable::lookup(std::wstring_view id) const {
    auto found = texts_.find(id);
    return found == texts_.end() ? nullptr : &found->second;
}

}  // namespace lum
