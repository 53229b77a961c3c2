/*
 * Reads attributes by name with a linear search, the first match winning. Values of the form "@id"
 * are swapped for their text when a string table is set; getRaw() skips that step, getInt() goes
 * through it.
 */
#include "xmlAttributeList.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "xmlStringTable.h"

namespace lum {

const std::wstring* xmlAttributeList::find(std::wstring_view name) const {
    for (const Pair& pair : pairs_) {
        if (pair.first == name) return &pair.second;
    }
    return nullptr;
}

std::wstring xmlAttributeList::get(std::wstring_view name, const std::wstring& defaultValue) const {
    const std::wstring* value = find(name);
    if (!value) return defaultValue;
    // An id the table lacks leaves the value as written, "@" included.
    std::wstring text;
    // Only a whole value of "@" and an id is a reference.
    if (table_ && !value->empty() && (*value)[0] == L'@' && table_->find(value->substr(1), text)) return text;
    return *value;
}

std::wstring xmlAttributeList::getRaw(std::wstring_view name, const std::wstring& defaultValue) const {
    const std::wstring* value = find(name);
    return value ? *value : defaultValue;
}

int xmlAttributeList::getInt(std::wstring_view name, int defaultValue) const {
    if (!has(name)) return defaultValue;
    std::wstring text = get(name);
    // Text without a leading number gives 0, not defaultValue; "12px" gives 12.
    long value = std::wcstol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace lum
